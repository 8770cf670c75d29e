/*
 * Runs the Intel HEX reader on the bytes and reports only its first problem as the reason.
 */
#include "firmware/DownloadCheck.h"

#include "firmware/IntelHex.h"

namespace firmware {

bool isSoundFirmwareFile(const QByteArray& bytes, QString* why) {
  const HexReadResult result = readIntelHex(bytes);
  if (!result.ok() && why != nullptr) {
    *why = hexProblemReason(result.problems.first());
  }
  return result.ok();
}

}  // namespace firmware
