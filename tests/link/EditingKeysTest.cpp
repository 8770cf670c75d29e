// Editing in the activity log and the command terminal: the Ctrl-key shortcuts, the
// context menu with its enabled rows, the log's insertion point and the main window's
// copy keys on the Firmware tab. Both areas share every rule, so most tests run on both.
#include "core/Globals.h"
#include "mainwindow/Window1.h"
#include "platform/ContextMenu.h"
#include "platform/Services.h"
#include "platform/controls/TabPanel.h"
#include "platform/controls/TextArea.h"
#include "support/FakeServices.h"
#include "support/FreshGlobals.h"
#include "support/WindowFixtures.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QList>
#include <QPoint>
#include <QScrollBar>
#include <QString>
#include <QTabBar>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Reads the menu's rows instead of popping it up, and picks the row it was told to.
class FakeContextMenuChooser : public platform::ContextMenuChooser {
 public:
  // Records every row of the last menu shown: separators as "-", disabled rows with " (off)" after
  // their text. It counts each showing and returns `choice` as the picked row, so an empty
  // `choice` behaves as a dismissed menu.
  QString choose(const QList<platform::ContextMenuItem>& items, const QPoint&) override {
    ++shown;
    rows.clear();
    for (const platform::ContextMenuItem& item : items) {
      rows.push_back(item.isSeparator() ? "-"
                                        : item.text.toStdString() + (item.enabled ? "" : " (off)"));
    }
    return choice;
  }
  // Must match a row's text exactly, for example "Select All", or no row is picked.
  QString choice;
  int shown = 0;
  std::vector<std::string> rows;
};
using ScopedContextMenuChooser =
    ScopedService<platform::ContextMenuChooser, platform::setContextMenuChooser>;

// Holds Ctrl down for a scope, as the key handlers see the keyboard.
class HeldCtrl {
 public:
  // Ctrl goes down on construction and up on destruction, so the tests use a brace scope to end
  // the hold. Copying is deleted so a single release pairs with the single press.
  explicit HeldCtrl(QWidget* widget) : m_widget(widget) {
    QTest::keyPress(m_widget, Qt::Key_Control, Qt::ControlModifier);
  }
  ~HeldCtrl() { QTest::keyRelease(m_widget, Qt::Key_Control); }
  HeldCtrl(const HeldCtrl&) = delete;
  HeldCtrl& operator=(const HeldCtrl&) = delete;

 private:
  QWidget* m_widget;
};

// The tests seed this with "XY" so that every copy, cut and paste leaves a visible trace.
QClipboard& clipboard() {
  return *QGuiApplication::clipboard();
}

// The two areas, each with its own handlers.
struct Area {
  // Printed by PrintTo and used by the instantiation's name generator, so cases run as
  // BothAreas/Log and BothAreas/Terminal.
  const char* name;  // also the test's name
  std::function<platform::TextArea*(Window1&)> area;
  std::function<bool(Window1&, const QString&)> keyDown;
  std::function<bool(Window1&, bool contextual)> mouseDown;
};

void PrintTo(const Area& area, std::ostream* out) {
  *out << area.name;
}

// The mouse handlers always get the point (4, 4), which lies inside the area.
const Area kLog{
    "Log", [](Window1& w) { return w.StatusField(); },
    [](Window1& w, const QString& key) { return w.StatusField_KeyDown(key); },
    [](Window1& w, bool contextual) { return w.StatusField_MouseDown(QPoint(4, 4), contextual); }};
const Area kTerminal{
    "Terminal", [](Window1& w) { return w.TesterTermField(); },
    [](Window1& w, const QString& key) { return w.TesterTermField_KeyDown(key); },
    [](Window1& w, bool contextual) {
      return w.TesterTermField_MouseDown(QPoint(4, 4), contextual);
    }};

class EditingKeys : public ::testing::TestWithParam<Area> {
 protected:
  void SetUp() override {
    window.mStartup = false;
    // A known clipboard text makes a paste predictable: with "hello" selected, Ctrl+V gives "XY
    // world".
    clipboard().setText(QStringLiteral("XY"));
  }
  // Clearing here keeps one test's clipboard from leaking into the next.
  void TearDown() override { clipboard().clear(); }

  platform::TextArea* area() { return GetParam().area(window); }
  bool keyDown(const QString& key) { return GetParam().keyDown(window, key); }
  bool mouseDown(bool contextual) { return GetParam().mouseDown(window, contextual); }

  // "hello world" with "hello" selected.
  void selectHello() {
    area()->setText(QStringLiteral("hello world"));
    area()->setSelection(0, 5);
  }

  // Members are built in declaration order and destroyed in reverse. So the chooser and its scope
  // exist before the window is built and outlive it.
  FreshGlobals fresh;
  FakeContextMenuChooser chooser;
  ScopedContextMenuChooser useChooser{chooser};
  Window1 window;
};

struct KeyCase {
  const char* key;
  bool ctrl;
  bool consumed;
  const char* text;       // afterwards
  const char* clipboard;  // afterwards
  // Null where the edit changed the text; the selection is then not checked.
  const char* selected;   // afterwards, when the text is unchanged
};

// Traced from "hello world" with "hello" selected and "XY" on the clipboard. Ctrl+A selects all,
// Ctrl+C copies "hello", Ctrl+X leaves " world" and Ctrl+V leaves "XY world". Any other Ctrl key
// is consumed and changes nothing. Without Ctrl the keys are not consumed and change nothing.
TEST_P(EditingKeys, CtrlKeysEditWhateverIsSelectedAndAreAlwaysConsumed) {
  const KeyCase cases[] = {
      {"a", true, true, "hello world", "XY", "hello world"},
      {"A", true, true, "hello world", "XY", "hello world"},  // with Shift
      {"c", true, true, "hello world", "hello", "hello"},
      {"x", true, true, " world", "hello", nullptr},
      {"v", true, true, "XY world", "XY", nullptr},
      {"q", true, true, "hello world", "XY", "hello"},
      {"", true, true, "hello world", "XY", "hello"},  // a key without a character
      {"c", false, false, "hello world", "XY", "hello"},
      {"x", false, false, "hello world", "XY", "hello"},
      {"v", false, false, "hello world", "XY", "hello"},
  };
  for (const KeyCase& c : cases) {
    // Each case undoes the previous case's edit before it runs.
    selectHello();
    clipboard().setText(QStringLiteral("XY"));
    bool consumed = false;
    if (c.ctrl) {
      // Ctrl is released when this block ends, before the checks and the next case.
      HeldCtrl ctrl(area());
      consumed = keyDown(QString::fromLatin1(c.key));
    } else {
      consumed = keyDown(QString::fromLatin1(c.key));
    }
    const std::string what = std::string(c.ctrl ? "Ctrl+" : "") + c.key;
    EXPECT_EQ(consumed, c.consumed) << what;
    EXPECT_EQ(area()->text().toStdString(), c.text) << what;
    EXPECT_EQ(clipboard().text().toStdString(), c.clipboard) << what;
    if (c.selected != nullptr) {
      EXPECT_EQ(area()->selectedText().toStdString(), c.selected) << what;
    }
  }
}

// The keys go in as real key events, not direct handler calls. Ctrl+X leaves " world" with "hello"
// on the clipboard. Ctrl+Shift+A then selects " world", and Ctrl+V replaces it with "hello".
TEST_P(EditingKeys, TheKeysReachTheAreaThroughItsOwnKeyEvents) {
  selectHello();
  QTest::keyClick(area(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(area()->text(), " world");
  QTest::keyClick(area(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(area(), Qt::Key_V, Qt::ControlModifier);  // the cut text over all
  EXPECT_EQ(area()->text(), "hello");
  QTest::keyClick(area(), Qt::Key_V);  // a plain letter: the read-only area refuses it
  EXPECT_EQ(area()->text(), "hello");
}

TEST_P(EditingKeys, WithNothingSelectedCopyAndCutAreConsumedAndChangeNothing) {
  area()->setText(QStringLiteral("hello world"));
  // A single argument leaves an insertion point at 3 with nothing selected, so neither copy nor
  // cut has anything to act on.
  area()->setSelection(3);
  HeldCtrl ctrl(area());
  EXPECT_TRUE(keyDown(QStringLiteral("c")));
  EXPECT_TRUE(keyDown(QStringLiteral("x")));
  EXPECT_EQ(area()->text(), "hello world");
  EXPECT_EQ(clipboard().text(), "XY");
}

TEST_P(EditingKeys, PastingWithNoTextOnTheClipboardDeletesNothing) {
  // Covers both a clipboard with no text at all and one holding an empty string.
  for (const bool emptyText : {false, true}) {
    selectHello();
    if (emptyText) {
      clipboard().setText(QString());
    } else {
      clipboard().clear();
    }
    {
      HeldCtrl ctrl(area());
      EXPECT_TRUE(keyDown(QStringLiteral("v")));
    }
    EXPECT_EQ(area()->text(), "hello world") << "empty text: " << emptyText;

    // Paste is chosen even though its row is disabled, and the text must still stay unchanged.
    chooser.choice = QStringLiteral("Paste");
    EXPECT_TRUE(mouseDown(true));
    // Rows run Cut, Copy, Paste, so index 2 is Paste.
    EXPECT_EQ(chooser.rows.at(2), "Paste (off)");
    EXPECT_EQ(area()->text(), "hello world") << "empty text: " << emptyText;
  }
}

struct MenuStateCase {
  const char* what;
  const char* text;
  int selectionLength;
  bool clipboardText;
  std::vector<std::string> rows;
};

// Per the cases, Cut, Copy and Delete need a selection, Paste needs clipboard text, and Select All
// needs any text. The menu is dismissed, so the text must be left as it was.
TEST_P(EditingKeys, TheContextMenuEnablesWhatTheAreaAndTheClipboardAllow) {
  const MenuStateCase cases[] = {
      {"empty, clipboard empty", "", 0, false,
       {"Cut (off)", "Copy (off)", "Paste (off)", "Delete (off)", "-", "Select All (off)"}},
      {"empty, text on the clipboard", "", 0, true,
       {"Cut (off)", "Copy (off)", "Paste", "Delete (off)", "-", "Select All (off)"}},
      {"text, nothing selected", "hello world", 0, false,
       {"Cut (off)", "Copy (off)", "Paste (off)", "Delete (off)", "-", "Select All"}},
      {"text selected, text on the clipboard", "hello world", 5, true,
       {"Cut", "Copy", "Paste", "Delete", "-", "Select All"}},
  };
  for (const MenuStateCase& c : cases) {
    area()->setText(QString::fromLatin1(c.text));
    area()->setSelection(0, c.selectionLength);
    if (c.clipboardText) {
      clipboard().setText(QStringLiteral("XY"));
    } else {
      clipboard().clear();
    }
    chooser.choice.clear();  // dismissed
    EXPECT_TRUE(mouseDown(true)) << c.what;
    EXPECT_EQ(chooser.rows, c.rows) << c.what;
    EXPECT_EQ(area()->text().toStdString(), c.text) << c.what;
  }
}

// A non-contextual press returns false, so the area handles it itself and the chooser is never
// called.
TEST_P(EditingKeys, APlainClickIsLeftToTheAreaAndShowsNoMenu) {
  EXPECT_FALSE(mouseDown(false));
  EXPECT_EQ(chooser.shown, 0);
}

struct ChoiceCase {
  const char* choice;
  const char* text;
  const char* clipboard;
};

// Each row starts from "hello" selected and "XY" on the clipboard. Delete removes "hello" like Cut
// but leaves the clipboard at "XY".
TEST_P(EditingKeys, EachMenuRowDoesItsOwnEdit) {
  const ChoiceCase cases[] = {
      {"Cut", " world", "hello"},
      {"Copy", "hello world", "hello"},
      {"Paste", "XY world", "XY"},
      {"Delete", " world", "XY"},
      {"Select All", "hello world", "XY"},
  };
  for (const ChoiceCase& c : cases) {
    selectHello();
    clipboard().setText(QStringLiteral("XY"));
    chooser.choice = QString::fromLatin1(c.choice);
    EXPECT_TRUE(mouseDown(true)) << c.choice;
    EXPECT_EQ(area()->text().toStdString(), c.text) << c.choice;
    EXPECT_EQ(clipboard().text().toStdString(), c.clipboard) << c.choice;
  }
  // Relies on Select All being the last case in the table.
  EXPECT_EQ(area()->selectedText(), "hello world");  // after Select All
}

// The window must really be active for focus to move. Focus is first put on the tab bar, so the
// ASSERT proves that the right click itself moves focus to the area.
TEST_P(EditingKeys, ARightClickOnTheAreaPopsTheMenuAndTakesTheFocus) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Its page must be shown for the area to take the focus.
  area()->parentWidget()->show();
  area()->show();
  area()->setText(QStringLiteral("hello"));
  window.TabPanel1()->tabBar()->setFocus();
  ASSERT_FALSE(area()->hasFocus());
  chooser.choice = QStringLiteral("Select All");
  // The press is sent to the viewport, where the area receives its mouse input.
  QTest::mousePress(area()->viewport(), Qt::RightButton);
  EXPECT_EQ(chooser.shown, 1);
  EXPECT_EQ(area()->selectedText(), "hello");
  EXPECT_TRUE(area()->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(BothAreas, EditingKeys, ::testing::Values(kLog, kTerminal),
                         [](const ::testing::TestParamInfo<Area>& info) {
                           return std::string(info.param.name);
                         });

class ActivityLog : public ::testing::Test {
 protected:
  void SetUp() override {
    window.mStartup = false;
    clipboard().setText(QStringLiteral("XY"));
  }
  void TearDown() override { clipboard().clear(); }
  platform::TextArea& log() { return *window.StatusField(); }
  // True only when nothing is selected and the caret sits after the last character, e.g. start 11
  // for "hello world".
  bool insertionPointAtEnd() {
    return log().selectionLength() == 0 && log().selectionStart() == log().textLength();
  }

  FreshGlobals fresh;
  FakeContextMenuChooser chooser;
  ScopedContextMenuChooser useChooser{chooser};
  Window1 window;
};

// A selection made before a new status line, or before a Cut, Delete or Paste, must not survive
// it. Each change has to end with the caret after the last character.
TEST_F(ActivityLog, EveryChangeLeavesTheInsertionPointAtTheEnd) {
  Globals.SetStatusText(QStringLiteral("first line"), false);
  log().setSelection(0, 3);
  Globals.SetStatusText(QStringLiteral("second line"), false);
  EXPECT_TRUE(insertionPointAtEnd());

  for (const char* choice : {"Cut", "Delete", "Paste"}) {
    log().setSelection(0, 3);
    chooser.choice = QString::fromLatin1(choice);
    // The handler is called directly with an empty point, so no pop-up or focus is involved.
    window.StatusField_MouseDown(QPoint(), true);
    EXPECT_TRUE(insertionPointAtEnd()) << choice;
  }
}

// Forty lines are more than the area shows. A value above 0 that equals the maximum proves the log
// scrolled to its end although its scroll bar is never shown.
TEST_F(ActivityLog, WithoutItsScrollBarTheLogStillFollowsItsNewestLine) {
  window.show();
  log().raiseOpen();
  EXPECT_EQ(log().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  for (int line = 0; line < 40; ++line) {
    Globals.SetStatusText(QStringLiteral("line %1").arg(line), false);
  }
  EXPECT_GT(log().verticalScrollBar()->value(), 0);
  EXPECT_EQ(log().verticalScrollBar()->value(), log().verticalScrollBar()->maximum());
}

// The first 8 characters, "12:00:00", are selected. On the Operate tab, Ctrl+A sent to the window
// leaves that selection alone.
TEST_F(ActivityLog, CtrlCopyKeysReachTheLogFromAnywhereOnTheFirmwareTabOnly) {
  log().setText(QStringLiteral("12:00:00 RZ7 is not responding.\n"));
  log().setSelection(0, 8);

  Globals.m_TabPanel = MainTab::Operate;
  QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(log().selectedText(), "12:00:00");

  Globals.m_TabPanel = MainTab::Firmware;
  {
    HeldCtrl ctrl(&window);
    // On the Firmware tab, Ctrl+C copies from the log yet returns false, leaving the key
    // unconsumed.
    EXPECT_FALSE(window.Event_KeyDown(QStringLiteral("c")));  // copies, goes on
    EXPECT_EQ(clipboard().text(), "12:00:00");
    EXPECT_FALSE(window.Event_KeyDown(QStringLiteral("v")));  // no paste key here
    EXPECT_EQ(log().text(), "12:00:00 RZ7 is not responding.\n");
    // Cutting the 8 selected characters leaves " RZ7 is not responding.\n".
    EXPECT_FALSE(window.Event_KeyDown(QStringLiteral("x")));
    EXPECT_EQ(log().text(), " RZ7 is not responding.\n");
  }
  // After the cut nothing is selected, and a plain "a" neither selects nor types.
  EXPECT_FALSE(window.Event_KeyDown(QStringLiteral("a")));  // Ctrl released
  EXPECT_EQ(log().selectedText(), "");

  // Ctrl+A through the window now selects all of the remaining text.
  QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(log().selectedText(), " RZ7 is not responding.\n");
}

}  // namespace
