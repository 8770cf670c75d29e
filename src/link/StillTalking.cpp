/*
 * Builds the refusal line for the activity log, and refuses an action only while the port has an
 * exclusive reader.
 */
#include "link/StillTalking.h"

#include "core/Globals.h"
#include "platform/SerialLink.h"

QString stillTalkingLine(const QString& what) {
  return QStringLiteral("%1 not started: the program is still talking to the generator.")
      .arg(what);
}

bool refusedWhileTalking(const platform::SerialLink& port, const QString& what) {
  // Without an exclusive reader no blocking exchange holds the port, so the action may go ahead
  // and nothing is logged.
  if (!port.hasExclusiveReader()) {
    return false;
  }
  Globals.SetStatusText(stillTalkingLine(what), false);
  return true;
}
