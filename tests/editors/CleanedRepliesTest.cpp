// Replies that a field's cleaning changes, through the real reply parser into the real
// editor windows: the calibration factor, the power-off time, the brightness and a
// frequency memory, each in every form a reply may come in. A reply the field shows as
// received is read as the editors' own rules say; one the cleaning changes (a byte
// dropped or turned into a blank) counts as not read, so "OK" never writes back a value
// the generator did not report, and writes the user's own entry as a lost reply's.
#include "DeviceEditorKinds.h"
#include "EditorFixture.h"
#include "editors/DeviceEditorFrame.h"
#include "editors/EditFrequencyMemoriesWindow.h"
#include "editors/EditOtherSettingsWindow.h"
#include "editors/OtherSettingsValues.h"
#include "editors/Unwritten.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/RadioButton.h"
#include "platform/controls/TextField.h"

#include <QByteArray>
#include <QLabel>
#include <QList>
#include <QPoint>
#include <QTest>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// One setting the generator reports, and where it lands.
struct Setting {
  const char* name;
  // The generator's value as it sends it.
  QByteArray value;
  // The editor's opening read answered, this setting's value carried as given.
  std::function<QByteArray(const QByteArray& carried)> replies;
  // Opens the setting's editor; the editor while it is open, or nullptr.
  std::function<DeviceEditorFrame&()> open;
  std::function<DeviceEditorFrame*()> existing;
  // The user enters the generator's value: types it, or clicks its button.
  std::function<void()> enter;
  // What "OK" writes once the value is to be written, waits and sends left out.
  QStringList writes;
  // The line under the field when what the user entered is not written; empty when it is.
  QString unwrittenLine;
  // The window's line for the setting (the brightness, which has none, is given the
  // factor's, which must stay hidden).
  std::function<QLabel*()> line;
};

// A form a reply can take on the line.
struct Form {
  const char* what;
  std::function<QByteArray(const QByteArray& value)> carry;
  // The field shows the value as received, blanks around it aside.
  bool shownAsReceived;
  // The copy keeps blanks that the comparison leaves out of the field, so the value is a
  // change and written back without them.
  bool written;
};

// The value with one byte (a NUL too) before its last character.
QByteArray inside(const QByteArray& value, const char* byte) {
  return value.left(value.size() - 1) + QByteArray(byte, 1) + value.right(1);
}

const QString kReadOther = OtherSettingsKind::readCommand();
const QString kReadMemories = FrequencyMemoriesKind::readCommand();

EditOtherSettingsWindow& otherSettings() {
  return *EditOtherSettingsWindow::existing();
}

EditFrequencyMemoriesWindow& memories() {
  return *EditFrequencyMemoriesWindow::existing();
}

QByteArray otherReplies(const QByteArray& factor, const QByteArray& minutes,
                        const QByteArray& brightness) {
  return "B," + factor + ";P," + minutes + ";G," + brightness + ";";
}

// The generator's twelve memories, memory 6 (18.12 MHz, the band labelled 17) carried as
// given.
QByteArray memoryReplies(const QByteArray& carried) {
  QByteArray replies = FrequencyMemoriesKind::replies();
  replies.replace("M,06,00018120000;", "M,06," + carried + ";");
  return replies;
}

// The buttons without a caption are clicked on their indicator.
void clickRadio(platform::RadioButton* button) {
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, 10));
}

class RepliesTheFieldCleans : public DeviceEditorTest {
 protected:
  // What was written since the last call, without the sends and waits.
  QStringList written() {
    QStringList commands = takeJournal();
    commands.removeAll(QStringLiteral("sent"));
    commands.removeIf([](const QString& c) { return c.startsWith(QLatin1String("wait ")); });
    return commands;
  }

  // Opens the editor, delivers the replies and lets its opening hold end.
  DeviceEditorFrame& openWith(const Setting& setting, const QByteArray& replies) {
    DeviceEditorFrame& editor = setting.open();
    deliver(replies);
    clock.advanceMs(1000);
    clock.runEventLoopOnce();
    takeJournal();
    return editor;
  }

  QList<Setting> settings() {
    using Other = EditOtherSettingsWindow;
    using Memories = EditFrequencyMemoriesWindow;
    const QString readOther = kReadOther;
    const QStringList allOther{"B,12345;", "G,01;", "P,0030;", readOther};
    const QString notRead = other_settings::unwrittenText(Unwritten::kNotRead);
    auto openOther = [this]() -> DeviceEditorFrame& { return openEditor<Other>(); };
    auto openMemories = [this]() -> DeviceEditorFrame& { return openEditor<Memories>(); };
    auto otherOpen = []() -> DeviceEditorFrame* { return Other::existing(); };
    auto memoriesOpen = []() -> DeviceEditorFrame* { return Memories::existing(); };
    return {
        {"calibration factor", "12345",
         [](const QByteArray& c) { return otherReplies(c, "0030", "01"); }, openOther, otherOpen,
         [] { typeInto(otherSettings().CalibrationFactor(), QStringLiteral("12345")); },
         allOther, notRead, [] { return otherSettings().CalibrationUnwritten(); }},
        {"power-off time", "0030",
         [](const QByteArray& c) { return otherReplies("12345", c, "01"); }, openOther, otherOpen,
         [] { typeInto(otherSettings().PowerOffTime(), QStringLiteral("30")); }, allOther, {},
         [] { return otherSettings().PowerOffUnwritten(); }},
        {"brightness", "01", [](const QByteArray& c) { return otherReplies("12345", "0030", c); },
         openOther, otherOpen, [] { clickRadio(otherSettings().LEDBrightness(1)); }, allOther, {},
         [] { return otherSettings().CalibrationUnwritten(); }},
        {"frequency memory", "00018120000", memoryReplies, openMemories, memoriesOpen,
         [] { typeInto(memories().FreqMem(6), QStringLiteral("18.12")); },
         {"M,06,00018120000;", kReadMemories}, {},
         [] { return memories().UnwrittenLine(); }},
    };
  }
};

TEST_F(RepliesTheFieldCleans, ARepliedValueTheFieldChangesIsWrittenOnlyAsTheUserEntersIt) {
  const Form forms[] = {
      {"clean", [](const QByteArray& v) { return v; }, true, false},
      // Blanks around a reply are not part of its value: the comparison leaves them out
      // of the field, not of the copy, so the value is written back without them.
      {"blanks around", [](const QByteArray& v) { return " " + v + " "; }, true, true},
      {"a tab before", [](const QByteArray& v) { return "\t" + v; }, true, true},
      {"a soft hyphen inside", [](const QByteArray& v) { return inside(v, "\xAD"); }, false,
       false},
      {"a no-break space after", [](const QByteArray& v) { return v + "\xA0"; }, false, false},
      {"a no-break space before", [](const QByteArray& v) { return "\xA0" + v; }, false, false},
      {"a tab inside", [](const QByteArray& v) { return inside(v, "\t"); }, false, false},
      {"a NUL inside", [](const QByteArray& v) { return inside(v, "\0"); }, false, false},
      {"an escape before", [](const QByteArray& v) { return "\x1B" + v; }, false, false},
      {"a line end after", [](const QByteArray& v) { return v + "\r\n"; }, false, false},
  };
  for (const Setting& setting : settings()) {
    for (const Form& form : forms) {
      const std::string what = std::string(setting.name) + ", " + form.what;
      const QByteArray replies = setting.replies(form.carry(setting.value));

      // Nothing typed: "OK" writes the value back only where the comparison finds a
      // change in a reply the field shows as received.
      DeviceEditorFrame& untouched = openWith(setting, replies);
      EXPECT_EQ(untouched.ApplyButton()->isEnabled(), form.written) << what;
      EXPECT_FALSE(setting.line()->isVisible()) << what;
      untouched.OKButton()->push();
      EXPECT_EQ(written(), form.written ? setting.writes : QStringList()) << what;
      EXPECT_EQ(setting.existing(), nullptr) << what;
      if (form.shownAsReceived) {
        continue;
      }

      // The user enters the value the generator holds: it is written as over a lost
      // reply, or the line under the field says it is not.
      DeviceEditorFrame& entered = openWith(setting, replies);
      setting.enter();
      const bool writes = setting.unwrittenLine.isEmpty();
      EXPECT_EQ(entered.ApplyButton()->isEnabled(), writes) << what;
      EXPECT_EQ(setting.line()->isVisible(), !writes) << what;
      EXPECT_EQ(setting.line()->text(), setting.unwrittenLine) << what;
      entered.OKButton()->push();
      EXPECT_EQ(written(), writes ? setting.writes : QStringList()) << what;
      EXPECT_EQ(setting.existing() == nullptr, writes) << what;
      if (DeviceEditorFrame* open = setting.existing()) {
        open->CancelButton()->push();
        EXPECT_TRUE(written().isEmpty()) << what;
      }
    }
  }
}

}  // namespace
