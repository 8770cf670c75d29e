// The program icon: its picture with the mask applied, read once and shared by every
// window that shows it.
#include "dialogs/AboutWindow.h"
#include "dialogs/MyMsgBoxWin.h"
#include "dialogs/ProgramIcon.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <gtest/gtest.h>

namespace {

TEST(ProgramIcon, IsTheFortyEightPixelPictureWithTheMaskAsItsTransparency) {
  const QPixmap& icon = icon48();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.size(), QSize(48, 48));
  EXPECT_EQ(icon48mask().size(), QSize(48, 48));

  const QImage picture = icon.toImage();
  const QImage mask = icon48mask().toImage().convertToFormat(QImage::Format_Grayscale8);
  EXPECT_TRUE(picture.hasAlphaChannel());
  EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);      // white in the mask: transparent
  EXPECT_EQ(qAlpha(picture.pixel(24, 24)), 255);  // black in the mask: opaque
  for (int y = 0; y < 48; y += 7) {
    for (int x = 0; x < 48; x += 5) {
      EXPECT_EQ(qAlpha(picture.pixel(x, y)), 255 - qGray(mask.pixel(x, y))) << x << "," << y;
    }
  }
}

TEST(ProgramIcon, EveryCallAndEveryCanvasHasTheSamePicture) {
  const QPixmap* first = &icon48();
  EXPECT_EQ(&icon48(), first);
  EXPECT_EQ(&icon48mask(), &icon48mask());

  AboutWindow& about = AboutWindow::instance();
  showNotice(QStringLiteral("notice"));
  EXPECT_EQ(&about.Canvas1()->backdrop(), first);
  EXPECT_EQ(&MyMsgBoxWin::instance().Canvas1().backdrop(), first);
  EXPECT_EQ(MyMsgBoxWin::instance().Canvas1().focusPolicy(), Qt::NoFocus);
  about.close();
  MyMsgBoxWin::instance().close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
