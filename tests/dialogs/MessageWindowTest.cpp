// The new-firmware notice: its face, its two buttons and the keys that close it.
#include "dialogs/MessageWindow.h"

#include "core/Globals.h"
#include "platform/controls/PushButton.h"
#include "support/FakeServices.h"
#include "support/FreshGlobals.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test gets fresh globals, a temporary folder as the program's folder and the notice already
// shown. Members are built in declaration order, so the fakes exist before the notice is shown and
// are still in place when the destructor body closes it.
class NewFirmwareNotice : public ::testing::Test {
 protected:
  NewFirmwareNotice() {
    // The trailing slash matters: addReleaseNotes and the expected paths add the file name
    // straight to m_FolderPath.
    Globals.m_FolderPath = folder.path() + u'/';
    // A QPointer becomes null once the window it points to is deleted, so the destructor does not
    // touch a window a test has already destroyed.
    notice = &MessageWindow::instance();
    notice->show();
  }
  ~NewFirmwareNotice() override {
    if (!notice.isNull()) {
      notice->close();
    }
  }
  // Creates an empty rz7fwnotes.rtf; only its existence counts. A failing ASSERT here ends this
  // helper, not the test.
  void addReleaseNotes() const {
    QFile file(Globals.m_FolderPath + QStringLiteral("rz7fwnotes.rtf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // Gone or going: closing ends the instance.
  bool closed() const { return MessageWindow::existing() == nullptr; }

  FreshGlobals fresh;
  QTemporaryDir folder;
  FakeNotifier notifier;
  // Declared after notifier, so it is built after the fake it refers to and destroyed before it;
  // the same order holds for useDesktop and desktop.
  ScopedNotifier useNotifier{notifier};
  FakeDesktop desktop;
  ScopedDesktop useDesktop{desktop};
  QPointer<MessageWindow> notice;
};

TEST_F(NewFirmwareNotice, SaysThatNewFirmwareIsAvailable) {
  EXPECT_EQ(notice->windowTitle(), QStringLiteral("RZ7 New Firmware"));
  EXPECT_EQ(notice->size(), QSize(333, 120));
  // Equal minimum and maximum sizes mean the user cannot resize the window.
  EXPECT_EQ(notice->minimumSize(), notice->maximumSize());  // not resizable
  EXPECT_EQ(notice->StaticText1()->text(), QStringLiteral("New firmware is available for your RZ7."));
  EXPECT_EQ(notice->PushButton1()->text(), QStringLiteral("View Release Notes"));
  EXPECT_EQ(notice->PushButton2()->text(), QStringLiteral("Close"));
  EXPECT_EQ(notice->PushButton2()->geometry(), QRect(244, 86, 69, 20));
}

// QStringList(2, path) is two equal entries, so each click must open the same file once.
TEST_F(NewFirmwareNotice, ViewReleaseNotesOpensThemEachTimeAndTheNoticeStays) {
  addReleaseNotes();
  notice->PushButton1()->click();
  notice->PushButton1()->click();
  EXPECT_EQ(desktop.openedFiles, QStringList(2, Globals.m_FolderPath + "rz7fwnotes.rtf"));
  EXPECT_FALSE(closed());
}

// No file is written, so the click reports the missing notes through the notifier and opens
// nothing.
TEST_F(NewFirmwareNotice, MissingReleaseNotesAreReportedAndTheNoticeStays) {
  notice->PushButton1()->click();
  EXPECT_EQ(notifier.messages, QStringList{"ERROR: File not found! (rz7fwnotes.rtf)"});
  EXPECT_TRUE(desktop.openedFiles.isEmpty());
  EXPECT_FALSE(closed());
}

// The notes exist here, so any open that Return or Enter caused would be recorded in openedFiles.
TEST_F(NewFirmwareNotice, ReturnPressesNeitherButton) {
  addReleaseNotes();
  notice->PushButton1()->setFocus();
  QTest::keyClick(notice->PushButton1(), Qt::Key_Return);
  QTest::keyClick(notice.data(), Qt::Key_Return);
  QTest::keyClick(notice.data(), Qt::Key_Enter);
  EXPECT_TRUE(desktop.openedFiles.isEmpty());
  EXPECT_FALSE(closed());
}

// Each closing way gets its own instance, because closing ends the previous one.
TEST_F(NewFirmwareNotice, EscapeCloseAndTheCloseBoxEachCloseIt) {
  QTest::keyClick(notice.data(), Qt::Key_Escape);
  EXPECT_TRUE(closed());

  notice = &MessageWindow::instance();
  notice->show();
  notice->PushButton2()->click();
  EXPECT_TRUE(closed());

  notice = &MessageWindow::instance();
  notice->show();
  notice->close();
  EXPECT_TRUE(closed());
}

// The first notice is closed so that instance() gives a new window for exec(). The zero-delay
// timer fires inside exec's event loop and clicks Close, so exec returns Rejected.
TEST_F(NewFirmwareNotice, AModalShowReturnsWhenTheNoticeCloses) {
  notice->close();
  MessageWindow& modal = MessageWindow::instance();
  QTimer::singleShot(0, [&modal] { modal.PushButton2()->click(); });
  EXPECT_EQ(modal.exec(), QDialog::Rejected);
  EXPECT_TRUE(closed());
}

}  // namespace
