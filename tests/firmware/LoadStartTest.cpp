// "Send Firmware to RZ7": the rescan, the instructions window, the load window and what
// the main window shows afterwards; end to end against the simulator's boot loader.
#include "LoadFixture.h"

#include "firmware/LoadStart.h"
#include "firmware/LoadWindow.h"
#include "firmware/PrepareRZ7.h"
#include "link/MacroEditorPlacement.h"
#include "platform/controls/PushButton.h"
#include "support/FakeClock.h"
#include "support/FakeSerialLink.h"
#include "support/SimulatorProcess.h"

#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using namespace hexfiles;

// Acts on the instructions window once it is up, and notes where the two windows
// opened and whether a load window was seen.
class DialogDriver {
 public:
  explicit DialogDriver(std::function<void(PrepareRZ7&)> act) : m_act(std::move(act)) {
    m_timer.setInterval(2);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      if (PrepareRZ7* instructions = PrepareRZ7::existing();
          instructions != nullptr && instructions->isVisible() && !m_acted) {
        m_acted = true;
        instructionsPlace = instructions->geometry().topLeft();
        m_act(*instructions);
      }
      if (LoadWindow* loadWindow = LoadWindow::existing();
          loadWindow != nullptr && loadWindow->isVisible()) {
        loadWindowSeen = true;
        loadWindowPlace = loadWindow->geometry().topLeft();
      }
    });
    m_timer.start();
  }

  QPoint instructionsPlace;
  QPoint loadWindowPlace;
  bool loadWindowSeen = false;

 private:
  std::function<void(PrepareRZ7&)> m_act;
  QTimer m_timer;
  bool m_acted = false;
};

class SendButton : public ::testing::Test {
 protected:
  SendButton() { link = useFakeSerial1(*fixture.window); }
  void press() { fixture.window->SendRZ7Button()->push(); }
  bool buttonEnabled() const { return fixture.window->SendRZ7Button()->isEnabled(); }

  FakeClock clock;
  ScopedClock useClock{clock};
  LoadFixture fixture;
  FakeSerialLink* link = nullptr;
};

TEST_F(SendButton, WithoutAFirmwareFileSaysSoEveryTime) {
  press();
  EXPECT_EQ(fixture.env.notifier.messages,
            QStringList{"A required firmware file is missing.\n\nCopy new files from Quillmet server."});
  EXPECT_EQ(fixture.log(), QStringList{"Ready"});
  EXPECT_TRUE(buttonEnabled());  // although the rescan disabled it
  press();
  EXPECT_EQ(fixture.env.notifier.messages.size(), 2);
  EXPECT_TRUE(link->writes.isEmpty());
}

struct LeaveCase {
  const char* name;
  std::function<void(PrepareRZ7&)> leave;
};

class LeavingInstructions : public SendButton, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingInstructions, WithoutOkNoLoadWindowOpens) {
  fixture.addFirmware(firmwareFile(windowImage(0)));
  const DialogDriver driver(GetParam().leave);
  press();
  EXPECT_FALSE(driver.loadWindowSeen);
  EXPECT_EQ(fixture.log(), (QStringList{"Loading firmware from " + Globals.m_FolderPath, "Ready"}));
  EXPECT_TRUE(link->writes.isEmpty());
  EXPECT_TRUE(buttonEnabled());
  EXPECT_FALSE(Globals.m_okpressed);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingInstructions,
    ::testing::Values(LeaveCase{"Cancel", [](PrepareRZ7& w) { w.PushButton2()->push(); }},
                      LeaveCase{"Escape", [](PrepareRZ7& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
                      LeaveCase{"CloseBox", [](PrepareRZ7& w) { w.close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SendButton, PressWhileALoadRunsDoesNothing) {
  fixture.addFirmware(firmwareFile(windowImage(0)));
  const DialogDriver driver([this](PrepareRZ7& w) {
    // Raised from code while the first press still runs.
    fixture.window->SendRZ7Button_Action();
    w.PushButton2()->push();
  });
  press();
  EXPECT_EQ(fixture.log(), (QStringList{"Loading firmware from " + Globals.m_FolderPath, "Ready"}));
}

TEST(PrepareRZ7Window, TellsHowToStartTheBootLoader) {
  FreshGlobals fresh;
  PrepareRZ7 window;
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Prepare RZ7 to Receive Firmware"));
  EXPECT_EQ(window.size(), QSize(500, 317));
  EXPECT_EQ(PrepareRZ7::instructions().size(), 281);
  EXPECT_TRUE(PrepareRZ7::instructions().startsWith(QStringLiteral("Turn the RZ7 off\r\rPress")));
  EXPECT_EQ(window.PushButton1()->text(), QStringLiteral("OK"));
  EXPECT_FALSE(window.PushButton1()->isDefault());
  window.PushButton1()->push();
  EXPECT_TRUE(Globals.m_okpressed);
}

TEST(LoadWindowsPlace, CentredOverTheMainWindowFortyPixelsBelowItsTop) {
  EXPECT_EQ(macroEditorPosition(QRect(100, 50, 801, 600), PrepareRZ7::kWidth), QPoint(250, 90));
  EXPECT_EQ(macroEditorPosition(QRect(-1000, 50, 801, 600), LoadWindow::kWidth), QPoint(-849, 90));
}

// One press of the button loads the firmware into a generator waiting in its boot
// loader, and the Firmware tab then shows the revision it reports.
class SendOnSimulator : public ::testing::Test {
 protected:
  void TearDown() override { sim.stop(); }

  ScopedSystemClock clock{50};
  LoadFixture fixture;
  SimulatorProcess sim;
};

TEST_F(SendOnSimulator, OnePressLoadsAndVerifiesTheFirmware) {
  ASSERT_TRUE(sim.start({"--boot-loader", "--restart-delay-ms", "100"}));
  ASSERT_TRUE(useSimulatorSerial1(*fixture.window, sim));
  fixture.addFirmware(firmwareFile(checkedWindowImage()));
  fixture.window->show();
  const DialogDriver driver([](PrepareRZ7& w) { w.PushButton1()->push(); });

  fixture.window->SendRZ7Button()->push();

  EXPECT_TRUE(driver.loadWindowSeen);
  const QPoint expected = macroEditorPosition(fixture.window->geometry(), 500);
  EXPECT_EQ(driver.instructionsPlace, expected);
  EXPECT_EQ(driver.loadWindowPlace, expected);
  EXPECT_EQ(LoadWindow::existing(), nullptr);  // closed by itself: Trace is off
  const QStringList lines = fixture.log();
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines.at(lines.size() - 3), QStringLiteral("RZ7 firmware load is complete"));
  // A successful load has the revision read again.
  EXPECT_TRUE(lines.at(lines.size() - 2).startsWith(QStringLiteral("RZ7 Revision 01.05. ")));
  EXPECT_EQ(lines.last(), QStringLiteral("Ready"));
  EXPECT_EQ(fixture.installed(), QStringLiteral("01.05"));
  EXPECT_TRUE(fixture.window->SendRZ7Button()->isEnabled());
  fixture.window->hide();
}

}  // namespace
