// A request to quit while the program starts: start-up runs inside the application's
// event loop, as the program runs it, and the user chooses Quit at one of the moments
// where start-up lets events run.
#include "support/StartupEnvironment.h"

#include "core/InitWin.h"
#include "platform/controls/TabPanel.h"
#include "platform/controls/TextArea.h"
#include "support/FakeClock.h"
#include "support/FakeSerialLink.h"
#include "support/FakeServices.h"
#include "support/GeneratorScripts.h"
#include "support/WindowFixtures.h"

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// Guards the test against a start-up that never lets the loop end.
constexpr int kLoopDeadlineMs = 10000;

// Notes whether the window was ever shown.
class ShowWatch : public QObject {
 public:
  bool shown = false;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      shown = true;
    }
    return false;
  }
};

// Where the quit comes: at the run right after the splash appears, or at the event-loop
// run of a line in the log: in the middle of the generator's revision check (its Trace
// lines, with more to follow) or after it.
struct QuitCase {
  const char* what;
  const char* afterLogText;  // nullptr: at the first event-loop run
};

void PrintTo(const QuitCase& c, std::ostream* out) { *out << c.what; }

class StartupQuit : public ::testing::TestWithParam<QuitCase> {
 protected:
  StartupEnvironment env;
  FakeClock clock;
  ScopedClock useClock{clock};
};

TEST_P(StartupQuit, SavesNothingAndNeverShowsTheWindow) {
  const QuitCase& c = GetParam();
  env.writePrefs({{"PortName", "/dev/ttyUSB0"}, {"Tab", "3"}, {"Verbose", "true"}});
  const QByteArray before = env.prefsFileBytes();
  env.ports.ports = {QStringLiteral("/dev/ttyUSB0")};

  QPointer<StartingWindow1> window = new StartingWindow1;
  // The generator in its main firmware, revision 1.05.
  useFakeSerial1(*window)->responder = generator_scripts::mainFirmware();
  ShowWatch watch;
  window->installEventFilter(&watch);
  const auto quit = [window] { window->FileQuit()->trigger(); };
  if (c.afterLogText == nullptr) {
    QTimer::singleShot(0, [window, quit] {
      QTimer::singleShot(0, quit);
      window->open();
    });
  } else {
    const QString text = QString::fromLatin1(c.afterLogText);
    QObject::connect(window->StatusField(), &platform::TextArea::textChange, window,
                     [window, text, quit] {
                       if (window->StatusField()->text().contains(text)) {
                         QTimer::singleShot(0, quit);
                       }
                     });
    QTimer::singleShot(0, [window] { window->open(); });
  }
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, qApp, &QCoreApplication::quit);
  deadline.start(kLoopDeadlineMs);
  QApplication::exec();
  ASSERT_TRUE(deadline.isActive()) << c.what;  // the quit ended the loop, not the deadline

  EXPECT_FALSE(watch.shown) << c.what;
  EXPECT_EQ(initWin::existing(), nullptr) << c.what;
  EXPECT_EQ(env.prefsFileBytes(), before) << c.what;
  if (!window.isNull()) {
    EXPECT_NE(window->TabPanel1()->value(), 3) << c.what;  // start-up ended early
    delete window.data();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, StartupQuit,
    ::testing::Values(QuitCase{"after the splash", nullptr},
                      QuitCase{"in the revision check", "Send \"V;\""},
                      QuitCase{"after the revision check", "RZ7 Revision 01.05."}));

TEST(StartupQuitLater, AQuitOnceTheWindowIsShownSavesEveryPreference) {
  StartupEnvironment env;
  FakeClock clock;
  ScopedClock useClock{clock};
  QPointer<StartingWindow1> window = new StartingWindow1;
  useFakeSerial1(*window);
  QTimer::singleShot(0, [window] {
    window->open();
    window->FileQuit()->trigger();
  });
  QApplication::exec();

  EXPECT_EQ(env.prefKeys().size(), 42);  // through "FTPHost" and "FTPPassword"
  EXPECT_EQ(env.pref("StepSize"), QStringLiteral("0.001000"));
  delete window.data();
}

// Counts the requests to quit the application.
class QuitWatch : public QObject {
 public:
  QuitWatch() { qApp->installEventFilter(this); }
  int requests = 0;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Quit) {
      ++requests;
    }
    return false;
  }
};

TEST(StartupSplash, ClosingTheSplashDoesNotEndTheProgram) {
  StartupEnvironment env;
  FakeClock clock;
  ScopedClock useClock{clock};
  WindowHolder<StartingWindow1> window;
  useFakeSerial1(*window);
  QuitWatch quits;
  bool shownAtTheEnd = false;
  bool closedByUser = false;
  int quitsDuringStartup = -1;

  QTimer::singleShot(0, [&] {
    QTimer::singleShot(0, [&closedByUser] {
      if (initWin* splash = initWin::existing(); splash != nullptr && splash->isVisible()) {
        closedByUser = splash->close();
      }
    });
    window->open();
    shownAtTheEnd = window->isVisible();
    quitsDuringStartup = quits.requests;
    QCoreApplication::quit();
  });
  QApplication::exec();

  EXPECT_TRUE(closedByUser) << "the splash was not up when start-up first let events run";
  EXPECT_TRUE(shownAtTheEnd);
  EXPECT_EQ(quitsDuringStartup, 0);
}

}  // namespace
