// The licence agreement asked at the first start, the licence viewer and the About
// window that opens it.
#include "core/Globals.h"
#include "dialogs/AboutWindow.h"
#include "dialogs/LicenceAtFirstStart.h"
#include "dialogs/LicenseAgreement.h"
#include "dialogs/LicenseView.h"
#include "dialogs/ProgramIcon.h"
#include "mainwindow/Window1.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TextArea.h"
#include "support/FakeServices.h"
#include "support/FreshGlobals.h"
#include "support/WindowFixtures.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QSignalSpy>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Bounds a wait for the dialog to close itself: far more than its 250 ms close delay on
// a busy machine; the wait ends as soon as it has closed.
constexpr int kCloseWaitMs = 20000;

// A minimal RTF document that the dialogs show as "Licence\nYou may use it.\n" in their text area.
const QByteArray kLicence =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\qc{\\b Licence\\par}\\pard You may use it.\\par}";

// A help folder of the test's own, with or without the licence, as Globals' help folder.
class LicenceFixture : public ::testing::Test {
 protected:
  // Points the global help folder at this test's temporary folder. Without the licence the folder
  // stays empty, so every read of the licence fails.
  void useHelpFolder(bool withLicence) {
    Globals.appHelpFolder = m_help.path();
    if (withLicence) {
      QFile file(m_help.filePath("RZ7UtilityLicense.rtf"));
      // ASSERT_TRUE in a void helper returns only from the helper; the test goes on, and its own
      // expectations then fail.
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      // The file is flushed and closed when QFile leaves scope at the end of this block, before
      // any dialog reads it.
      file.write(kLicence);
    }
  }
  void TearDown() override {
    // Closes any licence, viewer or About window a test left open, so that instance() and
    // existing() in the next test start with none.
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (qobject_cast<LicenseAgreement*>(window) || qobject_cast<LicenseView*>(window) ||
          qobject_cast<AboutWindow*>(window)) {
        window->close();
      }
    }
    // No event loop runs between tests, so deletions queued with deleteLater are carried out here,
    // before the fixture's globals and folder go away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Members are built in declaration order and destroyed in reverse. useNotifier holds notifier,
  // so it comes after it and is destroyed before it. The tests read alerts from notifier.messages.
  FreshGlobals globals;
  FakeNotifier notifier;
  ScopedNotifier useNotifier{notifier};
  // Removed with its files when the fixture is destroyed, after TearDown has closed every window
  // that might read from it.
  QTemporaryDir m_help;
};

using LicenceAgreementDialog = LicenceFixture;

// Neither button is the default, so Return answers nothing (checked further down). The cursor
// starts at position 0 so the reader begins at the top, and the close timer is idle until an
// answer is given.
TEST_F(LicenceAgreementDialog, ShowsTheAgreementWithItsQuestion) {
  useHelpFolder(true);
  LicenseAgreement& dialog = LicenseAgreement::instance();
  EXPECT_EQ(dialog.windowTitle(), "Software License Agreement");
  EXPECT_EQ(dialog.size(), QSize(765, 503));
  EXPECT_TRUE(dialog.isModal());
  EXPECT_FALSE(dialog.kill);
  EXPECT_EQ(dialog.TextArea1()->text(), "Licence\nYou may use it.\n");
  EXPECT_TRUE(dialog.TextArea1()->isReadOnly());
  EXPECT_EQ(dialog.TextArea1()->textCursor().position(), 0);  // read from the top
  EXPECT_EQ(dialog.StaticText1()->text(),
            "Please read the following License Agreement.  Scroll down to see the rest of the "
            "agreement.");
  EXPECT_EQ(dialog.PushButton1()->text(), "Yes");
  EXPECT_EQ(dialog.PushButton2()->text(), "No");
  EXPECT_FALSE(dialog.PushButton1()->isDefault());
  EXPECT_FALSE(dialog.PushButton2()->isDefault());
  EXPECT_TRUE(dialog.PushButton1()->isEnabled());
  EXPECT_FALSE(dialog.Timer1()->isActive());
}

// The bool passed to answerInto is set at the click, while the dialog stays visible and its 250 ms
// timer runs.
TEST_F(LicenceAgreementDialog, YesCountsAtOnceAndTheDialogClosesShortlyAfter) {
  useHelpFolder(true);
  bool agree = false;
  LicenseAgreement& dialog = LicenseAgreement::instance();
  dialog.answerInto(agree);
  dialog.show();

  QTest::mouseClick(dialog.PushButton1(), Qt::LeftButton);

  EXPECT_TRUE(agree);
  EXPECT_TRUE(dialog.Timer1()->isActive());
  EXPECT_EQ(dialog.Timer1()->interval(), 250);
  EXPECT_TRUE(dialog.isVisible());
  // The spy is attached after the click but before the timer can fire, so it still records the
  // timeout.
  QSignalSpy closing(dialog.Timer1(), &QTimer::timeout);
  // qWaitFor turns the event loop until the dialog is gone, giving up after kCloseWaitMs.
  EXPECT_TRUE(QTest::qWaitFor([] { return LicenseAgreement::existing() == nullptr; },
                              kCloseWaitMs));
  EXPECT_EQ(closing.count(), 1);  // the timer closed it, nothing else
}

// After the first answer both buttons are disabled, and a later push() leaves the answer as it
// was, in both orders.
TEST_F(LicenceAgreementDialog, TheFirstAnswerCountsAndALaterOneChangesNothing) {
  useHelpFolder(true);
  bool agree = false;
  LicenseAgreement& dialog = LicenseAgreement::instance();
  dialog.answerInto(agree);
  dialog.show();

  dialog.PushButton1()->push();  // Yes
  EXPECT_FALSE(dialog.PushButton1()->isEnabled());
  EXPECT_FALSE(dialog.PushButton2()->isEnabled());
  dialog.PushButton2()->push();  // No, within the moment before it closes
  EXPECT_TRUE(agree);

  // Closing the dialog and flushing its deferred deletion makes the next instance() build a fresh
  // dialog with fresh state.
  LicenseAgreement::existing()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // A "No" first, then a "Yes": still declined.
  bool second = false;
  LicenseAgreement& again = LicenseAgreement::instance();
  again.answerInto(second);
  again.PushButton2()->push();
  again.PushButton1()->push();
  EXPECT_FALSE(second);
}

// Escape neither closes nor declines, and Return neither closes nor accepts: the same dialog still
// exists and is visible, the timer is idle and the answer is unset.
TEST_F(LicenceAgreementDialog, EscapeAndReturnAnswerNothing) {
  useHelpFolder(true);
  bool agree = false;
  LicenseAgreement& dialog = LicenseAgreement::instance();
  dialog.answerInto(agree);
  dialog.show();
  QTest::keyClick(&dialog, Qt::Key_Escape);
  QTest::keyClick(&dialog, Qt::Key_Return);
  EXPECT_EQ(LicenseAgreement::existing(), &dialog);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.Timer1()->isActive());
  EXPECT_FALSE(agree);
}

// The window is 100 pixels wider and taller than its 765×503 start. The text area takes the
// growth, the buttons keep their position, and the second static text moves with the bottom edge.
TEST_F(LicenceAgreementDialog, TheTextGrowsWithTheWindowTheButtonsStayAndTheQuestionFollowsTheBottom) {
  useHelpFolder(true);
  LicenseAgreement& dialog = LicenseAgreement::instance();
  dialog.show();
  dialog.resize(865, 603);
  EXPECT_EQ(dialog.TextArea1()->geometry(), QRect(15, 35, 835, 485));
  EXPECT_EQ(dialog.PushButton1()->geometry(), QRect(558, 466, 80, 20));
  EXPECT_EQ(dialog.StaticText2()->geometry(), QRect(42, 532, 680, 40));
}

// Without a licence the dialog sets kill, disables both answers and starts its timer on its own.
TEST_F(LicenceAgreementDialog, AnUnreadableAgreementDisablesTheAnswersAndTheAskerAlerts) {
  useHelpFolder(false);
  WindowHolder<Window1> window;

  // A zero-delay timer runs the lambda the next time events are processed, here while
  // askForLicence waits, when the dialog exists. ASSERT_NE inside the lambda returns only from the
  // lambda.
  QTimer::singleShot(0, [] {
    LicenseAgreement* dialog = LicenseAgreement::existing();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->kill);
    EXPECT_FALSE(dialog->PushButton1()->isEnabled());
    EXPECT_FALSE(dialog->PushButton2()->isEnabled());
    EXPECT_TRUE(dialog->TextArea1()->text().isEmpty());
    EXPECT_TRUE(dialog->Timer1()->isActive());
    dialog->PushButton1()->push();  // nothing to accept
  });
  // The answer comes back as Unreadable rather than a plain decline, the window's m_Agree stays
  // false, and the user gets one alert that names the missing file and where the help folder must
  // be.
  const LicenceAnswer answer = askForLicence(*window);

  EXPECT_EQ(answer, LicenceAnswer::Unreadable);
  EXPECT_FALSE(window->m_Agree);
  EXPECT_EQ(notifier.messages,
            QStringList({"ERROR: File not found! (RZ7UtilityLicense.rtf)\n"
                         "The HELP folder must be in the same\n"
                         "location as the RZ7 Utility app."}));
}

using LicenceViewer = LicenceFixture;

// The second press reuses the open viewer. Opened from About, the title names the program; opened
// on its own, it has a different title, as tested below.
TEST_F(LicenceViewer, AboutOpensOneViewerTitledForTheProgramHoweverOftenItIsPressed) {
  useHelpFolder(true);
  AboutWindow& about = AboutWindow::instance();
  about.show();

  about.PushButton1()->push();
  LicenseView* viewer = LicenseView::existing();
  ASSERT_NE(viewer, nullptr);
  about.PushButton1()->push();

  EXPECT_EQ(LicenseView::existing(), viewer);
  EXPECT_EQ(Globals.fileToDisplay, "RZ7UtilityLicense.rtf");
  EXPECT_EQ(viewer->windowTitle(), "RZ7 Utility License Agreement");
  EXPECT_TRUE(viewer->isVisible());
  // Not modal, so About stays usable while the viewer is open.
  EXPECT_FALSE(viewer->isModal());
  EXPECT_EQ(viewer->TextArea1()->text(), "Licence\nYou may use it.\n");
  EXPECT_TRUE(about.isVisible());
  EXPECT_TRUE(notifier.messages.isEmpty());

  // Escape closes the viewer; the About window stays.
  QTest::keyClick(viewer, Qt::Key_Escape);
  EXPECT_EQ(LicenseView::existing(), nullptr);
  EXPECT_TRUE(about.isVisible());
}

// The alert is only the first line of the one given at the first start, and no half-built viewer
// is left behind.
TEST_F(LicenceViewer, AMissingFileIsToldAndNoViewerStaysWhileAboutStaysUsable) {
  useHelpFolder(false);
  AboutWindow& about = AboutWindow::instance();
  about.show();

  about.PushButton1()->push();

  EXPECT_EQ(notifier.messages, QStringList({"ERROR: File not found! (RZ7UtilityLicense.rtf)"}));
  EXPECT_EQ(LicenseView::existing(), nullptr);
  EXPECT_TRUE(about.isVisible());
  EXPECT_TRUE(about.isEnabled());
}

// instance() reads the file named in Globals.fileToDisplay; loaded() reports that it was read.
// Close removes the viewer at once.
TEST_F(LicenceViewer, OpensTitledByItselfOnTheNamedDocument) {
  useHelpFolder(true);
  Globals.fileToDisplay = "RZ7UtilityLicense.rtf";
  LicenseView& viewer = LicenseView::instance();
  EXPECT_EQ(viewer.windowTitle(), "RZ7 License Agreement");
  EXPECT_TRUE(viewer.loaded());
  EXPECT_EQ(viewer.PushButton1()->text(), "Close");
  viewer.PushButton1()->push();
  EXPECT_EQ(LicenseView::existing(), nullptr);
}

using About = LicenceFixture;

// No help folder is set here; nothing in About reads the licence until its button is pressed.
TEST_F(About, ShowsTheProgramItsRevisionAndTheIcon) {
  AboutWindow& about = AboutWindow::instance();
  EXPECT_EQ(about.windowTitle(), "About");
  EXPECT_EQ(about.size(), QSize(398, 213));
  EXPECT_EQ(about.StaticText1()->text(), "Quillmet RZ7 Utility");
  // The revision comes from the build's version macro, so the test follows any version change.
  EXPECT_EQ(about.StaticText2()->text(), "Revision " RZ7_VERSION_TEXT);
  EXPECT_FALSE(about.StaticText4()->text().isEmpty());
  EXPECT_FALSE(about.StaticText3()->text().isEmpty());
  EXPECT_FALSE(about.StaticText5()->text().isEmpty());
  EXPECT_FALSE(about.StaticText6()->text().isEmpty());
  // The canvas sits inside the group box. Its geometry translated by the box's position gives
  // window coordinates.
  EXPECT_EQ(about.Canvas1()->parentWidget(), about.GroupBox1());
  EXPECT_EQ(about.Canvas1()->geometry().translated(about.GroupBox1()->pos()),
            QRect(37, 34, 51, 51));
  // An address comparison: the canvas draws the very icon object that icon48() returns.
  EXPECT_EQ(&about.Canvas1()->backdrop(), &icon48());
  // Being the default button is what makes Return close the window, as the next test shows.
  EXPECT_TRUE(about.PushButton2()->isDefault());
  EXPECT_EQ(about.PushButton1()->text(), "View License Agreement");
}

// This is the reverse of the licence dialog, where neither key acts.
TEST_F(About, ReturnClosesItAndEscapeDoesNot) {
  AboutWindow& about = AboutWindow::instance();
  about.show();
  QTest::keyClick(&about, Qt::Key_Escape);
  EXPECT_EQ(AboutWindow::existing(), &about);
  QTest::keyClick(&about, Qt::Key_Return);
  EXPECT_EQ(AboutWindow::existing(), nullptr);
}

TEST_F(About, AClickOnTheWindowItselfClosesIt) {
  AboutWindow& about = AboutWindow::instance();
  about.show();
  // A point inside the 398×213 window; the window closes on a click on itself.
  QTest::mouseClick(&about, Qt::LeftButton, Qt::NoModifier, QPoint(200, 205));
  EXPECT_EQ(AboutWindow::existing(), nullptr);
}

TEST_F(About, ShowingItAgainKeepsTheOneWindow) {
  // showAboutWindow reuses the existing window instead of opening a second one, and shows it
  // without making it modal.
  showAboutWindow();
  AboutWindow* first = AboutWindow::existing();
  showAboutWindow();
  EXPECT_EQ(AboutWindow::existing(), first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_FALSE(first->isModal());
}

}  // namespace
