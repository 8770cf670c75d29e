// Switching tabs: the record of the shown tab, the controls that need the main
// firmware, the Operate tab's request and where the keyboard focus goes.
#include "support/StartupEnvironment.h"

#include "core/Globals.h"
#include "mainwindow/Window1.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TabPanel.h"
#include "platform/controls/TextArea.h"
#include "platform/controls/TextField.h"
#include "support/FakeClock.h"
#include "support/FakeSerialLink.h"
#include "support/FakeServices.h"
#include "support/WindowFixtures.h"

#include <QApplication>
#include <QByteArray>
#include <QGroupBox>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>

namespace {

const QByteArray kOperateRequest =
    "I;m,00;m,01;m,02;m,03;m,04;m,05;m,06;m,07;m,08;m,09;m,10;m,11;";

struct StatusCase {
  const char* status;
  bool mainFirmware;  // the generator answers in its main firmware
  bool canLoad;       // "Send Firmware to RZ7" is offered
};

void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.status; }

class TabSwitching : public ::testing::TestWithParam<StatusCase> {
 protected:
  void SetUp() override {
    link = useFakeSerial1(*window);
    window->mStartup = false;
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Globals.m_FirmwareStatus = QString::fromLatin1(GetParam().status);
  }

  void showTab(int tab) { window->TabPanel1()->setValue(tab); }

  StartupEnvironment env;
  FakeClock clock;
  ScopedClock useClock{clock};
  WindowHolder<Window1> window;
  FakeSerialLink* link = nullptr;
};

TEST_P(TabSwitching, EachTabFollowsTheLinkState) {
  const StatusCase& c = GetParam();

  showTab(4);  // Command Tester
  EXPECT_EQ(Globals.m_TabPanel, 4);
  EXPECT_EQ(window->MacroButtonsGroupBox()->isEnabled(), c.mainFirmware);
  EXPECT_EQ(window->CommandMacroButton(14)->isEnabled(), c.mainFirmware);
  EXPECT_EQ(window->TesterField()->isEnabled(), c.mainFirmware);
  EXPECT_EQ(window->ClearButton()->isEnabled(), c.mainFirmware);
  EXPECT_TRUE(window->EditMacrosButton1()->isEnabled());
  EXPECT_EQ(QApplication::focusWidget() == window->TesterField(), c.mainFirmware);

  showTab(3);  // Configuration
  EXPECT_EQ(Globals.m_TabPanel, 3);
  EXPECT_EQ(window->EditFrequencyMemories()->isEnabled(), c.mainFirmware);
  EXPECT_EQ(window->EditSweepMemories()->isEnabled(), c.mainFirmware);
  EXPECT_EQ(window->EditOtherSettings()->isEnabled(), c.mainFirmware);

  showTab(1);  // Firmware: the copy keys act on the log at once, whatever the state
  EXPECT_EQ(Globals.m_TabPanel, 1);
  EXPECT_EQ(window->SendRZ7Button()->isEnabled(), c.canLoad);
  EXPECT_EQ(QApplication::focusWidget(), window->StatusField());

  showTab(0);  // Port
  EXPECT_EQ(Globals.m_TabPanel, 0);
  EXPECT_TRUE(link->writes.isEmpty());

  // Operate, twice: each visit with a main firmware asks again.
  showTab(2);
  showTab(0);
  showTab(2);
  EXPECT_EQ(Globals.m_TabPanel, 2);
  const QByteArrayList expected =
      c.mainFirmware ? QByteArrayList{kOperateRequest, kOperateRequest} : QByteArrayList{};
  EXPECT_EQ(link->writes, expected);
}

INSTANTIATE_TEST_SUITE_P(LinkStates, TabSwitching,
                         ::testing::Values(StatusCase{"Main", true, true},
                                           StatusCase{"BootLoader", false, true},
                                           StatusCase{"bootloader", false, true},
                                           StatusCase{"Unknown", false, false}));

}  // namespace
