// The Firmware tab's folder: keys in the field, the typed-path check with its question,
// "Default" and "Browse".
#include "support/StartupEnvironment.h"

#include "core/Globals.h"
#include "dialogs/MyMsgBoxWin.h"
#include "dialogs/MyYesWindow.h"
#include "mainwindow/Window1.h"
#include "platform/FolderChooser.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TabPanel.h"
#include "platform/controls/TextArea.h"
#include "platform/controls/TextField.h"
#include "support/FakeClock.h"
#include "support/FakeServices.h"
#include "support/WindowFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <ostream>

#include <sys/stat.h>

namespace {

// Answers the question window whenever it stands, remembering what it asked.
class QuestionAnswerer {
 public:
  // A zero-interval timer fires on each turn of the event loop, so the question is answered once
  // it shows, while enter() still waits on it. The timer keeps answering for the object's whole
  // life.
  explicit QuestionAnswerer(bool yes) {
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, [this, yes] {
      MyYesWindow* window = MyYesWindow::existing();
      // The window may exist but be hidden; only a visible one counts as asked.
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

// Notes the activity log as it stands each time the notice window appears.
class NoticeWatch : public QObject {
 public:
  explicit NoticeWatch(Window1& window) : m_window(window) {
    // Filters events for every object in the application, so each Show of a notice window is seen.
    QCoreApplication::instance()->installEventFilter(this);
  }
  QStringList logWhenShown;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returning false lets the event go on to the window. The list is replaced at each notice, so
    // it holds the log as it stood at the last one.
    if (event->type() == QEvent::Show && qobject_cast<MyMsgBoxWin*>(watched) != nullptr) {
      logWhenShown = logLines(m_window.StatusField()->text());
    }
    return false;
  }

 private:
  Window1& m_window;
};

// Records each call's title, caption and start folder in order, and returns answer. answer stays
// empty unless a test sets it, and the tests treat the empty answer as a cancel.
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
  // Each test starts from a freshly made firmware folder shown in the field, with the fake serial
  // line, mStartup off and the fake chooser installed; all members are built before this body
  // runs.
  FolderField() {
    useFakeSerial1(*window);
    window->mStartup = false;
    Globals.m_FolderPath = env.makeFolder(QStringLiteral("firmware"));
    window->FolderPath()->setValue(Globals.m_FolderPath);
    platform::setFolderChooser(&chooser);
  }
  // The chooser is uninstalled before the members are destroyed, and a notice still open is closed
  // so it cannot outlive the test.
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
  // A path inside the environment's data folder, for folders a test expects the program to make.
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
  // Return on the folder already in use asks nothing and rescans it, picking up the revision from
  // rz7_0105.hex.
  enter(Globals.m_FolderPath);
  EXPECT_EQ(answerer.asked, 0);
  EXPECT_EQ(Globals.m_FolderPath, before);
  EXPECT_EQ(window->hmcuRevision, QStringLiteral("0105"));

  // Only Enter is taken by the handler; other keys return false and keep their usual handling.
  EXPECT_FALSE(window->FolderPath_KeyDown(QStringLiteral("\t")));   // Tab moves on as usual
  EXPECT_TRUE(window->FolderPath_KeyDown(QStringLiteral("\x03")));  // Enter is taken
  EXPECT_FALSE(window->FolderPath_KeyDown(QStringLiteral("a")));
}

TEST_F(FolderField, ReturnHandsTheFocusToTheTabsAndTabAppliesTheFolderToo) {
  // Focus only moves inside an active window, so the test waits up to two seconds for it.
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 2000));
  window->FolderPath()->setFocus();
  enter(Globals.m_FolderPath);
  EXPECT_TRUE(window->TabPanel1()->hasFocus());

  const QString other = env.makeFolder(QStringLiteral("other"));
  window->FolderPath()->setFocus();
  window->FolderPath()->setValue(other);
  // Leaving the field with Tab applies the typed folder just as Return does.
  QTest::keyClick(window->FolderPath(), Qt::Key_Tab);
  EXPECT_EQ(Globals.m_FolderPath, other);
  EXPECT_FALSE(window->FolderPath()->hasFocus());  // the Tab moved on
}

TEST_F(FolderField, ATypedExistingFolderIsTakenAsItIs) {
  const QString other = env.makeFolder(QStringLiteral("other"));
  QuestionAnswerer answerer(true);
  // The missing separator is added, both in the setting and in the field.
  enter(other.chopped(1));  // without the trailing "/"
  EXPECT_EQ(answerer.asked, 0);
  EXPECT_EQ(Globals.m_FolderPath, other);
  EXPECT_EQ(window->FolderPath()->text(), other);
}

// A folder's name may hold a no-break space or an emoji with its variation selector,
// which other one-line fields would hold as a blank or leave out: the folder field keeps
// them, so that the path still names the folder, and Return asks nothing.
TEST_F(FolderField, AFolderWhoseNameHoldsUnusualCharactersIsKeptAsItIs) {
  const QString unusual = env.makeFolder(QStringLiteral("sans\u00A0souci \u2764\uFE0F"));
  chooser.answer = unusual.chopped(1);
  window->BrowseButton()->push();
  EXPECT_EQ(Globals.m_FolderPath, unusual);
  EXPECT_EQ(window->FolderPath()->text(), unusual);
  QuestionAnswerer answerer(true);
  // The trailing line end is dropped, so the path matches the folder in use and no question is
  // asked.
  enter(unusual + QStringLiteral("\n"));  // pasted with its line end
  EXPECT_EQ(answerer.asked, 0);
  EXPECT_EQ(window->FolderPath()->text(), unusual);
  EXPECT_EQ(Globals.m_FolderPath, unusual);
}

TEST_F(FolderField, YesMakesEveryMissingLevelOfANewDeeperPath) {
  const QString deep = home(QStringLiteral("new/deeper/still"));
  QuestionAnswerer answerer(true);
  // The path does not exist yet, so the question names it in its detail line, and Yes makes all
  // three levels.
  enter(deep);
  EXPECT_EQ(answerer.asked, 1);
  EXPECT_EQ(
      answerer.question,
      QStringLiteral("The folder path entered does not exist\nDo you want to create this folder?"));
  EXPECT_EQ(answerer.detail, deep);
  EXPECT_TRUE(QFileInfo(deep).isDir());
  EXPECT_EQ(Globals.m_FolderPath, deep + u'/');
  EXPECT_EQ(window->FolderPath()->text(), deep + u'/');
  // The new folder is empty, so no firmware is available.
  EXPECT_EQ(window->MCUavailableText()->text(), QStringLiteral("Missing"));
}

TEST_F(FolderField, CancelMakesNothingAndPutsTheFolderBack) {
  const QString before = Globals.m_FolderPath;
  QuestionAnswerer answerer(false);
  // On Cancel nothing is made, not even the first level of the typed path.
  enter(home(QStringLiteral("new/deeper")));
  EXPECT_EQ(answerer.asked, 1);
  EXPECT_FALSE(QFileInfo::exists(home(QStringLiteral("new"))));
  EXPECT_EQ(Globals.m_FolderPath, before);
  EXPECT_EQ(window->FolderPath()->text(), before);
}

// Typed paths that cannot become the firmware folder, each made inside the folder in
// use: "%1" in `typed` and `why` stands for that folder.
struct RefusalCase {
  const char* what;
  const char* typed;
  bool asked;       // whether the question comes first (answered "Yes")
  const char* why;  // the reason the log gives
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.what; }

class RefusedFolder : public FolderField, public ::testing::WithParamInterface<RefusalCase> {
 protected:
  // Puts a file, a pipe and a link whose target does not exist into the folder in use, so typed
  // paths can run into each of them.
  RefusedFolder() {
    const QString folder = Globals.m_FolderPath;
    StartupEnvironment::makeFile(folder + QStringLiteral("notes.txt"));
    ::mkfifo(QFile::encodeName(folder + QStringLiteral("pipe")).constData(), 0600);
    QFile::link(folder + QStringLiteral("unplugged"), folder + QStringLiteral("link"));
  }
  QStringList items() const {
    // System is needed for the pipe and the dangling link to be listed. The sorted list lets a
    // test see that nothing was added.
    return QDir(Globals.m_FolderPath)
        .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  }
};

TEST_P(RefusedFolder, SaysSoAndShowsTheFolderInUseAgain) {
  const RefusalCase& c = GetParam();
  const QString before = Globals.m_FolderPath;
  const QStringList itemsBefore = items();
  window->SendRZ7Button()->setEnabled(true);
  QuestionAnswerer answerer(true);
  const NoticeWatch watch(*window);

  // "%1" becomes the folder in use, which already ends in its separator.
  enter(QString::fromUtf8(c.typed).replace(QStringLiteral("%1"), before));

  // Only the link case asks first: a path through a file is refused outright, while the missing
  // path behind the link looks creatable until making it fails.
  EXPECT_EQ(answerer.asked, c.asked ? 1 : 0);
  EXPECT_EQ(notice(), QStringLiteral("Cannot create folder!\nInvalid Path!"));
  EXPECT_EQ(Globals.m_FolderPath, before);
  EXPECT_EQ(window->FolderPath()->text(), before);
  EXPECT_EQ(items(), itemsBefore);  // nothing made
  const QStringList log = logLines(window->StatusField()->text());
  ASSERT_FALSE(log.isEmpty());
  const QString why = QString::fromUtf8(c.why).replace(QStringLiteral("%1"), before);
  EXPECT_EQ(log.last(), QStringLiteral("Firmware folder not changed: ") + why + u'.');
  // The log says why before the notice appears.
  EXPECT_EQ(watch.logWhenShown, log);
  EXPECT_TRUE(window->SendRZ7Button()->isEnabled());  // no rescan: it would find no firmware
}

// Each refusal names the first level that blocks the path, so the file is named whether a trailing
// separator or deeper levels follow it.
INSTANTIATE_TEST_SUITE_P(
    FolderField, RefusedFolder,
    ::testing::Values(
        RefusalCase{"a file", "%1notes.txt", false, "\"%1notes.txt\" is not a folder"},
        RefusalCase{"a file with a trailing slash", "%1notes.txt/", false,
                    "\"%1notes.txt\" is not a folder"},
        RefusalCase{"a pipe", "%1pipe", false, "\"%1pipe\" is not a folder"},
        RefusalCase{"a folder inside a file", "%1notes.txt/inside/deeper", false,
                    "\"%1notes.txt\" is not a folder"},
        // A link to a drive that is not plugged in: no folder there, and none can be made.
        RefusalCase{"a folder behind a link that leads nowhere", "%1link/inside", true,
                    "cannot create \"%1link\": it is a link that leads nowhere"}));

TEST_F(FolderField, ARelativePathNamesNoVolume) {
  const QString before = Globals.m_FolderPath;
  QuestionAnswerer answerer(true);
  const NoticeWatch watch(*window);
  // The notice takes the first level of the relative path as the volume's name, and nothing is
  // made relative to the working folder.
  enter(QStringLiteral("firmware/here"));
  EXPECT_EQ(notice(), QStringLiteral("Volume \"firmware\" does not exist. Cannot create folder.."));
  EXPECT_EQ(Globals.m_FolderPath, before);
  EXPECT_EQ(window->FolderPath()->text(), before);
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("firmware/here")));
  const QStringList log = logLines(window->StatusField()->text());
  ASSERT_FALSE(log.isEmpty());
  EXPECT_EQ(log.last(),
            QStringLiteral("Firmware folder not changed: \"firmware/here\" is not a full path."));
  // As with the refusals, the log line is written before the notice shows.
  EXPECT_EQ(watch.logWhenShown, log);
}

TEST_F(FolderField, YesToAnEmptyPathPutsTheFolderBack) {
  const QString before = Globals.m_FolderPath;
  QuestionAnswerer answerer(true);
  // An empty path counts as missing, so the question comes; Yes then leads back to the folder in
  // use rather than to a new folder.
  enter(QString());
  EXPECT_EQ(answerer.asked, 1);
  EXPECT_EQ(Globals.m_FolderPath, before);
  EXPECT_EQ(window->FolderPath()->text(), before);
}

TEST_F(FolderField, DefaultTakesTheDefaultFolderAndChecksTheGenerator) {
  // Made beforehand, so Default finds the folder in place.
  QDir().mkpath(env.defaultFirmwareFolder());
  window->DefaultButton()->push();
  EXPECT_EQ(Globals.m_FolderPath, env.defaultFirmwareFolder());
  EXPECT_EQ(window->FolderPath()->text(), env.defaultFirmwareFolder());
  EXPECT_EQ(window->MCUinstalledText()->text(), QStringLiteral("---"));  // silent generator
  EXPECT_TRUE(window->SendRZ7Button()->isEnabled());
}

// A default folder that cannot be made: the log says which level and why, in the
// program's words, before the notice; what stands in the way is left as it is. In the
// cases' texts "%1" stands for the data folder's "Quillmet" and "%2" for its
// "RZ7 Firmware".
struct DefaultFolderCase {
  const char* what;
  void (*putInTheWay)(const QString& quillmet, const QString& firmware);
  const char* why;
};

void PrintTo(const DefaultFolderCase& c, std::ostream* out) { *out << c.what; }

class UnmadeDefaultFolder : public FolderField,
                            public ::testing::WithParamInterface<DefaultFolderCase> {};

TEST_P(UnmadeDefaultFolder, SaysWhyInTheLogBeforeTheNotice) {
  const DefaultFolderCase& c = GetParam();
  const QString quillmet = home(QStringLiteral("Quillmet"));
  // The default folder's path without its trailing separator, as the log names it.
  const QString firmware = env.defaultFirmwareFolder().chopped(1);
  // Only the data folder is made, which leaves the program's two levels for putInTheWay to block.
  QDir().mkpath(env.dataFolder());
  c.putInTheWay(quillmet, firmware);
  QStringList logAtNotices;
  // Records the last log line at each message, to show the reason was logged before the notice.
  env.notifier.onMessage = [&](const QString&) {
    const QStringList log = logLines(window->StatusField()->text());
    logAtNotices << (log.isEmpty() ? QString() : log.last());
  };

  window->DefaultButton()->push();

  EXPECT_EQ(env.notifier.messages,
            (QStringList{"The firmware folder path is invalid.  It will be set to the default.",
                         "Unable to create default folder.. Something appears to wrong with your "
                         "hard drive!! You may be out of disk space."}));
  const QString line = QStringLiteral("Default firmware folder not created: ") +
                       QString::fromUtf8(c.why)
                           .replace(QStringLiteral("%1"), quillmet)
                           .replace(QStringLiteral("%2"), firmware) +
                       u'.';
  // Two messages come, the invalid-path one and then the failed-creation one; only the second must
  // follow the reason line.
  ASSERT_EQ(logAtNotices.size(), 2);
  EXPECT_EQ(logAtNotices.at(1), line);
  // No folder stands at the firmware level afterwards.
  EXPECT_FALSE(QFileInfo(firmware).isDir());
}

INSTANTIATE_TEST_SUITE_P(
    FolderField, UnmadeDefaultFolder,
    ::testing::Values(
        DefaultFolderCase{"a file where its folder goes",
                          [](const QString& quillmet, const QString& firmware) {
                            QDir().mkpath(quillmet);
                            StartupEnvironment::makeFile(firmware);
                          },
                          "\"%2\" is not a folder"},
        DefaultFolderCase{"a file where the folder above goes",
                          [](const QString& quillmet, const QString&) {
                            // The upper level is a plain file, so the level below cannot be made,
                            // and the log names the upper level.
                            StartupEnvironment::makeFile(quillmet);
                          },
                          "\"%1\" is not a folder"},
        DefaultFolderCase{"a link that leads nowhere where the folder above goes",
                          [](const QString& quillmet, const QString&) {
                            // The upper level becomes a link to a missing target beside it.
                            QFile::link(quillmet + QStringLiteral(".unplugged"), quillmet);
                          },
                          "cannot create \"%1\": it is a link that leads nowhere"}));

TEST_F(FolderField, BrowseTakesTheChosenFolderAndACancelKeepsTheOld) {
  const QString before = Globals.m_FolderPath;
  window->SendRZ7Button()->setEnabled(false);
  // With no answer set, the chooser returns an empty path, which Browse treats as a cancel while
  // still opening on the folder in use.
  window->BrowseButton()->push();  // cancelled
  EXPECT_EQ(chooser.asked, (QStringList{"Select Firmware Folder", "Select", before}));
  EXPECT_EQ(Globals.m_FolderPath, before);
  EXPECT_TRUE(window->SendRZ7Button()->isEnabled());  // the new-revision check still ran

  const QString other = env.makeFolder(QStringLiteral("chosen"));
  StartupEnvironment::makeFile(other + QStringLiteral("rz7_0107.hex"));
  // Given without its separator, the chosen folder is stored with one.
  chooser.answer = other.chopped(1);
  window->BrowseButton()->push();
  EXPECT_EQ(Globals.m_FolderPath, other);
  EXPECT_EQ(window->FolderPath()->text(), other);
  // Revision 0107 from the file name is shown as 01.07.
  EXPECT_EQ(window->MCUavailableText()->text(), QStringLiteral("01.07"));
}

}  // namespace
