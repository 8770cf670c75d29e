#pragma once

// What the tests of the shared editor frame need to know of each device editor: its
// window, its read command and the generator's answer, its number fields, one change
// the user types (or pastes) and what "OK" then writes, and one entry it cannot write
// with the line that says so.
#include "EditorFixture.h"

#include "core/Globals.h"
#include "editors/EditFrequencyMemoriesWindow.h"
#include "editors/EditOtherSettingsWindow.h"
#include "editors/EditSweepMemoriesWindow.h"
#include "editors/FrequencyMemoryValues.h"
#include "editors/OtherSettingsValues.h"
#include "editors/SweepMemoryValues.h"
#include "editors/Unwritten.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/RadioButton.h"
#include "platform/controls/TextField.h"

#include <QByteArray>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QString>
#include <QStringList>

// A number field and the most characters the user can type into it.
struct NumberField {
  platform::TextField* field;
  int limit;
};

struct FrequencyMemoriesKind {
  using Window = EditFrequencyMemoriesWindow;
  static constexpr const char* kTitle = "Edit Frequency Memories";

  static QString readCommand() {
    return QString::fromLatin1(frequency_memories::kReadAllCommand);
  }
  static bool editing() { return Globals.EditingFrequencyMemories; }

  // The generator's twelve factory memories as "M" records.
  static QByteArray replies() {
    const char* hertz[] = {"00001820000", "00003520000", "00005330500", "00007020000",
                           "00010120000", "00014020000", "00018120000", "00021020000",
                           "00024900000", "00028020000", "00050120000", "00144220000"};
    QByteArray records;
    for (int n = 0; n < 12; ++n) {
      records += QByteArray("M,") + QByteArray::number(n).rightJustified(2, '0') + "," +
                 hertz[n] + ";";
    }
    return records;
  }

  static QList<NumberField> numberFields(Window& e) {
    QList<NumberField> fields;
    for (int n = 0; n < 12; ++n) {
      fields.append({e.FreqMem(n), 11});
    }
    return fields;
  }

  // The one change the tests make: the field and what the user types or pastes there.
  static platform::TextField* changedField(Window& e) { return e.FreqMem(3); }
  static QString changedText() { return QStringLiteral("7.03"); }
  static void change(Window& e) { typeInto(changedField(e), changedText()); }
  static QStringList writesOfOk() {
    return {"M,03,00007030000;", "wait 100", readCommand()};
  }
  static QStringList writesOfApply() { return writesOfOk(); }

  // What the user types that is never written, the line that says so, and the typing
  // that puts the generator's value back.
  static void enterUnwritable(Window& e) { typeInto(e.FreqMem(5), QStringLiteral("1400")); }
  static QLabel* unwrittenLine(Window& e) { return e.UnwrittenLine(); }
  static QString unwrittenText() {
    return QStringLiteral("Not written: memory 20 is out of range or not a number.");
  }
  static void putBack(Window& e) { typeInto(e.FreqMem(5), QStringLiteral("14.02")); }

  static QList<QWidget*> inputs(Window& e) { return {e.GroupBox1()}; }

  // A fresh window shows the layout's texts until the replies come.
  static bool showsFreshFields(Window& e) {
    return e.FreqMem(0)->value() == "1.820000" && e.FreqMem(3)->value() == "7.020000" &&
           e.FreqMem(11)->value() == "144.220000";
  }

  static void pushOwnWriteButtons(Window& e) { e.DefaultButton()->push(); }
};

struct SweepMemoriesKind {
  using Window = EditSweepMemoriesWindow;
  static constexpr const char* kTitle = "Edit Programmable Sweep Memories";

  static QString readCommand() { return QStringLiteral("Q,01;Q,02;"); }
  static bool editing() { return Globals.EditingSweepMemories; }

  static QByteArray replies() {
    return "Q,01,00014000000,00014350000,00000001000,00100,00;"
           "Q,02,00007000000,00007300000,00000001000,00050,01;";
  }

  static QList<NumberField> numberFields(Window& e) {
    QList<NumberField> fields;
    for (const int sweep : {1, 2}) {
      fields.append({{e.StartFreq(sweep), 11},
                     {e.EndFreq(sweep), 11},
                     {e.StepFreq(sweep), 11},
                     {e.StepTime(sweep), 5}});
    }
    return fields;
  }

  static platform::TextField* changedField(Window& e) { return e.StartFreq(2); }
  static QString changedText() { return QStringLiteral("7.1"); }
  static void change(Window& e) { typeInto(changedField(e), changedText()); }
  // Both memories, whole, each sent and followed by its wait, then the read.
  static QStringList writesOfOk() {
    return {"Q,01,00014000000,00014350000,00000001000,00100,00;", "sent", "wait 200",
            "Q,02,00007100000,00007300000,00000001000,00050,01;", "sent", "wait 200",
            readCommand(), "sent", "wait 200"};
  }
  // "Apply" lets the replies come for a moment more before it checks again.
  static QStringList writesOfApply() { return writesOfOk() << "wait 200"; }

  static void enterUnwritable(Window& e) { typeInto(e.EndFreq(1), QStringLiteral("2000")); }
  static QLabel* unwrittenLine(Window& e) { return e.UnwrittenLine(1); }
  static QString unwrittenText() {
    return sweep_memories::unwrittenText(Unwritten::kInvalidValue);
  }
  static void putBack(Window& e) { typeInto(e.EndFreq(1), QStringLiteral("14.35")); }

  static QList<QWidget*> inputs(Window& e) { return {e.GroupBox1(), e.GroupBox2()}; }

  static bool showsFreshFields(Window& e) {
    for (const NumberField& f : numberFields(e)) {
      if (!f.field->value().isEmpty()) {
        return false;
      }
    }
    return !e.Repeat(1)->value() && !e.Repeat(2)->value();
  }

  static void pushOwnWriteButtons(Window&) {}
};

struct OtherSettingsKind {
  using Window = EditOtherSettingsWindow;
  static constexpr const char* kTitle = "Edit Other Settings";

  static QString readCommand() { return QStringLiteral("B;P;G;"); }
  static bool editing() { return Globals.EditingOtherSettings; }

  static QByteArray replies() { return "B,1e2;P,0030;G,01;"; }

  static QList<NumberField> numberFields(Window& e) {
    return {{e.PowerOffTime(), 4}, {e.CalibrationFactor(), 5}};
  }

  static platform::TextField* changedField(Window& e) { return e.PowerOffTime(); }
  static QString changedText() { return QStringLiteral("45"); }
  static void change(Window& e) { typeInto(changedField(e), changedText()); }
  // The three settings, each sent, a pause, then the read.
  static QStringList writesOfOk() {
    return {"B,1e2;", "sent", "G,01;", "sent", "P,0045;", "sent", "wait 200", readCommand(),
            "sent"};
  }
  static QStringList writesOfApply() { return writesOfOk(); }

  static void enterUnwritable(Window& e) {
    typeInto(e.CalibrationFactor(), QStringLiteral("1,5"));
  }
  static QLabel* unwrittenLine(Window& e) { return e.CalibrationUnwritten(); }
  static QString unwrittenText() {
    return QStringLiteral("Not written: out of range or not a number.");
  }
  // The factor's letter can be neither typed nor pasted: undo brings the reply back.
  static void putBack(Window& e) {
    QTest::keyClick(e.CalibrationFactor(), Qt::Key_Z, Qt::ControlModifier);
  }

  static QList<QWidget*> inputs(Window& e) {
    return {e.GroupBox1(), e.StaticText1(), e.StaticText2(), e.PowerOffTime(),
            e.CalibrationFactor()};
  }

  static bool showsFreshFields(Window& e) {
    for (int i = 0; i < 4; ++i) {
      if (e.LEDBrightness(i)->value()) {
        return false;
      }
    }
    return e.PowerOffTime()->value().isEmpty() && e.CalibrationFactor()->value().isEmpty();
  }

  static void pushOwnWriteButtons(Window&) {}
};
