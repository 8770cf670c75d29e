// Where received bytes go: the parser, the terminal, or nowhere yet.
#include "RecordingReplyTargets.h"

#include "core/Globals.h"
#include "link/RadioState.h"
#include "link/ReceiveRoad.h"
#include "link/TerminalText.h"
#include "platform/SerialLink.h"
#include "platform/controls/TextArea.h"
#include "support/FakeClock.h"
#include "support/FakeSerialLink.h"
#include "support/FreshGlobals.h"
#include "support/FakeServices.h"
#include "support/GeneratorScripts.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A complete status record: frequency, level 02 and output 01, each turned into one target call.
const QByteArray kStatus = "I,00014250000,02,00,01;";

class ReceiveRoad : public ::testing::Test {
 protected:
  // Each data-available signal from the link runs the receive road with the fixture's startup
  // flag, targets and terminal feed.
  void SetUp() override {
    QObject::connect(&link, &platform::SerialLink::dataAvailable,
                     [this] { routeReceivedData(link, startup, targets, feed); });
  }
  FreshGlobals fresh;
  FakeSerialLink link;
  bool startup = false;
  RecordingReplyTargets targets;
  platform::TextArea terminal;
  TerminalFeed feed{terminal};
};

TEST_F(ReceiveRoad, ParsesOnTheOperateTabAndWhileAnEditorIsOpen) {
  Globals.m_TabPanel = MainTab::Operate;
  // The complete record gives three calls. The unfinished "M,0" waits in m_RZ7data, and the port
  // is drained.
  link.arrive(kStatus + "M,0");
  EXPECT_EQ(targets.calls.size(), 3);
  EXPECT_EQ(Globals.m_RZ7data, "M,0");
  EXPECT_TRUE(link.pending().isEmpty());

  Globals.m_TabPanel = MainTab::Configuration;
  // On the Configuration tab, bytes are parsed only while the memory editor is open. The reply
  // then fills editor memory 1 with 3.520000, and nothing goes to the terminal.
  Globals.EditingFrequencyMemories = true;
  link.arrive("1,00003520000;");
  EXPECT_EQ(targets.calls.last(), "editor memory 1 3.520000");
  EXPECT_FALSE(feed.hasPending());
}

TEST_F(ReceiveRoad, LeavesTheBytesInThePortOnTabsThatDoNotRead) {
  // On these tabs nothing is read, so three arrivals pile up in the port.
  for (const qint64 tab : {MainTab::Port, MainTab::Firmware, MainTab::Configuration}) {
    Globals.m_TabPanel = tab;
    link.arrive(kStatus);
  }
  EXPECT_EQ(link.pending(), kStatus + kStatus + kStatus);
  EXPECT_TRUE(Globals.m_RZ7data.isEmpty());
  EXPECT_TRUE(targets.calls.isEmpty());
}

TEST_F(ReceiveRoad, ReadsNothingDuringStartUpAndEverythingAtTheFirstEventAfter) {
  startup = true;
  Globals.m_TabPanel = MainTab::Operate;
  // During start-up, a record split over two arrivals stays in the port. The first arrival after
  // start-up reads all three pieces together, so the calls come in order.
  link.arrive("I,00014250000,");
  link.arrive("02,00,01;");
  EXPECT_EQ(link.pending(), kStatus);

  startup = false;
  link.arrive("M,05,00014020000;");
  EXPECT_EQ(targets.calls, QStringList({"frequency 14.250000", "level 2", "output on",
                                        "caption 5 14.020000"}));
}

TEST_F(ReceiveRoad, ShowsRawBytesInTheTerminalOnTheCommandTesterTab) {
  Globals.m_TabPanel = MainTab::CommandTester;
  // The terminal shows CR and LF as "\xD" and "\xA". flush is needed because the feed holds text
  // back until then.
  link.arrive("V,0105;\r\n");
  feed.flush();
  EXPECT_EQ(terminal.text(), "V,0105;\\xD\\xA");
  EXPECT_TRUE(Globals.m_RZ7data.isEmpty());
  EXPECT_TRUE(targets.calls.isEmpty());
  EXPECT_TRUE(link.pending().isEmpty());
}

TEST_F(ReceiveRoad, NeverReadsWhileABlockingExchangeHoldsThePort) {
  Globals.m_TabPanel = MainTab::Operate;
  {
    // While held, this reader keeps both the signal and a direct call from taking bytes.
    platform::ExclusiveRead exclusive(link);
    link.arrive(kStatus);                                   // no data-available event
    routeReceivedData(link, startup, targets, feed);  // nor a stray direct call
  }
  EXPECT_EQ(link.pending(), kStatus);
  EXPECT_TRUE(targets.calls.isEmpty());
}

// Bytes that arrive while a link test runs its Trace lines (which run the event loop)
// belong to the test's own exchange, never to the receive road.
TEST_F(ReceiveRoad, NeverSeesTheRepliesOfARefresh) {
  FakeClock clock;
  ScopedClock useClock(clock);
  Globals.m_TabPanel = MainTab::Operate;
  Globals.m_Verbose = true;
  // Every Trace line runs the event loop and injects a status record. Refresh must still read
  // revision 01.05, and the targets must get nothing.
  Globals.statusSink = [this] { link.arrive(kStatus); };
  RadioState.attach(&link);
  link.responder = generator_scripts::mainFirmware();
  EXPECT_TRUE(RadioState.Refresh(0));
  EXPECT_EQ(Globals.m_strMcuRevision, "01.05");
  EXPECT_TRUE(targets.calls.isEmpty());
  EXPECT_TRUE(Globals.m_RZ7data.isEmpty());
}

}  // namespace
