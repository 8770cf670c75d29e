// "Copy New Files from Quillmet" while the server's name is looked up: a name that is not
// found, a name service that does not answer, and Quit during such a lookup. The lookups
// are scripted inside the test program (ScriptedNameLookup), so no name server is asked;
// the FTP session's own resolver thread runs them as it runs any lookup.
#include "support/StartupEnvironment.h"

#include "core/Globals.h"
#include "firmware/FTP.h"
#include "mainwindow/Window1.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TextArea.h"
#include "support/FakeClock.h"
#include "support/FakeServices.h"
#include "support/ScriptedNameLookup.h"
#include "support/WindowFixtures.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using scripted_lookup::hangingHost;
using scripted_lookup::kHangLimitMs;
using scripted_lookup::missingHost;
using scripted_lookup::unansweredHost;

// The most that Quit, or the session's time-out, may take beyond its moment. A program
// that waits for the hanging lookup waits kHangLimitMs, twice as long.
constexpr int kPromptMs = 5000;

class NameLookup : public ::testing::Test {
 protected:
  NameLookup() {
    useFakeSerial1(*window);
    window->mStartup = false;
    Globals.m_FolderPath = env.makeFolder(QStringLiteral("firmware"));
  }
  ~NameLookup() override {
    FTP.reset();
    FTP = FtpModule{};
  }

  QStringList log() const { return logLines(window->StatusField()->text()); }
  std::string logText() const { return log().join(u'\n').toStdString(); }

  scripted_lookup::ReleaseAtEnd releaseLookups;
  StartupEnvironment env;
  FakeClock clock;
  ScopedClock useClock{clock};
  WindowHolder<Window1> window;
};

struct LookupCase {
  const char* what;
  QString host;
  int inactivityTimeoutMs;
  const char* line;  // the failure line in the log
  int atLeastMs;     // how long the download must at least have waited
};

void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.what; }

class LookupFailures : public NameLookup, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LookupFailures, EndTheLogonWithItsLineAndTheButtonBack) {
  const LookupCase& c = GetParam();
  FTP.m_serverHost = c.host;
  FTP.m_inactivityTimeoutMs = c.inactivityTimeoutMs;
  QElapsedTimer took;
  took.start();

  window->CopyNewFilesButton()->push();

  EXPECT_GE(took.elapsed(), c.atLeastMs);
  EXPECT_LT(took.elapsed(), c.atLeastMs + kPromptMs);
  EXPECT_EQ(env.notifier.messages, QStringList{"Logon to Quillmet FTP server failed"});
  EXPECT_TRUE(log().contains(QString::fromLatin1(c.line))) << logText();
  EXPECT_TRUE(window->CopyNewFilesButton()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    ScriptedLookups, LookupFailures,
    ::testing::Values(
        // The program cannot tell these two apart (libcurl reports both alike), so neither
        // line claims that the name does not exist.
        LookupCase{"a name that is not found", missingHost(),
                   FtpModule::kDefaultInactivityTimeoutMs,
                   "Logon to Quillmet FTP server failed: the name missing.lookup.test could not "
                   "be looked up.",
                   0},
        LookupCase{"a name service that does not answer before the system gives up",
                   unansweredHost(), FtpModule::kDefaultInactivityTimeoutMs,
                   "Logon to Quillmet FTP server failed: the name unanswered.lookup.test could "
                   "not be looked up.",
                   scripted_lookup::kUnansweredMs},
        // The lookup itself would go on far longer: the session's time-out ends the logon,
        // and the line says that the name was still being looked up, not that a server
        // was silent.
        LookupCase{"a name service that never answers", hangingHost(), 1000,
                   "Logon to Quillmet FTP server failed: the name hangs.lookup.test could not "
                   "be looked up within 1 s.",
                   900}));

TEST_F(NameLookup, QuitDuringALookupThatNeverEndsEndsTheProgramAtOnce) {
  FTP.m_serverHost = hangingHost();
  FTP.m_inactivityTimeoutMs = FtpModule::kDefaultInactivityTimeoutMs;  // a full minute
  QElapsedTimer sinceQuit;
  QTimer lookupWatch;
  QObject::connect(&lookupWatch, &QTimer::timeout, [&] {
    if (scripted_lookup::hangingLookups() > 0) {
      lookupWatch.stop();
      sinceQuit.start();
      window->FileQuit()->trigger();
    }
  });
  QTimer::singleShot(0, [&] {
    lookupWatch.start(5);
    window->CopyNewFilesButton()->push();
  });
  // Fails at once rather than at the hang limit when the download never starts a lookup.
  QTimer noLookup;
  noLookup.setSingleShot(true);
  QObject::connect(&noLookup, &QTimer::timeout, [&] {
    if (!sinceQuit.isValid()) {
      ADD_FAILURE() << "no lookup of " << hangingHost().toStdString() << " began\n" << logText();
      QCoreApplication::quit();
    }
  });
  noLookup.start(kPromptMs);

  QApplication::exec();
  // The program's end: its FTP module lets the session go.
  FTP.reset();

  ASSERT_TRUE(sinceQuit.isValid());
  EXPECT_LT(sinceQuit.elapsed(), kPromptMs);
  // It ended while the lookup still ran: nothing waited for it.
  EXPECT_EQ(scripted_lookup::hangingLookups(), 1);
}

}  // namespace
