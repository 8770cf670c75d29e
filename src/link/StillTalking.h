#pragma once

#include <QString>

namespace platform {
class SerialLink;
}

// The link test, the revision checks and the firmware load each talk to the generator in
// a blocking exchange that lets events run while it waits. A click that starts another one
// meanwhile would nest it inside the first: its probes would be held back until the first
// ends, so it would time out and report a silent generator, and its bytes would then reach
// the generator after all. Such a click, and a port chosen meanwhile (the exchange would
// go on with another device), is refused with a line in the activity log instead.

// The activity-log line for `what` refused so: "The revision check not started: the
// program is still talking to the generator."
QString stillTalkingLine(const QString& what);

// True, after writing stillTalkingLine(what) to the activity log, while a blocking exchange
// holds `port`; false, saying nothing, otherwise.
bool refusedWhileTalking(const platform::SerialLink& port, const QString& what);
