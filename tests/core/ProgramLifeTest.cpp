// The program's life on the real platform: real message boxes while the main window is
// still hidden, closing the main window while other windows are open, and Quit from a
// window other than the main one. Each runs the application's own event loop and looks
// at whether it ends.
#include "support/StartupEnvironment.h"

#include "dialogs/MyMsgBoxWin.h"
#include "mainwindow/Window1.h"
#include "platform/QtSerialLink.h"
#include "platform/Services.h"
#include "platform/controls/TextArea.h"
#include "support/FakeClock.h"
#include "support/FakeServices.h"
#include "support/SimulatorProcess.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Guards a test against a program that never ends: far longer than any of these takes
// to start and end, even sanitized on a busy machine. Only a failed test waits it out.
constexpr int kGuardMs = 60000;
// How long a started program is watched for ending by itself. Whatever would end it (a
// quit asked for during start-up, the last window gone) is queued by the time start-up
// returns, and runs before this timer can fire: the watch holds on any machine.
constexpr int kWatchAfterStartMs = 500;

// Runs the application's loop until something quits it; false when the guard had to.
bool runUntilQuit() {
  bool guardPassed = false;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, qApp, [&guardPassed] {
    guardPassed = true;
    QCoreApplication::quit();
  });
  guard.start(kGuardMs);
  QApplication::exec();
  return !guardPassed;
}

// Runs `start` inside the application's loop, then watches the program once start-up
// has returned: true when it still runs at the end of the watch (which then ends it),
// false when something else ended it first. Start-up may take as long as it needs.
bool stillRunsAfterStarting(const std::function<void()>& start) {
  bool watchEnded = false;
  QTimer watch;
  watch.setSingleShot(true);
  QObject::connect(&watch, &QTimer::timeout, qApp, [&watchEnded] {
    watchEnded = true;
    QCoreApplication::quit();
  });
  QTimer::singleShot(0, qApp, [&start, &watch] {
    start();
    watch.start(kWatchAfterStartMs);
  });
  runUntilQuit();
  return watchEnded;
}

// Answers every real message box the moment it is up, as a user would, noting its text:
// with "OK", or with Ctrl+Q pressed in it.
class MessageBoxAnswerer : public QObject {
 public:
  enum class Answer { Ok, Quit };

  explicit MessageBoxAnswerer(Answer answer = Answer::Ok) {
    connect(&m_timer, &QTimer::timeout, this, [this, answer] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        texts << box->text();
        if (answer == Answer::Ok) {
          box->accept();
        } else {
          QApplication::setActiveWindow(box);
          QTest::keyClick(box, Qt::Key_Q, Qt::ControlModifier);
        }
      }
    });
    m_timer.start(10);
  }
  QStringList texts;

 private:
  QTimer m_timer;
};

class ProgramLife : public ::testing::Test {
 protected:
  ~ProgramLife() override {
    // The main window keeps its object after closing: the program would end there.
    if (Window1* window = Window1::existing()) {
      window->close();
    }
    delete m_window.data();
  }

  // The program's own start: its main window made and opened inside the loop; then,
  // start-up done, the user's next step.
  void startProgramInLoop(std::function<void()> then = {}) {
    QTimer::singleShot(0, [this, then] {
      m_window = &Window1::instance();
      if (then) {
        then();
      }
    });
  }

  StartupEnvironment env;
  FakeClock clock;
  ScopedClock useClock{clock};
  QPointer<Window1> m_window;
};

TEST_F(ProgramLife, AStartThatCannotOpenTheRememberedPortShowsTheWindowAfterTheMessage) {
  platform::setNotifier(nullptr);  // the system's message boxes
  const QString missing = QStringLiteral("/dev/rz7-no-such-adapter");
  env.writePrefs({{"PortName", missing}});
  env.ports.ports = {missing};
  MessageBoxAnswerer answerer;
  bool shownAfterStart = false;

  EXPECT_TRUE(stillRunsAfterStarting([&] {
    m_window = &Window1::instance();
    shownAfterStart = m_window->isVisible();
  }));
  EXPECT_EQ(answerer.texts, QStringList{QStringLiteral("Error opening serial port")});
  ASSERT_FALSE(m_window.isNull());
  EXPECT_TRUE(shownAfterStart);
  EXPECT_TRUE(logLines(m_window->StatusField()->text())
                  .contains(QStringLiteral("Unable to open serial port ") + missing +
                            QStringLiteral(": no such device: the adapter may have been "
                                           "unplugged")));
}

TEST_F(ProgramLife, APortHeldByAnotherProgramIsSaidInTheLog) {
  SimulatorProcess sim;
  ASSERT_TRUE(sim.start());
  platform::QtSerialLink otherProgram;
  otherProgram.setPortName(sim.ptyPath());
  ASSERT_TRUE(otherProgram.open());
  env.writePrefs({{"PortName", sim.ptyPath()}});
  env.ports.ports = {sim.ptyPath()};
  bool shownAfterStart = false;

  EXPECT_TRUE(stillRunsAfterStarting([&] {
    m_window = &Window1::instance();
    shownAfterStart = m_window->isVisible();
  }));
  ASSERT_FALSE(m_window.isNull());
  EXPECT_TRUE(shownAfterStart);
  EXPECT_TRUE(logLines(m_window->StatusField()->text())
                  .contains(QStringLiteral("Unable to open serial port ") + sim.ptyPath() +
                            QStringLiteral(": the port is busy: another program holds it")));
}

TEST_F(ProgramLife, ClosingTheMainWindowEndsTheProgramAndReleasesThePortWithANoticeOpen) {
  SimulatorProcess sim;
  ASSERT_TRUE(sim.start());
  env.writePrefs({{"PortName", sim.ptyPath()}});
  env.ports.ports = {sim.ptyPath()};
  QTimer::singleShot(0, [&] {
    m_window = &Window1::instance();
    showNotice(QStringLiteral("The notice stays open."));
    QTimer::singleShot(50, [&] { m_window->close(); });
  });

  EXPECT_TRUE(runUntilQuit());
  EXPECT_FALSE(env.prefsFileBytes().isEmpty());  // the preferences were saved
  ASSERT_FALSE(m_window.isNull());
  EXPECT_FALSE(m_window->Serial1().isOpen());
  // The port's lock is gone: the next program opens it.
  platform::QtSerialLink nextProgram;
  nextProgram.setPortName(sim.ptyPath());
  EXPECT_TRUE(nextProgram.open()) << nextProgram.errorText().toStdString();
}

TEST_F(ProgramLife, CtrlQInTheNoticeQuitsAndSavesThePreferences) {
  startProgramInLoop([] {
    showNotice(QStringLiteral("Quit from here."));
    MyMsgBoxWin& notice = MyMsgBoxWin::instance();
    QApplication::setActiveWindow(&notice);
    QTest::keyClick(&notice, Qt::Key_Q, Qt::ControlModifier);
  });

  EXPECT_TRUE(runUntilQuit());
  EXPECT_EQ(env.pref(QStringLiteral("Tab")), QStringLiteral("0"));
  EXPECT_EQ(MyMsgBoxWin::existing(), nullptr);
}

TEST_F(ProgramLife, CtrlQInAMessageBoxQuitsAndSavesThePreferences) {
  platform::setNotifier(nullptr);  // the system's message boxes
  MessageBoxAnswerer quitter(MessageBoxAnswerer::Answer::Quit);
  bool returned = false;
  startProgramInLoop([&] {
    platform::notifier().messageBox(QStringLiteral("Quit from here."));
    returned = true;
  });

  EXPECT_TRUE(runUntilQuit());
  EXPECT_EQ(quitter.texts, QStringList{QStringLiteral("Quit from here.")});
  EXPECT_TRUE(returned);
  EXPECT_EQ(env.pref(QStringLiteral("Tab")), QStringLiteral("0"));
}

TEST_F(ProgramLife, CtrlQInAMessageBoxDuringStartUpEndsTheProgramUnshown) {
  platform::setNotifier(nullptr);  // the system's message boxes
  const QString missing = QStringLiteral("/dev/rz7-no-such-adapter");
  env.writePrefs({{"PortName", missing}});
  env.ports.ports = {missing};
  MessageBoxAnswerer quitter(MessageBoxAnswerer::Answer::Quit);
  startProgramInLoop();

  EXPECT_TRUE(runUntilQuit());
  EXPECT_EQ(quitter.texts, QStringList{QStringLiteral("Error opening serial port")});
  ASSERT_FALSE(m_window.isNull());
  EXPECT_FALSE(m_window->isVisible());
}

TEST_F(ProgramLife, ProgramWindowsBelongToTheMainWindow) {
  QWidget* noticeParent = nullptr;
  startProgramInLoop([&] {
    showNotice(QStringLiteral("Whose window?"));
    noticeParent = MyMsgBoxWin::instance().parentWidget();
    QCoreApplication::quit();
  });
  runUntilQuit();
  ASSERT_FALSE(m_window.isNull());
  EXPECT_EQ(noticeParent, m_window.data());
}

}  // namespace
