// Code that sets a control's value raises the control's handler exactly as the user's
// action would, also when the value does not change; refilling a menu raises nothing.
#include "platform/controls/CheckBox.h"
#include "platform/controls/PopupMenu.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/RadioButton.h"
#include "platform/controls/TabPanel.h"
#include "platform/controls/TextArea.h"
#include "platform/controls/TextField.h"
#include "platform/controls/UpDownArrows.h"

#include <QColor>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Two calls with identical text give two signals, so a handler on textChange runs on every call
// from code and never depends on the value having changed.
TEST(TextField, SettingTheSameTextStillRaisesTextChange) {
  platform::TextField field;
  QSignalSpy spy(&field, &platform::TextField::textChange);
  field.setValue(QStringLiteral("0.001000"));
  field.setValue(QStringLiteral("0.001000"));
  EXPECT_EQ(spy.count(), 2);
  EXPECT_EQ(field.value(), QStringLiteral("0.001000"));
}

// The key handler sees each key before the field acts on it; returning true consumes the key. Here
// ";" is consumed and never inserted, and Return reaches the handler as "\r". Only the typed "V"
// changes the text, so textChange is raised once.
TEST(TextField, TypingRaisesTextChangeAndAKeyHandlerCanConsumeKeys) {
  platform::TextField field;
  QStringList seen;
  field.setKeyDownHandler([&](const QString& key, QKeyEvent*) {
    seen << key;
    return key == QStringLiteral(";");
  });
  QSignalSpy spy(&field, &platform::TextField::textChange);
  QTest::keyClicks(&field, QStringLiteral("V;"));
  QTest::keyClick(&field, Qt::Key_Return);
  EXPECT_EQ(field.value(), QStringLiteral("V"));
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(seen, (QStringList{"V", ";", "\r"}));
}

TEST(CheckBox, SettingTheSameValueStillRaisesAction) {
  platform::CheckBox box;
  box.setText(QStringLiteral("Enable Output"));
  box.show();
  QSignalSpy spy(&box, &platform::CheckBox::action);
  // All three calls raise action, including the repeated true; setValueQuietly then changes the
  // value without a signal, and the click after it toggles back to true and raises the fourth.
  box.setValue(false);
  box.setValue(true);
  box.setValue(true);
  EXPECT_EQ(spy.count(), 3);
  EXPECT_TRUE(box.value());

  box.setValueQuietly(false);
  EXPECT_EQ(spy.count(), 3);
  EXPECT_FALSE(box.value());

  QTest::mouseClick(&box, Qt::LeftButton);
  EXPECT_EQ(spy.count(), 4);
  EXPECT_TRUE(box.value());
}

TEST(RadioButton, SelectingRaisesActionEvenWhenAlreadySelected) {
  // Both buttons share one parent widget, and the test expects that to make them one exclusive
  // group.
  QWidget group;
  auto* first = new platform::RadioButton(&group);
  auto* second = new platform::RadioButton(&group);
  QSignalSpy firstSpy(first, &platform::RadioButton::action);
  QSignalSpy secondSpy(second, &platform::RadioButton::action);

  first->setValue(true);
  first->setValue(true);
  EXPECT_EQ(firstSpy.count(), 2);

  second->setValue(true);
  EXPECT_TRUE(second->value());
  EXPECT_FALSE(first->value());  // one group: selecting one deselects the others
  EXPECT_EQ(firstSpy.count(), 2);  // deselection raises nothing

  // Clearing the selected button from code raises nothing: secondSpy still holds only the
  // selection made just above.
  second->setValue(false);  // code may clear the selected button of a group
  EXPECT_FALSE(second->value());
  EXPECT_EQ(secondSpy.count(), 1);
}

// Adding rows leaves none chosen (index -1) and raises nothing. Each setListIndex raises change,
// also the repeated one, while removeAllRows and a new addRow raise nothing and leave no row
// chosen.
TEST(PopupMenu, RefillingRaisesNothingAndChoosesNoRow) {
  platform::PopupMenu menu;
  QSignalSpy spy(&menu, &platform::PopupMenu::change);
  menu.addRow(QStringLiteral("/dev/ttyUSB0"));
  menu.addRow(QStringLiteral("/dev/ttyUSB1"));
  EXPECT_EQ(menu.listIndex(), -1);
  menu.setListIndex(1);
  menu.setListIndex(1);
  EXPECT_EQ(spy.count(), 2);
  menu.removeAllRows();
  menu.addRow(QStringLiteral("/dev/ttyS0"));
  EXPECT_EQ(spy.count(), 2);
  EXPECT_EQ(menu.listIndex(), -1);
}

TEST(PopupMenu, AnIndexOutsideTheRowsChoosesNone) {
  platform::PopupMenu menu;
  menu.addRow(QStringLiteral("a"));
  QSignalSpy spy(&menu, &platform::PopupMenu::change);
  // An index past the one row still raises change once, but the menu then reports -1, as when
  // nothing is chosen.
  menu.setListIndex(5);
  EXPECT_EQ(menu.listIndex(), -1);
  EXPECT_EQ(spy.count(), 1);
}

TEST(TabPanel, SettingTheShownTabStillRaisesChange) {
  platform::TabPanel panel({"Port", "Firmware", "Operate"});
  panel.resize(300, 200);
  // The panel is shown so that isVisible on its pages reflects which tab is on screen.
  panel.show();
  QSignalSpy spy(&panel, &platform::TabPanel::change);
  panel.setValue(0);
  EXPECT_EQ(spy.count(), 1);
  panel.setValue(2);
  EXPECT_EQ(panel.value(), 2);
  EXPECT_TRUE(panel.page(2)->isVisible());
  EXPECT_FALSE(panel.page(0)->isVisible());
  EXPECT_EQ(spy.count(), 2);

  // Changing the tab bar directly takes the same path as a click and also raises change, making
  // the count 3.
  panel.tabBar()->setCurrentIndex(1);  // as a user's click does
  EXPECT_EQ(spy.count(), 3);
  EXPECT_EQ(panel.value(), 1);

  panel.setValue(7);  // no such tab: the first one is shown
  EXPECT_EQ(panel.value(), 0);
}

TEST(TextArea, AppendsAtTheEndWhateverIsSelected) {
  platform::TextArea area;
  area.setText(QStringLiteral("one\ntwo"));
  // Selecting positions 0 to 3 covers "one"; the append at the end must leave that selection as it
  // was.
  area.setSelection(0, 3);
  area.appendAtEnd(QStringLiteral("\nthree"));
  EXPECT_EQ(area.text(), QStringLiteral("one\ntwo\nthree"));
  EXPECT_EQ(area.selectedText(), QStringLiteral("one"));

  area.replaceSelection(QStringLiteral("ONE"), QColor(128, 128, 0));
  EXPECT_EQ(area.text(), QStringLiteral("ONE\ntwo\nthree"));
  EXPECT_EQ(area.selectionStart(), 3);
  EXPECT_EQ(area.selectionLength(), 0);
  EXPECT_EQ(area.lineOfPosition(area.textLength()), 2);
  EXPECT_EQ(area.lineOfPosition(0), 0);
}

TEST(TextArea, KeyAndMouseHandlersSeeEventsFirst) {
  platform::TextArea area;
  area.setText(QStringLiteral("log"));
  int rightClicks = 0;
  area.setMouseDownHandler([&](QMouseEvent* event) {
    if (event->button() != Qt::RightButton) {
      return false;
    }
    ++rightClicks;
    return true;
  });
  QString lastKey;
  area.setKeyDownHandler([&](const QString& key, QKeyEvent*) {
    lastKey = key;
    return true;
  });
  // Mouse events of a scrolling text area arrive at its viewport, so the click is sent there. The
  // handler returns true only for the right button.
  QTest::mouseClick(area.viewport(), Qt::RightButton);
  // The handler gets Ctrl+A as the plain key "a" and returns true, so the area's own select-all
  // never runs.
  QTest::keyClick(&area, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(rightClicks, 1);
  EXPECT_EQ(lastKey, QStringLiteral("a"));
  EXPECT_EQ(area.selectionLength(), 0);  // the handler consumed Ctrl+A
}

TEST(PushButton, PushFromCodeRaisesActionLikeAClick) {
  platform::PushButton button;
  QSignalSpy spy(&button, &platform::PushButton::action);
  // One push from code and one real click give two action signals.
  button.push();
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(spy.count(), 2);
}

TEST(UpDownArrows, FireOnPressRepeatWhileHeldAndTakeNoFocus) {
  platform::UpDownArrows arrows;
  // The widget is sized and shown so that each of its two buttons has room on screen to be
  // pressed.
  arrows.resize(13, 23);
  arrows.show();
  QSignalSpy up(&arrows, &platform::UpDownArrows::up);
  QSignalSpy down(&arrows, &platform::UpDownArrows::down);

  QTest::mousePress(arrows.upButton(), Qt::LeftButton);
  EXPECT_EQ(up.count(), 1);  // at the press, before any release
  // And again while held: the first repeat comes 300 ms after the press, or later on a
  // busy machine; the wait ends with it.
  EXPECT_TRUE(QTest::qWaitFor([&up] { return up.count() > 1; }, 20000));
  QTest::mouseRelease(arrows.upButton(), Qt::LeftButton);
  const int afterRelease = up.count();
  QTest::qWait(250);  // more than two repeats' time: none comes once released
  EXPECT_EQ(up.count(), afterRelease);

  // A click is a press followed at once by a release, so down fires once, with no time for a
  // repeat.
  QTest::mouseClick(arrows.downButton(), Qt::LeftButton);
  EXPECT_EQ(down.count(), 1);
  // None of the three widgets takes focus, so pressing an arrow leaves the focus where it was.
  EXPECT_EQ(arrows.focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(arrows.upButton()->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(arrows.downButton()->focusPolicy(), Qt::NoFocus);
}

}  // namespace
