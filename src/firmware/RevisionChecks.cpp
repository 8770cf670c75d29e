/*
 * Turns the link state and the revision texts into the Firmware tab's log line, its newer-firmware
 * verdict and the revision it shows. All three functions are free and keep no state.
 */
#include "firmware/RevisionChecks.h"

#include "core/Globals.h"
#include "link/LinkTestReport.h"
#include "platform/NumberText.h"

namespace firmware {

QString revisionCheckLine(const QString& status, const QString& revision,
                          const QString& portName, double bitsPerSecond) {
  if (sameText(status, QStringLiteral("Unknown"))) {
    return QStringLiteral("RZ7 is not responding.");
  }
  if (sameText(status, QStringLiteral("BootLoader"))) {
    return QStringLiteral("RZ7 boot loader is waiting for firmware load.");
  }
  if (sameText(status, QStringLiteral("Main"))) {
    // No second text is passed to mainFirmwareText, and a full stop closes the line.
    return mainFirmwareText(revision, QString(), portName, bitsPerSecond) + u'.';
  }
  return {};
}

bool isNewerFirmware(const QString& available, const QString& installed) {
  if (sameText(installed, QStringLiteral("N/A"))) {
    return false;
  }
  // Both texts go through the same conversion, so "01.05" against "01.04" compares 1.05 with 1.04
  // and gives true.
  return platform::textToNumber(available) > platform::textToNumber(installed);
}

QString availableRevisionText(const QString& revision) {
  if (revision.isEmpty()) {
    return QStringLiteral("Missing");
  }
  return platform::formatNumber(platform::textToNumber(revision), QStringLiteral("00\\.00"));
}

}  // namespace firmware
