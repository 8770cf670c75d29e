#pragma once

#include <QString>

namespace firmware {

// The server folder that holds the firmware files and the release notes.
inline const QString kServerFirmwareFolder = QStringLiteral("/RZ7/firmware");

// The download from the server into `folder`, up to the logoff: logs on, lists the
// server folder, fetches, checks and puts in place the newest firmware file when its
// revision is above `localRevision`, then (only when that file is in place) the release
// notes, logs the summary line and starts the logoff. Every failure leaves a line with
// its reason in the log, whatever Trace is. False, after that line and a message box,
// when it could not log on, find the server folder or list it; the caller then skips
// what follows a download.
bool downloadNewFirmware(const QString& folder, const QString& localRevision);

}  // namespace firmware
