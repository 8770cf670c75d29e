#include "firmware/DownloadCheck.h"

#include "firmware/IntelHex.h"

namespace firmware {

bool isSoundFirmwareFile(const QByteArray& bytes, QString* why) {
  const HexReadResult result = readIntelHex(bytes);
  if (!result.ok() && why != nullptr) {
    const QString fault = hexFaultText(result.fault());
    *why = QStringLiteral("line %1: %2")
               .arg(result.faultLine())
               .arg(fault.isEmpty() ? QStringLiteral("a character that is no hex digit") : fault);
  }
  return result.ok();
}

}  // namespace firmware
