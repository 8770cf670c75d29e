// What the three device editors share, said once for each of them: opening beside the
// main window with one read command, "OK" that writes only a change, the ways to close
// that write nothing, the key filter of the number fields, and a write that cannot run
// twice, be cut by Escape, or outlive a window closed by its close box; and that the
// editing shortcuts reach every number field, whose text counts only when it is one
// number as a whole, a value pasted with its line end counts as typed and a paste that
// brings what typing would swallow is refused whole; and that an entry the editor
// cannot write says so and keeps "OK" from closing.
#include "DeviceEditorKinds.h"
#include "EditorFixture.h"
#include "platform/controls/TextField.h"
#include "support/FakeServices.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace {

template <typename Kind>
class DeviceEditors : public DeviceEditorTest {
 protected:
  using Window = typename Kind::Window;

  Window& open() { return openEditor<Window>(); }
  Window& openFilled() { return openFilledEditor<Window>(Kind::replies()); }

  static bool inputsEnabled(Window& editor) {
    for (QWidget* input : Kind::inputs(editor)) {
      if (!input->isEnabled()) {
        return false;
      }
    }
    return true;
  }
  static bool anyInputEnabled(Window& editor) {
    for (QWidget* input : Kind::inputs(editor)) {
      if (input->isEnabled()) {
        return true;
      }
    }
    return false;
  }
};

struct KindName {
  template <typename Kind>
  static std::string GetName(int) {
    if constexpr (std::is_same_v<Kind, FrequencyMemoriesKind>) {
      return "FrequencyMemories";
    } else if constexpr (std::is_same_v<Kind, SweepMemoriesKind>) {
      return "SweepMemories";
    } else {
      return "OtherSettings";
    }
  }
};

using Kinds = ::testing::Types<FrequencyMemoriesKind, SweepMemoriesKind, OtherSettingsKind>;
TYPED_TEST_SUITE(DeviceEditors, Kinds, KindName);

TYPED_TEST(DeviceEditors, OpeningPlacesTheWindowAndWritesTheReadCommandOnce) {
  using Window = typename TypeParam::Window;
  Window& editor = Window::open(this->host());
  EXPECT_EQ(this->takeJournal(), QStringList{TypeParam::readCommand()});
  EXPECT_TRUE(TypeParam::editing());
  EXPECT_EQ(editor.geometry().topLeft(),
            this->mainWindow.geometry().topLeft() + QPoint(100, 20));
  EXPECT_EQ(editor.windowTitle(), TypeParam::kTitle);
  EXPECT_TRUE(TypeParam::showsFreshFields(editor));
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  // A second access returns the open window and writes nothing.
  EXPECT_EQ(&Window::open(this->host()), &editor);
  EXPECT_TRUE(this->takeJournal().isEmpty());
}

TYPED_TEST(DeviceEditors, OkWritesOnlyWhenApplyIsEnabledThenCloses) {
  using Window = typename TypeParam::Window;
  this->openFilled().OKButton()->push();
  EXPECT_TRUE(this->takeJournal().isEmpty());
  EXPECT_FALSE(TypeParam::editing());
  EXPECT_EQ(Window::existing(), nullptr);

  Window& editor = this->openFilled();
  TypeParam::change(editor);
  ASSERT_TRUE(editor.ApplyButton()->isEnabled());
  editor.OKButton()->push();
  EXPECT_EQ(this->takeJournal(), TypeParam::writesOfOk());
  EXPECT_FALSE(TypeParam::editing());
  EXPECT_EQ(Window::existing(), nullptr);
}

TYPED_TEST(DeviceEditors, CancelEscapeAndTheCloseBoxWriteNothing) {
  using Window = typename TypeParam::Window;
  const std::pair<const char*, std::function<void(Window&)>> ways[] = {
      {"Cancel", [](Window& e) { e.CancelButton()->push(); }},
      {"Escape",
       [](Window& e) {
         QTest::keyClick(TypeParam::numberFields(e).first().field, Qt::Key_Escape);
       }},
      {"close box", [](Window& e) { e.close(); }},
  };
  // A change that can be written, and one the window says it cannot write: only "OK"
  // keeps the window open over the latter.
  const std::pair<const char*, std::function<void(Window&)>> changes[] = {
      {"a change", [](Window& e) { TypeParam::change(e); }},
      {"an entry that is not written", [](Window& e) { TypeParam::enterUnwritable(e); }},
  };
  for (const auto& [way, close] : ways) {
    for (const auto& [what, makeChange] : changes) {
      Window& editor = this->openFilled();
      makeChange(editor);
      const QPointer<Window> window(&editor);
      close(editor);
      EXPECT_TRUE(this->takeJournal().isEmpty()) << way << " after " << what;
      EXPECT_FALSE(TypeParam::editing()) << way << " after " << what;
      EXPECT_EQ(Window::existing(), nullptr) << way << " after " << what;
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_TRUE(window.isNull()) << way << " after " << what;
    }
  }
  // Opened again: a fresh window that reads the generator again.
  Window& again = this->open();
  EXPECT_TRUE(TypeParam::showsFreshFields(again));
  EXPECT_EQ(this->takeJournal(), QStringList{TypeParam::readCommand()});
}

// What the user typed and the editor does not write must not look written: the window
// says why, and "OK" neither writes it nor closes over it. Put back as the generator
// holds it, the line goes and "OK" closes.
TYPED_TEST(DeviceEditors, AnEntryThatIsNotWrittenSaysWhyAndKeepsOkFromClosing) {
  using Window = typename TypeParam::Window;
  Window& editor = this->openFilled();
  QLabel* line = TypeParam::unwrittenLine(editor);
  EXPECT_FALSE(line->isVisible());
  TypeParam::enterUnwritable(editor);
  EXPECT_TRUE(line->isVisible());
  EXPECT_EQ(line->text(), TypeParam::unwrittenText());
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  editor.OKButton()->push();
  EXPECT_TRUE(this->takeJournal().isEmpty());
  ASSERT_EQ(Window::existing(), &editor);
  EXPECT_TRUE(editor.isVisible());
  EXPECT_TRUE(line->isVisible());
  EXPECT_TRUE(editor.OKButton()->isEnabled());
  EXPECT_TRUE(editor.CancelButton()->isEnabled());

  TypeParam::putBack(editor);
  EXPECT_FALSE(line->isVisible());
  editor.OKButton()->push();
  EXPECT_TRUE(this->takeJournal().isEmpty());
  EXPECT_EQ(Window::existing(), nullptr);
}

TYPED_TEST(DeviceEditors, ReturnPressesNoButton) {
  using Window = typename TypeParam::Window;
  Window& editor = this->openFilled();
  TypeParam::change(editor);
  for (const NumberField& number : TypeParam::numberFields(editor)) {
    QTest::keyClick(number.field, Qt::Key_Return);
    QTest::keyClick(number.field, Qt::Key_Enter);
  }
  EXPECT_TRUE(this->takeJournal().isEmpty());
  EXPECT_EQ(Window::existing(), &editor);
}

TYPED_TEST(DeviceEditors, AWriteDisablesInputsAndButtonsAndEnablesAllButApplyAfter) {
  using Window = typename TypeParam::Window;
  Window& editor = this->openFilled();
  TypeParam::change(editor);
  // The write's own waits; the sweep editor's "Apply" waits once more after the write.
  qsizetype writeWaits = TypeParam::writesOfOk().filter(QStringLiteral("wait")).size();
  bool disabledMeanwhile = true;
  this->clock.duringWait = [&](int) {
    if (writeWaits-- <= 0) {
      return;
    }
    disabledMeanwhile = disabledMeanwhile && !this->anyInputEnabled(editor) &&
                        !editor.OKButton()->isEnabled() &&
                        !editor.CancelButton()->isEnabled() &&
                        !editor.ApplyButton()->isEnabled();
  };
  editor.ApplyButton()->push();
  EXPECT_EQ(this->takeJournal(), TypeParam::writesOfApply());
  EXPECT_TRUE(disabledMeanwhile);
  EXPECT_TRUE(this->inputsEnabled(editor));
  EXPECT_TRUE(editor.OKButton()->isEnabled());
  EXPECT_TRUE(editor.CancelButton()->isEnabled());
}

TYPED_TEST(DeviceEditors, ASecondWriteOrEscapeDuringAWriteDoesNothing) {
  using Window = typename TypeParam::Window;
  Window& editor = this->openFilled();
  TypeParam::change(editor);
  bool pressed = false;
  this->clock.duringWait = [&](int) {
    if (!pressed) {
      pressed = true;
      editor.ApplyButton()->push();
      editor.OKButton()->push();
      TypeParam::pushOwnWriteButtons(editor);
      QTest::keyClick(&editor, Qt::Key_Escape);
    }
  };
  editor.ApplyButton()->push();
  EXPECT_TRUE(pressed);
  EXPECT_EQ(this->takeJournal(), TypeParam::writesOfApply());
  EXPECT_EQ(Window::existing(), &editor);
}

TYPED_TEST(DeviceEditors, TheCloseBoxDuringAWriteEndsTheWriteAndTheWindow) {
  using Window = typename TypeParam::Window;
  Window& editor = this->openFilled();
  TypeParam::change(editor);
  const QPointer<Window> window(&editor);
  bool keptDuringTheWrite = true;
  this->clock.duringWait = [&](int) {
    if (!window.isNull() && !window->isClosed()) {
      window->close();
      // Whatever the event loop does meanwhile, the window is not deleted yet.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      keptDuringTheWrite = !window.isNull();
    }
  };
  editor.ApplyButton()->push();
  // The write stops at its first wait.
  QStringList upToTheFirstWait;
  for (const QString& step : TypeParam::writesOfOk()) {
    upToTheFirstWait << step;
    if (step.startsWith(QLatin1String("wait"))) {
      break;
    }
  }
  EXPECT_EQ(this->takeJournal(), upToTheFirstWait);
  EXPECT_TRUE(keptDuringTheWrite);
  EXPECT_FALSE(TypeParam::editing());
  EXPECT_EQ(Window::existing(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

TYPED_TEST(DeviceEditors, NumberFieldsSwallowLettersAndPunctuationAndHoldTheirLimit) {
  typename TypeParam::Window& editor = this->openFilled();
  const QList<NumberField> numbers = TypeParam::numberFields(editor);
  for (qsizetype i = 0; i < numbers.size(); ++i) {
    platform::TextField* field = numbers[i].field;
    const int limit = numbers[i].limit;
    const std::string name = field->objectName().toStdString() + " " + std::to_string(i);
    field->clear();
    QTest::keyClicks(field, QStringLiteral("aZ+(x!1 -"));
    EXPECT_EQ(field->value(), "1 -") << name;
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->value(), "1 ") << name;
    field->clear();
    QTest::keyClicks(field, QStringLiteral(".,"));
    EXPECT_EQ(field->value(), ".,") << name;
    field->clear();
    QTest::keyClicks(field, QStringLiteral("123456789012"));
    EXPECT_EQ(field->value(), QStringLiteral("123456789012").left(limit)) << name;
  }
}

// The key filter judges what a key types: Ctrl+letter is a shortcut, never the letter.
TYPED_TEST(DeviceEditors, EditingShortcutsReachEveryNumberField) {
  typename TypeParam::Window& editor = this->openFilled();
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QList<NumberField> numbers = TypeParam::numberFields(editor);
  for (qsizetype i = 0; i < numbers.size(); ++i) {
    platform::TextField* field = numbers[i].field;
    const std::string name = field->objectName().toStdString() + " " + std::to_string(i);
    field->setValue(QStringLiteral("12"));
    clipboard->setText(QStringLiteral("elsewhere"));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(field->selectedText(), "12") << name;
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "12") << name;
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(field->value(), "") << name;
    clipboard->setText(QStringLiteral("7.5"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->value(), "7.5") << name;
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->value(), "") << name;
  }
}

// What the key filter swallows when typed does not come in by a paste either: "1e99"
// pasted into any number field leaves the field as it was, so it is never written, nor
// turned into "199", a number nobody typed.
TYPED_TEST(DeviceEditors, APasteBringingWhatTypingWouldSwallowIsRefusedWhole) {
  FakeNotifier notifier;
  ScopedNotifier useNotifier{notifier};
  typename TypeParam::Window& editor = this->openFilled();
  const QList<NumberField> numbers = TypeParam::numberFields(editor);
  for (const NumberField& number : numbers) {
    const QString was = number.field->value();
    pasteInto(number.field, QStringLiteral("1e99"));
    EXPECT_EQ(number.field->value(), was) << number.field->objectName().toStdString();
  }
  EXPECT_EQ(notifier.beeps, numbers.size());
  EXPECT_FALSE(editor.ApplyButton()->isEnabled());
  TypeParam::change(editor);
  editor.OKButton()->push();
  EXPECT_EQ(this->takeJournal(), TypeParam::writesOfOk());
}

// A value copied from a spreadsheet cell, a terminal line or a web page comes with a
// line end, a no-break space or a character drawn as nothing: the field takes the value
// as it shows it, and it counts and is written as if typed.
TYPED_TEST(DeviceEditors, AValuePastedWithItsLineEndIsTakenAsTyped) {
  typename TypeParam::Window& editor = this->openFilled();
  for (const NumberField& number : TypeParam::numberFields(editor)) {
    const QString was = number.field->value();
    QGuiApplication::clipboard()->setText(QStringLiteral("12\r\n"));
    QTest::keyClick(number.field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(number.field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(number.field->value(), "12") << number.field->objectName().toStdString();
    number.field->setValue(was);
  }
  platform::TextField* field = TypeParam::changedField(editor);
  const QString before = field->value();
  const struct {
    const char* name;
    QString after;  // what comes after the value
    QString shown;  // what the field then holds after it
  } brought[] = {{"LF", "\n", ""},
                 {"CR LF", "\r\n", ""},
                 {"a no-break space", QStringLiteral("\u00A0"), " "},
                 {"a zero-width space", QStringLiteral("\u200B"), ""}};
  for (const auto& [name, after, shown] : brought) {
    field->setValue(before);
    EXPECT_FALSE(editor.ApplyButton()->isEnabled()) << name;
    pasteInto(field, TypeParam::changedText() + after);
    EXPECT_EQ(field->value(), TypeParam::changedText() + shown) << name;
    EXPECT_EQ(field->displayText(), field->value()) << name;
    EXPECT_TRUE(editor.ApplyButton()->isEnabled()) << name;
  }
  editor.OKButton()->push();
  EXPECT_EQ(this->takeJournal(), TypeParam::writesOfOk());
}

// Each text starts with a number that some field would take for a change: only the
// whole text counts, and none of these is one number.
TYPED_TEST(DeviceEditors, AFieldHoldingMoreThanOneNumberIsNeitherAChangeNorWritten) {
  typename TypeParam::Window& editor = this->openFilled();
  const QList<NumberField> numbers = TypeParam::numberFields(editor);
  for (qsizetype i = 0; i < numbers.size(); ++i) {
    platform::TextField* field = numbers[i].field;
    const QString before = field->value();
    for (const char* text : {"7,25", "3.5MHz", "1e3x"}) {
      field->setValue(QString::fromLatin1(text));  // as a reply or the program puts it
      EXPECT_FALSE(editor.ApplyButton()->isEnabled())
          << field->objectName().toStdString() << " " << i << ": " << text;
    }
    field->setValue(before);
  }
  editor.OKButton()->push();
  EXPECT_TRUE(this->takeJournal().isEmpty());
}

}  // namespace
