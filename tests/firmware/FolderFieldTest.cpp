// The Firmware tab's folder: keys in the field, the typed-path check with its question,
// "Default" and "Browse".
#include "support/StartupEnvironment.h"

#include "dialogs/MyMsgBoxWin.h"
#include "dialogs/MyYesWindow.h"
#include "platform/FolderChooser.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TabPanel.h"
#include "platform/controls/TextField.h"
#include "support/FakeClock.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Answers the question window whenever it stands, remembering what it asked.
class QuestionAnswerer {
 public:
  explicit QuestionAnswerer(bool yes) {
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, [this, yes] {
      MyYesWindow* window = MyYesWindow::existing();
      if (window != nullptr && window->isVisible()) {
        ++asked;
        question = window->LabelText()->text();
        detail = window->LabelText2()->text();
        (yes ? window->YesButton() : window->CancelButton())->push();
      }
    });
    m_timer.start();
  }
  int asked = 0;
  QString question;
  QString detail;

 private:
  QTimer m_timer;
};

class FakeFolderChooser : public platform::FolderChooser {
 public:
  QString chooseFolder(const QString& title, const QString& actionCaption,
                       const QString& initialFolder) override {
    asked << title << actionCaption << initialFolder;
    return answer;
  }
  QString answer;
  QStringList asked;
};

class FolderField : public ::testing::Test {
 protected:
  FolderField() {
    useFakeSerial1(*window);
    window->mStartup = false;
    Globals.m_FolderPath = env.makeFolder(QStringLiteral("firmware"));
    window->FolderPath()->setValue(Globals.m_FolderPath);
    platform::setFolderChooser(&chooser);
  }
  ~FolderField() override {
    platform::setFolderChooser(nullptr);
    if (MyMsgBoxWin* notice = MyMsgBoxWin::existing()) {
      notice->close();
    }
  }
  // Types a path and leaves the field with Return.
  void enter(const QString& path) {
    window->FolderPath()->setValue(path);
    QTest::keyClick(window->FolderPath(), Qt::Key_Return);
  }
  QString notice() const {
    MyMsgBoxWin* notice = MyMsgBoxWin::existing();
    return notice != nullptr ? notice->MyMsgBoxText().text() : QString();
  }
  QString home(const QString& name) const { return QDir(env.dataFolder()).filePath(name); }

  StartupEnvironment env;
  FakeClock clock;
  ScopedClock useClock{clock};
  FakeFolderChooser chooser;
  WindowHolder<Window1> window;
};

TEST_F(FolderField, ReturnOnTheShownFolderRescansWithoutAQuestion) {
  StartupEnvironment::makeFile(Globals.m_FolderPath + QStringLiteral("rz7_0105.hex"));
  const QString before = Globals.m_FolderPath;
  QuestionAnswerer answerer(true);
  enter(Globals.m_FolderPath);
  EXPECT_EQ(answerer.asked, 0);
  EXPECT_EQ(Globals.m_FolderPath, before);
  EXPECT_EQ(window->hmcuRevision, QStringLiteral("0105"));

  EXPECT_FALSE(window->FolderPath_KeyDown(QStringLiteral("\t")));   // Tab moves on as usual
  EXPECT_TRUE(window->FolderPath_KeyDown(QStringLiteral("\x03")));  // Enter is taken
  EXPECT_FALSE(window->FolderPath_KeyDown(QStringLiteral("a")));
}

TEST_F(FolderField, ReturnHandsTheFocusToTheTabsAndTabAppliesTheFolderToo) {
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 2000));
  window->FolderPath()->setFocus();
  enter(Globals.m_FolderPath);
  EXPECT_TRUE(window->TabPanel1()->hasFocus());

  const QString other = env.makeFolder(QStringLiteral("other"));
  window->FolderPath()->setFocus();
  window->FolderPath()->setValue(other);
  QTest::keyClick(window->FolderPath(), Qt::Key_Tab);
  EXPECT_EQ(Globals.m_FolderPath, other);
  EXPECT_FALSE(window->FolderPath()->hasFocus());  // the Tab moved on
}

TEST_F(FolderField, ATypedExistingFolderIsTakenAsItIs) {
  const QString other = env.makeFolder(QStringLiteral("other"));
  QuestionAnswerer answerer(true);
  enter(other.chopped(1));  // without the trailing "/"
  EXPECT_EQ(answerer.asked, 0);
  EXPECT_EQ(Globals.m_FolderPath, other);
  EXPECT_EQ(window->FolderPath()->text(), other);
}

TEST_F(FolderField, YesMakesEveryMissingLevelOfANewDeeperPath) {
  const QString deep = home(QStringLiteral("new/deeper/still"));
  QuestionAnswerer answerer(true);
  enter(deep);
  EXPECT_EQ(answerer.asked, 1);
  EXPECT_EQ(
      answerer.question,
      QStringLiteral("The folder path entered does not exist\nDo you want to create this folder?"));
  EXPECT_EQ(answerer.detail, deep);
  EXPECT_TRUE(QFileInfo(deep).isDir());
  EXPECT_EQ(Globals.m_FolderPath, deep + u'/');
  EXPECT_EQ(window->FolderPath()->text(), deep + u'/');
  EXPECT_EQ(window->MCUavailableText()->text(), QStringLiteral("Missing"));
}

TEST_F(FolderField, CancelMakesNothingAndPutsTheFolderBack) {
  const QString before = Globals.m_FolderPath;
  QuestionAnswerer answerer(false);
  enter(home(QStringLiteral("new/deeper")));
  EXPECT_EQ(answerer.asked, 1);
  EXPECT_FALSE(QFileInfo::exists(home(QStringLiteral("new"))));
  EXPECT_EQ(Globals.m_FolderPath, before);
  EXPECT_EQ(window->FolderPath()->text(), before);
}

TEST_F(FolderField, APathNamingAFileIsTakenAsAFolderWithoutFirmware) {
  const QString file = Globals.m_FolderPath + QStringLiteral("rz7_0105.hex");
  StartupEnvironment::makeFile(file);
  QuestionAnswerer answerer(true);
  enter(file);
  EXPECT_EQ(answerer.asked, 1);
  EXPECT_EQ(Globals.m_FolderPath, file);
  EXPECT_EQ(window->MCUavailableText()->text(), QStringLiteral("Missing"));
}

TEST_F(FolderField, APathThatCannotBeMadeSaysSoAndChangesNothing) {
  const QString before = Globals.m_FolderPath;
  const QString file = Globals.m_FolderPath + QStringLiteral("notes.txt");
  StartupEnvironment::makeFile(file);
  QuestionAnswerer answerer(true);
  enter(file + QStringLiteral("/inside"));
  EXPECT_EQ(notice(), QStringLiteral("Cannot create folder!\nInvalid Path!"));
  EXPECT_EQ(Globals.m_FolderPath, before);
  EXPECT_EQ(window->FolderPath()->text(), file + QStringLiteral("/inside"));  // as typed
}

TEST_F(FolderField, ARelativePathNamesNoVolume) {
  const QString before = Globals.m_FolderPath;
  QuestionAnswerer answerer(true);
  enter(QStringLiteral("firmware/here"));
  EXPECT_EQ(notice(), QStringLiteral("Volume \"firmware\" does not exist. Cannot create folder.."));
  EXPECT_EQ(Globals.m_FolderPath, before);
  EXPECT_EQ(window->FolderPath()->text(), before);
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("firmware/here")));
}

TEST_F(FolderField, YesToAnEmptyPathPutsTheFolderBack) {
  const QString before = Globals.m_FolderPath;
  QuestionAnswerer answerer(true);
  enter(QString());
  EXPECT_EQ(answerer.asked, 1);
  EXPECT_EQ(Globals.m_FolderPath, before);
  EXPECT_EQ(window->FolderPath()->text(), before);
}

TEST_F(FolderField, DefaultTakesTheDefaultFolderAndChecksTheGenerator) {
  QDir().mkpath(env.defaultFirmwareFolder());
  window->DefaultButton()->push();
  EXPECT_EQ(Globals.m_FolderPath, env.defaultFirmwareFolder());
  EXPECT_EQ(window->FolderPath()->text(), env.defaultFirmwareFolder());
  EXPECT_EQ(window->MCUinstalledText()->text(), QStringLiteral("---"));  // silent generator
  EXPECT_TRUE(window->SendRZ7Button()->isEnabled());
}

TEST_F(FolderField, BrowseTakesTheChosenFolderAndACancelKeepsTheOld) {
  const QString before = Globals.m_FolderPath;
  window->SendRZ7Button()->setEnabled(false);
  window->BrowseButton()->push();  // cancelled
  EXPECT_EQ(chooser.asked, (QStringList{"Select Firmware Folder", "Select", before}));
  EXPECT_EQ(Globals.m_FolderPath, before);
  EXPECT_TRUE(window->SendRZ7Button()->isEnabled());  // the new-revision check still ran

  const QString other = env.makeFolder(QStringLiteral("chosen"));
  StartupEnvironment::makeFile(other + QStringLiteral("rz7_0107.hex"));
  chooser.answer = other.chopped(1);
  window->BrowseButton()->push();
  EXPECT_EQ(Globals.m_FolderPath, other);
  EXPECT_EQ(window->FolderPath()->text(), other);
  EXPECT_EQ(window->MCUavailableText()->text(), QStringLiteral("01.07"));
}

}  // namespace
