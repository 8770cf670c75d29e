#pragma once

#include <QString>
#include <QStringList>

namespace firmware {

// Whether a line of the server's name list may be fetched as a firmware file: once
// trimmed of blanks it is a plain file name (not empty, no "/", "\", "..", control
// characters) of the form "rz7_" + revision + ".hex", prefix and extension in any
// letter case. A listing comes from outside, so nothing else is ever fetched for it:
// a name can never lead out of the firmware folder.
bool isFetchableFirmwareName(const QString& listingEntry);

// The listing entry the download fetches: among the fetchable entries, the one whose
// revision has the strictly highest value, the first in listing order among equals;
// -1 when no entry has a revision above 0. `revision` gets the chosen revision text.
qsizetype newestServerFirmware(const QStringList& listing, QString* revision);

}  // namespace firmware
