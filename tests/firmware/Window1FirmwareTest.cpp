// The Firmware tab's revision checks on the main window: the folder rescan, the
// comparison with the installed revision, "Check Revisions Now" and the release notes.
#include "support/StartupEnvironment.h"

#include "core/Globals.h"
#include "dialogs/MessageWindow.h"
#include "firmware/RevisionChecks.h"
#include "firmware/RevisionedFilename.h"
#include "mainwindow/Window1.h"
#include "platform/controls/PopupMenu.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TextArea.h"
#include "platform/controls/TextField.h"
#include "support/FakeClock.h"
#include "support/FakeSerialLink.h"
#include "support/FakeServices.h"
#include "support/SimulatorClock.h"
#include "support/SimulatorProcess.h"
#include "support/WindowFixtures.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

const QString kNewFirmwareLine = QStringLiteral("New firmware is available for your RZ7");

// Closes the new-firmware notice with "Close" once it is up, counting its showings;
// `whileShown` looks at the program while the notice stands.
class NoticeCloser {
 public:
  explicit NoticeCloser(std::function<void()> whileShown = {})
      : m_whileShown(std::move(whileShown)) {
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      MessageWindow* notice = MessageWindow::existing();
      if (notice != nullptr && notice->isVisible()) {
        ++shown;
        if (m_whileShown) {
          m_whileShown();
        }
        notice->PushButton2()->click();
      }
    });
    m_timer.start();
  }
  int shown = 0;

 private:
  QTimer m_timer;
  std::function<void()> m_whileShown;
};

class FirmwareTab : public ::testing::Test {
 protected:
  FirmwareTab() {
    useFakeSerial1(*window);
    window->mStartup = false;
    Globals.m_FolderPath = env.makeFolder(QStringLiteral("firmware"));
  }
  void addFile(const QString& name) const {
    StartupEnvironment::makeFile(Globals.m_FolderPath + name);
  }
  QStringList log() const { return logLines(window->StatusField()->text()); }

  StartupEnvironment env;
  FakeClock clock;
  ScopedClock useClock{clock};
  WindowHolder<Window1> window;
};

TEST_F(FirmwareTab, TheRescanShowsTheNewestFirmwareFileAndTakesNoFolderForOne) {
  for (const char* name : {"rz7_0104.hex", "RZ7_105.HEX", "rz7_99.hex", "rz7fwnotes.rtf"}) {
    addFile(QString::fromLatin1(name));
  }
  QDir(Globals.m_FolderPath).mkdir(QStringLiteral("rz7_0200.hex"));

  window->Checklocalfiles();
  EXPECT_EQ(window->hmcuRevision, QStringLiteral("105"));
  EXPECT_EQ(window->MCUavailableText()->text(), QStringLiteral("01.05"));
  EXPECT_EQ(RevisionedFilename.m_mstrPath, QStringLiteral("RZ7_105.HEX"));
  EXPECT_EQ(window->FolderPath()->text(), Globals.m_FolderPath);
  EXPECT_TRUE(env.notifier.messages.isEmpty());
}

TEST_F(FirmwareTab, AFolderWithoutFirmwareShowsMissingAndOffersNoLoad) {
  window->SendRZ7Button()->setEnabled(true);
  addFile(QStringLiteral("rz7_.hex"));
  addFile(QStringLiteral("rz7_beta.hex"));
  window->Checklocalfiles();
  EXPECT_EQ(window->MCUavailableText()->text(), QStringLiteral("Missing"));
  EXPECT_TRUE(window->hmcuRevision.isEmpty());
  EXPECT_EQ(RevisionedFilename.m_mstrPath, QStringLiteral("-"));
  EXPECT_FALSE(window->SendRZ7Button()->isEnabled());
}

TEST_F(FirmwareTab, ASettingThatNamesAFileFallsBackToTheDefaultFolder) {
  addFile(QStringLiteral("rz7_0105.hex"));
  Globals.m_FolderPath += QStringLiteral("rz7_0105.hex");
  window->Checklocalfiles();
  EXPECT_EQ(env.notifier.messages,
            QStringList{"The firmware folder path is invalid.  It will be set to the default."});
  EXPECT_EQ(Globals.m_FolderPath, env.defaultFirmwareFolder());
  EXPECT_EQ(window->FolderPath()->text(), env.defaultFirmwareFolder());
  EXPECT_EQ(window->MCUavailableText()->text(), QStringLiteral("Missing"));
}

TEST_F(FirmwareTab, AFolderThatIsGoneFallsBackToTheDefaultFolder) {
  Globals.m_FolderPath = env.makeFolder(QStringLiteral("gone"));
  QDir(Globals.m_FolderPath).removeRecursively();
  window->Checklocalfiles();

  EXPECT_EQ(env.notifier.beeps, 1);
  EXPECT_EQ(env.notifier.messages,
            QStringList{"The firmware folder path is invalid.  It will be set to the default."});
  EXPECT_EQ(Globals.m_FolderPath, env.defaultFirmwareFolder());
  EXPECT_TRUE(QDir(env.defaultFirmwareFolder()).exists());
  EXPECT_EQ(window->FolderPath()->text(), env.defaultFirmwareFolder());
  EXPECT_EQ(window->MCUavailableText()->text(), QStringLiteral("Missing"));
}

// The new-revision check by what the Firmware tab shows and the link state.
struct NewRevisionCase {
  const char* what;
  const char* installed;
  const char* available;
  const char* status;
  bool startup;
  bool logged;
  bool announced;  // beep and the notice window
};

void PrintTo(const NewRevisionCase& c, std::ostream* out) { *out << c.what; }

class NewRevision : public FirmwareTab, public ::testing::WithParamInterface<NewRevisionCase> {};

TEST_P(NewRevision, IsLoggedAndAnnouncedOnlyWhereItShouldBe) {
  const NewRevisionCase& c = GetParam();
  window->MCUinstalledText()->setText(QString::fromLatin1(c.installed));
  window->MCUavailableText()->setText(QString::fromLatin1(c.available));
  Globals.m_FirmwareStatus = QString::fromLatin1(c.status);
  window->mStartup = c.startup;
  NoticeCloser closer;

  window->CheckNewRevision();
  EXPECT_EQ(log().contains(kNewFirmwareLine), c.logged) << c.what;
  EXPECT_EQ(closer.shown, c.announced ? 1 : 0) << c.what;
  EXPECT_EQ(env.notifier.beeps, c.announced ? 1 : 0) << c.what;
  EXPECT_TRUE(window->SendRZ7Button()->isEnabled()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Revisions, NewRevision,
    ::testing::Values(
        NewRevisionCase{"newer", "01.05", "01.10", "Main", false, true, true},
        NewRevisionCase{"older", "01.10", "01.05", "Main", false, false, false},
        NewRevisionCase{"equal", "01.05", "01.05", "Main", false, false, false},
        NewRevisionCase{"unreadable installed", "N/A", "99.99", "Main", false, false, false},
        NewRevisionCase{"during start-up", "01.05", "01.10", "Main", true, true, false},
        NewRevisionCase{"boot loader", "---", "01.05", "BootLoader", false, true, false},
        NewRevisionCase{"nobody answered", "??.??", "01.05", "Unknown", false, false, false},
        NewRevisionCase{"no firmware file", "---", "Missing", "Main", false, false, false}));

TEST(RevisionChecks, ShownRevisionsCompareByTheirLeadingNumber) {
  EXPECT_TRUE(firmware::isNewerFirmware(QStringLiteral("01.10"), QStringLiteral("01.05")));
  EXPECT_TRUE(firmware::isNewerFirmware(QStringLiteral("01.05"), QStringLiteral("--")));
  EXPECT_FALSE(firmware::isNewerFirmware(QStringLiteral("01.05"), QStringLiteral("n/a")));
  EXPECT_FALSE(firmware::isNewerFirmware(QStringLiteral("Missing"), QStringLiteral("??.??")));
  EXPECT_EQ(firmware::availableRevisionText(QStringLiteral("105 copy")), QStringLiteral("01.05"));
  EXPECT_EQ(firmware::availableRevisionText(QStringLiteral("1234")), QStringLiteral("12.34"));
  EXPECT_EQ(firmware::availableRevisionText(QString()), QStringLiteral("Missing"));
}

TEST_F(FirmwareTab, TheReleaseNotesOpenFromTheHelpMenuOrAreReportedMissing) {
  EXPECT_FALSE(window->ShowReleaseNotes());
  EXPECT_EQ(env.notifier.messages, QStringList{"ERROR: File not found! (rz7fwnotes.rtf)"});
  EXPECT_TRUE(env.desktop.openedFiles.isEmpty());

  addFile(QStringLiteral("rz7fwnotes.rtf"));
  window->HelpReleaseNotes()->trigger();
  EXPECT_EQ(env.desktop.openedFiles, QStringList{Globals.m_FolderPath + "rz7fwnotes.rtf"});
  EXPECT_EQ(env.notifier.messages.size(), 1);
}

// Notes that are there but that the system found no program for: the user is told, as
// for missing notes, and the command reports that nothing was opened.
TEST_F(FirmwareTab, ReleaseNotesThatNothingOpensAreReported) {
  addFile(QStringLiteral("rz7fwnotes.rtf"));
  env.desktop.opens = false;
  EXPECT_FALSE(window->ShowReleaseNotes());
  EXPECT_EQ(env.desktop.openedFiles, QStringList{Globals.m_FolderPath + "rz7fwnotes.rtf"});
  EXPECT_EQ(env.notifier.messages,
            QStringList{"ERROR: Cannot open file! (rz7fwnotes.rtf)\n"
                        "The system found no program to open it."});
}

// "Check Revisions Now" against the device simulator. On the simulator's clock the
// program's time moves only once the simulator has answered all it was sent, so the
// verdict cannot depend on how busy the machine is; there every reply comes in time,
// however late the simulator sends it. A generator that answers late is therefore met on
// the real clock.
enum class ProgramTime { SimulatorClock, RealClock };

class CheckRevisionsNow : public ::testing::Test {
 protected:
  void start(const QStringList& flags, ProgramTime time = ProgramTime::SimulatorClock) {
    ASSERT_TRUE(sim.start(flags));
    if (time == ProgramTime::SimulatorClock) {
      clock.emplace(sim);
      useClock.emplace(*clock);
    }
    window = std::make_unique<WindowHolder<Window1>>();
    SimulatorPort* port = useSimulatorPort(main(), sim);
    ASSERT_NE(port, nullptr);
    if (clock) {
      clock->watch(port);
    }
    main().mStartup = false;
    env.ports.ports = {sim.ptyPath()};
    main().RefreshPortButton()->push();
    main().SerialPortMenu()->setListIndex(0);
    ASSERT_TRUE(main().Serial1().isOpen());
    Globals.m_FolderPath = env.makeFolder(QStringLiteral("firmware"));
    StartupEnvironment::makeFile(Globals.m_FolderPath + QStringLiteral("rz7_0110.hex"));
  }
  void TearDown() override {
    window.reset();
    sim.stop();
  }
  Window1& main() { return **window; }
  QStringList log() { return logLines(main().StatusField()->text()); }

  StartupEnvironment env;
  SimulatorProcess sim;
  std::optional<SimulatorClock> clock;
  std::optional<ScopedClock> useClock;
  std::unique_ptr<WindowHolder<Window1>> window;
};

// A generator that answers in time: at once on the simulator's clock, or every reply
// 0.3 s late on the real clock, well within the second the program waits for each.
struct InTimeCase {
  const char* name;
  QStringList flags;
  ProgramTime time;
};

void PrintTo(const InTimeCase& c, std::ostream* out) { *out << c.name; }

class CheckRevisionsNowOnAGeneratorThatAnswersInTime
    : public CheckRevisionsNow,
      public ::testing::WithParamInterface<InTimeCase> {};

TEST_P(CheckRevisionsNowOnAGeneratorThatAnswersInTime, AnOlderGeneratorIsReportedAndTheNoticeShown) {
  start(QStringList{"--revision", "0105"} + GetParam().flags, GetParam().time);
  bool buttonEnabledWhileShown = true;
  NoticeCloser closer([&] { buttonEnabledWhileShown = main().GetRevButton()->isEnabled(); });
  main().GetRevButton()->push();

  EXPECT_EQ(closer.shown, 1);
  EXPECT_FALSE(buttonEnabledWhileShown);
  EXPECT_TRUE(main().GetRevButton()->isEnabled());
  EXPECT_EQ(main().MCUinstalledText()->text(), QStringLiteral("01.05"));
  EXPECT_EQ(main().MCUavailableText()->text(), QStringLiteral("01.10"));
  EXPECT_EQ(log(), (QStringList{"RZ7 Revision 01.05. " + sim.ptyPath() + " RS232 speed is 9600 bps.",
                                kNewFirmwareLine}));
  EXPECT_EQ(env.notifier.beeps, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, CheckRevisionsNowOnAGeneratorThatAnswersInTime,
    ::testing::Values(
        InTimeCase{"AtOnce", {}, ProgramTime::SimulatorClock},
        InTimeCase{"WithinTheTimeOutOnTheRealClock",
                   {QStringLiteral("--reply-delay-ms"), QStringLiteral("300")},
                   ProgramTime::RealClock}),
    [](const ::testing::TestParamInfo<InTimeCase>& info) { return std::string(info.param.name); });

// Every reply 1.25 s late, on the real clock: the program stops listening after one
// second, and each attempt drops the late reply of the one before, so the generator is
// not responding: no revision is read and no new firmware is announced.
TEST_F(CheckRevisionsNow, AGeneratorLaterThanTheTimeOutIsNotResponding) {
  start({"--revision", "0105", "--reply-delay-ms", "1250"}, ProgramTime::RealClock);
  NoticeCloser closer;
  main().GetRevButton()->push();

  EXPECT_EQ(main().MCUinstalledText()->text(), QStringLiteral("---"));
  EXPECT_EQ(log(), QStringList{QStringLiteral("RZ7 is not responding.")});
  EXPECT_EQ(closer.shown, 0);
  EXPECT_EQ(env.notifier.beeps, 0);
  EXPECT_TRUE(main().GetRevButton()->isEnabled());
}

TEST_F(CheckRevisionsNow, ASilentGeneratorShowsNoInstalledRevision) {
  start({"--silent"});
  main().GetRevButton()->push();
  EXPECT_EQ(main().MCUinstalledText()->text(), QStringLiteral("---"));
  EXPECT_EQ(log(), QStringList{"RZ7 is not responding."});
  EXPECT_EQ(MessageWindow::existing(), nullptr);
}

}  // namespace
