// The main window's receive road and status output, wired to its own controls.
#include "core/Globals.h"
#include "link/RadioState.h"
#include "link/TerminalText.h"
#include "mainwindow/Window1.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/RadioButton.h"
#include "platform/controls/TextArea.h"
#include "platform/controls/TextField.h"
#include "support/FakeClock.h"
#include "support/FakeSerialLink.h"
#include "support/FakeServices.h"
#include "support/FreshGlobals.h"
#include "support/WindowFixtures.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

namespace {

// Wires a real Window1 to a fake serial link with fresh globals and a fake clock, so arriving
// bytes take the window's own receive road.
class Window1Link : public ::testing::Test {
 protected:
  // Replaces the window's serial port with the fake; link stays null until this runs.
  void SetUp() override {
    link = useFakeSerial1(window);
    // While mStartup is set, arriving bytes are left unread, as
    // NothingIsReadDuringStartUpOrOnOtherTabs shows.
    window.mStartup = false;
  }
  FreshGlobals fresh;
  FakeClock clock;
  ScopedClock useClock{clock};
  Window1 window;
  FakeSerialLink* link = nullptr;
};

TEST_F(Window1Link, AStatusRecordOnTheOperateTabShowsTheGeneratorsStateAndSendsNothing) {
  Globals.m_TabPanel = MainTab::Operate;
  // The memory record is split across two arrivals and completes only with the second,
  // "M,05,00014020000".
  link->arrive("I,00014250000,02,00,01;M,05,000");
  link->arrive("14020000;");

  EXPECT_EQ(window.CurrentFreq()->text(), QStringLiteral("14.250000"));
  EXPECT_TRUE(window.OutputLevel(2)->value());
  EXPECT_TRUE(window.EnableOutput()->value());
  EXPECT_EQ(window.FreqMemory(5)->text(), QStringLiteral("14.020000"));
  EXPECT_EQ(Globals.m_FreqMemories[5], QStringLiteral("00014020000"));
  // Setting the level and output boxes from a status record must not echo commands back to the
  // generator.
  EXPECT_TRUE(link->writes.isEmpty());  // neither "L," nor "O," goes back
  EXPECT_TRUE(Globals.m_RZ7data.isEmpty());
}

TEST_F(Window1Link, TheCommandTesterTabShowsRawBytesWithEscapes) {
  Globals.m_TabPanel = MainTab::CommandTester;
  // Ten bytes: the seven of "V,0105;", then CR, LF and 0xC8, which show as hex escapes.
  link->arrive(QByteArray("V,0105;\r\n\xc8", 10));
  // The feed holds reads until its batch time passes; flushing shows them at once.
  window.terminalFeed().flush();
  EXPECT_EQ(window.TesterTermField()->text(), QStringLiteral("V,0105;\\xD\\xA\\xC8"));
}

TEST_F(Window1Link, NothingIsReadDuringStartUpOrOnOtherTabs) {
  Globals.m_TabPanel = MainTab::Operate;
  window.mStartup = true;
  link->arrive("I,00014250000,02,00,01;");
  // The bytes wait in the link, neither parsed nor consumed.
  EXPECT_EQ(link->pending(), QByteArray("I,00014250000,02,00,01;"));

  window.mStartup = false;
  // Data arriving on the Firmware tab also stays pending, after the bytes held during start-up.
  Globals.m_TabPanel = 1;  // Firmware
  link->arrive("G,01;");
  EXPECT_EQ(link->pending(), QByteArray("I,00014250000,02,00,01;G,01;"));
  EXPECT_TRUE(window.CurrentFreq()->text().isEmpty());
}

TEST_F(Window1Link, ABlockingExchangeKeepsItsRepliesFromTheReceiveRoad) {
  Globals.m_TabPanel = MainTab::Operate;
  Globals.m_FirmwareStatus = QStringLiteral("Main");
  // Runs on each write; for "V;" the reply arrives while SendReadCommand is still waiting.
  link->responder = [this](const QByteArray& written) {
    // The reply arrives while the exchange waits, with the data-available event.
    if (written == "V;") {
      link->arrive("I,00007000000,01,00,00;V,0105;");
    }
    return QByteArray();
  };
  ASSERT_TRUE(RadioState.SendReadCommand(QStringLiteral("V;")));
  // The exchange takes the fields of the first record that arrives, the status record, and the
  // receive road never shows it.
  EXPECT_EQ(RadioState.strResult, QStringLiteral("00007000000,01,00,00"));
  EXPECT_TRUE(window.CurrentFreq()->text().isEmpty());
}

TEST_F(Window1Link, StatusLinesReachTheActivityLogWithATimeStamp) {
  Globals.SetStatusText(QStringLiteral("RZ7 is not responding."), false);
  // Trace is off, so only the first line reaches the log; the pattern demands exactly one stamped
  // line.
  Globals.SetStatusText(QStringLiteral("Send \"V;\""), true);  // Trace is off
  const QString log = window.StatusField()->text();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d RZ7 is not responding\\.\\n$"))
                  .match(log)
                  .hasMatch())
      << log.toStdString();
}

}  // namespace
