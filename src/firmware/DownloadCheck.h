#pragma once

#include <QByteArray>
#include <QString>

namespace firmware {

// Whether a fetched copy may take a firmware file's name: the Intel HEX reader reads it
// whole, every record sound, up to an end-of-file record (a copy cut short at a record
// boundary has none and fails). False with the reason in `why` otherwise. Shows nothing.
bool isSoundFirmwareFile(const QByteArray& bytes, QString* why);

}  // namespace firmware
