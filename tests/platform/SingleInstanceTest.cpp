#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class NoticeWindow : public platform::SingleInstanceWindow<NoticeWindow, QDialog> {
 public:
  static inline int opened = 0;
  static inline int closed = 0;
  static inline NoticeWindow* seenDuringOpen = nullptr;

 protected:
  void eventOpen() override {
    ++opened;
    // Code running inside the Open event asks for the window again.
    seenDuringOpen = &NoticeWindow::instance();
  }
  void eventClose() override { ++closed; }
};

TEST(SingleInstanceWindow, TheWindowExistsWhileItsOpenEventRuns) {
  NoticeWindow::opened = 0;
  NoticeWindow& first = NoticeWindow::instance();
  EXPECT_EQ(NoticeWindow::opened, 1);
  EXPECT_EQ(NoticeWindow::seenDuringOpen, &first);
  EXPECT_EQ(&NoticeWindow::instance(), &first);
  EXPECT_EQ(NoticeWindow::existing(), &first);
  first.close();
}

TEST(SingleInstanceWindow, ClosingEndsTheInstanceAndTheNextAccessMakesAFreshOne) {
  NoticeWindow::opened = 0;
  NoticeWindow::closed = 0;
  NoticeWindow& first = NoticeWindow::instance();
  first.show();
  first.close();
  EXPECT_EQ(NoticeWindow::closed, 1);
  EXPECT_EQ(NoticeWindow::existing(), nullptr);

  NoticeWindow& second = NoticeWindow::instance();
  EXPECT_EQ(NoticeWindow::opened, 2);
  second.close();
  EXPECT_EQ(NoticeWindow::closed, 2);
}

// A window whose closing ends the program: a handler that let events run (and so a
// quit in) must come back to a live object.
class ProgramWindow : public platform::SingleInstanceWindow<ProgramWindow, QWidget> {
 protected:
  bool deleteWhenClosed() const override { return false; }
};

TEST(SingleInstanceWindow, AWindowThatEndsTheProgramOutlivesItsClosing) {
  QPointer<ProgramWindow> window = &ProgramWindow::instance();
  window->show();
  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(window.isNull());
  EXPECT_EQ(ProgramWindow::existing(), nullptr);
  delete window.data();
}

// The user quits while the window is still starting: it closes inside its own Open
// event. The access that made it still gets that window (it once got a reference to
// nothing), and the next access makes a fresh one.
class QuitDuringOpenWindow : public platform::SingleInstanceWindow<QuitDuringOpenWindow, QWidget> {
 protected:
  void eventOpen() override { close(); }
  bool deleteWhenClosed() const override { return false; }
};

TEST(SingleInstanceWindow, AWindowClosedDuringItsOpenEventIsStillGivenToItsMaker) {
  QuitDuringOpenWindow* made = &QuitDuringOpenWindow::instance();
  EXPECT_EQ(QuitDuringOpenWindow::existing(), nullptr);
  EXPECT_FALSE(made->isVisible());
  QuitDuringOpenWindow* next = &QuitDuringOpenWindow::instance();
  EXPECT_NE(next, made);
  next->close();
  delete made;
  delete next;
}

TEST(SingleInstanceWindow, AModalDialogThatIsAcceptedHasClosed) {
  NoticeWindow::closed = 0;
  NoticeWindow& dialog = NoticeWindow::instance();
  QTimer::singleShot(0, &dialog, &QDialog::accept);
  dialog.exec();
  EXPECT_EQ(NoticeWindow::closed, 1);
  EXPECT_EQ(NoticeWindow::existing(), nullptr);
}

}  // namespace
