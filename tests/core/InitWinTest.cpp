// The splash window: its layout, and that closing it ends it for good.
#include "core/InitWin.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QRect>
#include <QSize>
#include <gtest/gtest.h>

namespace {

TEST(InitWin, StandsVisibleWithItsLabelFromTheFirstAccess) {
  initWin& splash = initWin::instance();
  EXPECT_TRUE(splash.isVisible());
  EXPECT_EQ(splash.windowTitle(), "RZ7 Utility");
  EXPECT_EQ(splash.size(), QSize(249, 64));
  EXPECT_EQ(splash.minimumSize(), splash.maximumSize());
  EXPECT_EQ(splash.StaticText1().text(), "Initializing...");
  EXPECT_EQ(splash.StaticText1().geometry(), QRect(10, 15, 219, 29));
  EXPECT_TRUE(splash.StaticText1().alignment() & Qt::AlignHCenter);
  EXPECT_EQ(&initWin::instance(), &splash);
  splash.close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(initWin::existing(), nullptr);
}

// Start-up closes the splash through its accessor; when the user has closed it
// already, that access makes a new one that is closed at once.
TEST(InitWin, ClosingAnAlreadyClosedSplashLeavesNoneOnScreen) {
  initWin::instance().close();
  initWin::instance().close();
  EXPECT_EQ(initWin::existing(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
