#pragma once

class ReplyTargets;
class TerminalFeed;

namespace platform {
class SerialLink;
}

// Window1.Serial1_DataAvailable: where the bytes waiting in the port go.
//  - Parser road: on the Operate tab, or while a settings editor is open, the bytes
//    join Globals.m_RZ7data and the reply parser handles the complete records.
//  - Terminal road: on the Command Tester tab the bytes go to the terminal.
//  - Otherwise, during start-up (`startup`), or while a blocking exchange reads the
//    port itself, nothing is read: the bytes wait in the port for the next reader.
void routeReceivedData(platform::SerialLink& link, bool startup, ReplyTargets& targets,
                       TerminalFeed& terminal);
