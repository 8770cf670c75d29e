// The licence agreement at the first start: accepted, declined and unreadable, with the
// start-up running inside the application's event loop as in the program.
#include "support/StartupEnvironment.h"

#include "core/Globals.h"
#include "dialogs/LicenceAtFirstStart.h"
#include "dialogs/LicenseAgreement.h"
#include "platform/Services.h"
#include "platform/controls/PushButton.h"
#include "support/FakeClock.h"
#include "support/FakeSerialLink.h"
#include "support/FakeServices.h"
#include "support/WindowFixtures.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kShipped = QStringLiteral(RZ7_SHIPPED_HELP_FOLDER);
// Guards a test against a start-up that never lets the loop end.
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

class LicenceAtStartup : public ::testing::Test {
 protected:
  LicenceAtStartup() {
    // The real question, on the help folder the program ships.
    setLicenceQuestion({});
    Globals.appHelpFolder = kShipped;
  }
  ~LicenceAtStartup() override {
    delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Opens the window inside the event loop; `answer` runs once the licence dialog is up
  // and sees whether the main window was hidden then. Returns the loop's exit code.
  int startAndAnswer(const std::function<void(LicenseAgreement&)>& answer) {
    window = new StartingWindow1;
    useFakeSerial1(*window);
    window->installEventFilter(&watch);
    QTimer::singleShot(0, [this, answer] {
      QTimer::singleShot(0, [this, answer] {
        LicenseAgreement* dialog = LicenseAgreement::existing();
        if (dialog == nullptr) {
          ADD_FAILURE() << "no licence dialog";
          return;
        }
        mainHiddenDuringQuestion = !window->isVisible();
        answer(*dialog);
      });
      window->open();
      if (!window.isNull() && window->isVisible()) {
        // Started: the test is done with the loop.
        QCoreApplication::exit(-1);
      }
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, qApp, [] { QCoreApplication::exit(-2); });
    deadline.start(kLoopDeadlineMs);
    return QApplication::exec();
  }

  StartupEnvironment env;
  FakeClock clock;
  ScopedClock useClock{clock};
  ShowWatch watch;
  QPointer<StartingWindow1> window;
  bool mainHiddenDuringQuestion = false;
};

TEST_F(LicenceAtStartup, YesStartsTheProgramAndTheCloseRecordsTheAcceptance) {
  const int code = startAndAnswer([](LicenseAgreement& dialog) { dialog.PushButton1()->push(); });

  EXPECT_EQ(code, -1);  // start-up went on to the end
  EXPECT_TRUE(mainHiddenDuringQuestion);
  ASSERT_FALSE(window.isNull());
  EXPECT_TRUE(window->m_Agree);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->mStartup);
  EXPECT_EQ(env.pref("First"), "<missing>");

  window->close();
  EXPECT_EQ(env.pref("First"), "1");
}

TEST_F(LicenceAtStartup, NoEndsTheProgramWithNothingShownAndNothingSaved) {
  env.writePrefs({{"First", "0"}, {"Tab", "2"}});
  const QByteArray before = env.prefsFileBytes();

  const int code = startAndAnswer([](LicenseAgreement& dialog) { dialog.PushButton2()->push(); });

  EXPECT_EQ(code, 0);
  EXPECT_TRUE(mainHiddenDuringQuestion);
  EXPECT_FALSE(watch.shown);
  EXPECT_EQ(env.prefsFileBytes(), before);  // "First" stays 0
  if (!window.isNull()) {
    EXPECT_FALSE(window->m_Agree);
  }
}

// The very first start, declined: the program leaves no preferences file behind.
TEST_F(LicenceAtStartup, NoAtTheVeryFirstStartLeavesNoPreferencesFile) {
  const int code = startAndAnswer([](LicenseAgreement& dialog) { dialog.PushButton2()->push(); });

  EXPECT_EQ(code, 0);
  EXPECT_FALSE(watch.shown);
  EXPECT_FALSE(QFileInfo::exists(env.prefsPath()));
}

TEST_F(LicenceAtStartup, AnUnreadableAgreementAlertsAndEndsTheProgramAsAFailure) {
  QTemporaryDir emptyHelp;
  Globals.appHelpFolder = emptyHelp.path();

  // Nobody answers: the dialog closes by itself.
  const int code = startAndAnswer([](LicenseAgreement& /*dialog*/) {});

  EXPECT_EQ(code, 1);
  EXPECT_FALSE(watch.shown);
  EXPECT_EQ(env.notifier.messages,
            QStringList({"ERROR: File not found! (RZ7UtilityLicense.rtf)\n"
                         "The HELP folder must be in the same\n"
                         "location as the RZ7 Utility app."}));
  EXPECT_FALSE(QFileInfo::exists(env.prefsPath()));
}

TEST_F(LicenceAtStartup, TheRealAlertStillEndsTheProgramAsAFailureOnceDismissed) {
  QTemporaryDir emptyHelp;
  Globals.appHelpFolder = emptyHelp.path();
  platform::setNotifier(nullptr);  // the system's message box
  QStringList alerts;
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [&alerts] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      alerts << box->text();
      box->accept();
    }
  });
  answerer.start(10);

  const int code = startAndAnswer([](LicenseAgreement& /*dialog*/) {});

  EXPECT_EQ(code, 1);
  EXPECT_FALSE(watch.shown);
  ASSERT_EQ(alerts.size(), 1);
  EXPECT_TRUE(alerts.at(0).startsWith("ERROR: File not found! (RZ7UtilityLicense.rtf)"));
}

TEST(LicenceAtLaterStarts, IsAskedOnlyWhileFirstIsZero) {
  struct Case {
    const char* first;
    bool asked;
  };
  for (const Case& c : {Case{nullptr, true}, Case{"0", true}, Case{"garbage", true},
                        Case{"1", false}}) {
    StartupEnvironment env;
    FakeClock clock;
    ScopedClock useClock{clock};
    if (c.first != nullptr) {
      env.writePrefs({{"First", c.first}});
    }
    int asked = 0;
    setLicenceQuestion([&asked](Window1&) {
      ++asked;
      return LicenceAnswer::Accepted;
    });
    WindowHolder<StartingWindow1> window;
    useFakeSerial1(*window);
    window->open();
    EXPECT_EQ(asked, c.asked ? 1 : 0) << (c.first != nullptr ? c.first : "no key");
    EXPECT_TRUE(window->isVisible());
  }
}

}  // namespace
