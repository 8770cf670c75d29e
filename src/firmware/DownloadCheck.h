#pragma once

#include <QByteArray>
#include <QString>

namespace firmware {

// TEMPORARY minimal Intel HEX check, to be replaced by the firmware reader's own check:
// every non-blank line is a record (":", byte count, address, type 00-05, data,
// checksum that sums the record to 0) and an end-of-file record is present. False
// with the reason in `why` otherwise.
bool isSoundFirmwareFile(const QByteArray& bytes, QString* why);

}  // namespace firmware
