// The notice window: its layout, that it never blocks, and that there is only ever one.
#include "dialogs/MyMsgBoxWin.h"
#include "platform/controls/PushButton.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QRect>
#include <QSize>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A test may leave the notice open; TearDown closes it.
class Notice : public ::testing::Test {
 protected:
  void TearDown() override {
    if (MyMsgBoxWin* open = MyMsgBoxWin::existing()) {
      open->close();
    }
    // Running the posted DeferredDelete events destroys a closed window now, before the next test
    // asks for the instance.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST_F(Notice, HasTheNoticeLayout) {
  showNotice("Port opened.");
  MyMsgBoxWin& notice = MyMsgBoxWin::instance();
  EXPECT_EQ(notice.size(), QSize(382, 137));
  EXPECT_TRUE(notice.windowTitle().isEmpty());
  EXPECT_EQ(notice.Canvas1().geometry(), QRect(20, 41, 48, 48));
  EXPECT_EQ(notice.MyMsgBoxText().geometry(), QRect(88, 41, 266, 76));
  EXPECT_TRUE(notice.MyMsgBoxText().font().bold());
  EXPECT_TRUE(notice.MyMsgBoxText().wordWrap());
  EXPECT_EQ(notice.PushButton1().text(), "OK");
  EXPECT_EQ(notice.PushButton1().geometry(), QRect(274, 105, 80, 20));
  EXPECT_FALSE(notice.PushButton1().isDefault());
}

// The second showNotice must reuse the open window and only replace its text.
TEST_F(Notice, ShowsWithoutBlockingAndASecondNoticeReusesTheWindow) {
  showNotice("first");
  MyMsgBoxWin* first = MyMsgBoxWin::existing();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_FALSE(first->isModal());

  showNotice("second");
  EXPECT_EQ(MyMsgBoxWin::existing(), first);
  EXPECT_EQ(first->MyMsgBoxText().text(), "second");
}

// The posted deletions are run between the two halves, so the second notice is not built while the
// first, closed window still waits to be deleted.
TEST_F(Notice, OkAndEscapeBothCloseIt) {
  showNotice("one");
  MyMsgBoxWin::instance().PushButton1().push();
  EXPECT_EQ(MyMsgBoxWin::existing(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  showNotice("two");
  QTest::keyClick(&MyMsgBoxWin::instance(), Qt::Key_Escape);
  EXPECT_EQ(MyMsgBoxWin::existing(), nullptr);
}

}  // namespace
