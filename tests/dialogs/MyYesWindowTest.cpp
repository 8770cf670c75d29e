// The yes/cancel question window: its answer and the keys that give it.
#include "dialogs/MyYesWindow.h"
#include "platform/controls/PushButton.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `act` on the question window once it stands, from inside its modal show.
void whenShown(std::function<void(MyYesWindow&)> act) {
  auto* timer = new QTimer;
  timer->setInterval(0);
  QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
    MyYesWindow* window = MyYesWindow::existing();
    if (window != nullptr && window->isVisible()) {
      timer->stop();
      timer->deleteLater();
      act(*window);
    }
  });
  timer->start();
}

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

TEST(MyYesWindow, ReturnAnswersNothingAndTheFocusStartsOnCancel) {
  bool answer = false;
  whenShown([](MyYesWindow& window) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 1000));
    EXPECT_TRUE(window.CancelButton()->hasFocus());
    QTest::keyClick(window.CancelButton(), Qt::Key_Return);
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.YesButton()->isDefault() || window.CancelButton()->isDefault());
    window.YesButton()->push();
  });
  EXPECT_TRUE(askYesOrCancel(answer, QStringLiteral("Create it?"), QString()));
  EXPECT_TRUE(answer);
}

TEST(MyYesWindow, HasItsSizeAndCaptions) {
  MyYesWindow& window = MyYesWindow::instance();
  EXPECT_EQ(window.size(), QSize(509, 185));
  EXPECT_EQ(window.YesButton()->text(), QStringLiteral("Yes"));
  EXPECT_EQ(window.CancelButton()->text(), QStringLiteral("Cancel"));
  EXPECT_TRUE(window.LabelText()->font().bold());
  EXPECT_EQ(window.Canvas1()->geometry(), QRect(14, 39, 48, 48));
  EXPECT_EQ(window.Canvas1()->backdrop().cacheKey(), icon48().cacheKey());
  window.close();
}

}  // namespace
