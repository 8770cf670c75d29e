// The yes/cancel question window: its answer and the keys that give it.
#include "dialogs/MyYesWindow.h"
#include "dialogs/ProgramIcon.h"
#include "platform/controls/PushButton.h"
#include "support/WindowFixtures.h"

#include <QGroupBox>
#include <QLabel>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace {

// Runs `act` on the question window once it stands, from inside its modal show.
void whenShown(std::function<void(MyYesWindow&)> act) {
  // The timer has no parent and is created on the heap, so it outlives this function and fires
  // from the event loop of askYesOrCancel's modal show. It deletes itself with deleteLater once it
  // has acted.
  auto* timer = new QTimer;
  // An interval of zero makes it fire on every pass of the event loop until the window exists and
  // is visible.
  timer->setInterval(0);
  QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
    MyYesWindow* window = MyYesWindow::existing();
    if (window != nullptr && window->isVisible()) {
      // The timer is stopped before act runs, so act runs only once even when it spins the event
      // loop itself, as qWaitForWindowActive does.
      timer->stop();
      timer->deleteLater();
      act(*window);
    }
  });
  timer->start();
}

// The same `answer` is passed to all four calls, which try Yes, Cancel, Escape and the close box
// in turn. It starts as true so that a false result shows the window set it.
TEST(MyYesWindow, YesAnswersTrueAndEveryOtherWayFalse) {
  bool answer = true;
  whenShown([](MyYesWindow& window) {
    EXPECT_EQ(window.LabelText()->text(), QStringLiteral("Create it?"));
    EXPECT_EQ(window.LabelText2()->text(), QStringLiteral("/some/folder"));
    window.YesButton()->push();
  });
  EXPECT_TRUE(askYesOrCancel(answer, QStringLiteral("Create it?"), QStringLiteral("/some/folder")));
  EXPECT_EQ(MyYesWindow::existing(), nullptr);

  // A new window starts from False again, whatever the last answer was.
  whenShown([&answer](MyYesWindow& window) {
    EXPECT_FALSE(answer);
    window.CancelButton()->push();
  });
  EXPECT_FALSE(askYesOrCancel(answer, QStringLiteral("Create it?"), QString()));

  whenShown([](MyYesWindow& window) { QTest::keyClick(&window, Qt::Key_Escape); });
  EXPECT_FALSE(askYesOrCancel(answer, QStringLiteral("Create it?"), QString()));

  whenShown([](MyYesWindow& window) { window.close(); });
  EXPECT_FALSE(askYesOrCancel(answer, QStringLiteral("Create it?"), QString()));
}

// A long path keeps its end in view: the folder it names is what the user must check.
TEST(MyYesWindow, ALongPathIsShortenedInItsMiddleToTheLabelsLines) {
  // The four long folder names and the 120 x's make the path too long for the label; the known
  // start and end must both survive the shortening.
  const QString start = QStringLiteral("/home/user/");
  const QString end = QStringLiteral("/final_folder_END/");
  const QString path = start +
                       QStringLiteral("a_very_long_folder_name_for_the_question_window/").repeated(4) +
                       QStringLiteral("x").repeated(120) + end;
  const QString shortPath = QStringLiteral("/some/folder/");
  struct Shown {
    QString text;
    QString toolTip;
    int neededHeight = 0;
    int labelHeight = 0;
  };
  // Each call opens the window for one detail and records the label's text, its tooltip, the
  // height its text needs at its width and the height it has. It then presses Cancel.
  auto ask = [](const QString& detail) {
    Shown shown;
    whenShown([&shown](MyYesWindow& window) {
      QLabel* label = window.LabelText2();
      shown = {label->text(), label->toolTip(), label->heightForWidth(label->width()),
               label->height()};
      window.CancelButton()->push();
    });
    bool answer = false;
    askYesOrCancel(answer, QStringLiteral("Create it?"), detail);
    return shown;
  };

  const Shown long_ = ask(path);
  EXPECT_TRUE(long_.text.startsWith(start)) << long_.text.toStdString();
  EXPECT_TRUE(long_.text.endsWith(end)) << long_.text.toStdString();
  EXPECT_TRUE(long_.text.contains(QStringLiteral("…")));
  // heightForWidth at the label's own width is the height its shortened text needs. A value no
  // larger than the label's height means no line is cut off.
  EXPECT_LE(long_.neededHeight, long_.labelHeight);
  EXPECT_EQ(long_.toolTip, path);

  const Shown short_ = ask(shortPath);
  EXPECT_EQ(short_.text, shortPath);
  EXPECT_EQ(short_.toolTip, shortPath);
}

TEST(MyYesWindow, ReturnAnswersNothingAndTheFocusStartsOnCancel) {
  bool answer = false;
  whenShown([](MyYesWindow& window) {
    window.activateWindow();
    // The window must be active before the focus check; the 20000 ms limit leaves room for a slow
    // window system.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 20000));
    EXPECT_TRUE(window.CancelButton()->hasFocus());
    // Return on the focused Cancel button and on the window must neither answer nor close it, and
    // neither button may be a default button.
    QTest::keyClick(window.CancelButton(), Qt::Key_Return);
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.YesButton()->isDefault() || window.CancelButton()->isDefault());
    window.YesButton()->push();
  });
  EXPECT_TRUE(askYesOrCancel(answer, QStringLiteral("Create it?"), QString()));
  EXPECT_TRUE(answer);
}

// Where a control stands in the window, whatever widget holds it.
QRect inWindow(const QWidget& window, const QWidget& control) {
  // mapTo goes through every parent between the control and the window, here the group box, so the
  // result is in the window's coordinates.
  return QRect(control.mapTo(&window, QPoint(0, 0)), control.size());
}

// Every place counts from the window's content area, the three controls inside the group
// box too; the box holds them whole, so the detail line's third line is not cut off.
TEST(MyYesWindow, StandsAsItsLayoutSaysWithTheInnerControlsInTheGroupBox) {
  MyYesWindow& window = MyYesWindow::instance();
  EXPECT_EQ(window.size(), QSize(509, 185));
  EXPECT_EQ(window.YesButton()->text(), QStringLiteral("Yes"));
  EXPECT_EQ(window.CancelButton()->text(), QStringLiteral("Cancel"));
  EXPECT_TRUE(window.LabelText()->font().bold());
  // Equal cache keys mean the canvas's backdrop is the same pixmap data as icon48.
  EXPECT_EQ(window.Canvas1()->backdrop().cacheKey(), icon48().cacheKey());

  const QRect box = inWindow(window, *window.GroupBox1());
  EXPECT_EQ(box, QRect(7, 24, 495, 121));
  const struct {
    const QWidget* control;
    QRect place;
  } inner[] = {
      {window.LabelText(), QRect(80, 39, 410, 48)},
      {window.LabelText2(), QRect(80, 89, 410, 48)},
      {window.Canvas1(), QRect(14, 39, 48, 48)},
  };
  // Each inner control must be a child of the group box, stand at its place in window coordinates
  // and lie wholly inside the box's rectangle.
  for (const auto& [control, place] : inner) {
    const std::string name = control->objectName().toStdString();
    EXPECT_EQ(control->parentWidget(), window.GroupBox1()) << name;
    EXPECT_EQ(inWindow(window, *control), place) << name;
    EXPECT_TRUE(box.contains(place)) << name;
  }
  EXPECT_EQ(inWindow(window, *window.YesButton()), QRect(318, 157, 80, 20));
  EXPECT_EQ(inWindow(window, *window.CancelButton()), QRect(410, 157, 80, 20));
  // Closed so that the next test does not find this window through instance().
  window.close();
}

// "Yes" and "Cancel" keep their distance to the left and bottom edges; the rest stays.
TEST(MyYesWindow, TheButtonsFollowTheBottomEdgeWhenTheWindowIsResized) {
  MyYesWindow& window = MyYesWindow::instance();
  window.show();
  for (const QSize size : {QSize(700, 300), QSize(400, 150), QSize(509, 185)}) {
    window.resize(size);
    // down is how far the bottom edge moved from the 185 design height. For 700x300 it is 115, so
    // the buttons move from y 157 to 272. For 400x150 it is -35, giving 122. The last size
    // restores the design, giving 0.
    const int down = size.height() - 185;
    const std::string what = std::to_string(size.width()) + "x" + std::to_string(size.height());
    EXPECT_EQ(inWindow(window, *window.YesButton()), QRect(318, 157 + down, 80, 20)) << what;
    EXPECT_EQ(inWindow(window, *window.CancelButton()), QRect(410, 157 + down, 80, 20)) << what;
    EXPECT_EQ(inWindow(window, *window.GroupBox1()), QRect(7, 24, 495, 121)) << what;
    EXPECT_EQ(inWindow(window, *window.LabelText2()), QRect(80, 89, 410, 48)) << what;
  }
  window.close();
}

}  // namespace
