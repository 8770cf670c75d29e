#include "link/ReceiveRoad.h"

#include "core/Globals.h"
#include "link/ReplyParser.h"
#include "link/TerminalText.h"
#include "platform/SerialLink.h"

void routeReceivedData(platform::SerialLink& link, bool startup, ReplyTargets& targets,
                       TerminalFeed& terminal) {
  // Link sensing and the firmware load wait for their replies in the port; the bytes
  // are theirs.
  if (startup || link.hasExclusiveReader()) {
    return;
  }
  const bool editorOpen = Globals.EditingFrequencyMemories || Globals.EditingOtherSettings ||
                          Globals.EditingSweepMemories;
  if (Globals.m_TabPanel == MainTab::Operate || editorOpen) {
    Globals.m_RZ7data += link.readAll();
    processRZ7data(targets);
  }
  if (Globals.m_TabPanel == MainTab::CommandTester) {
    terminal.receive(link.readAll());
  }
}
