/*
 * Builds the notice and the activity-log line for the link test from the sensed status; the
 * boot-loader and main-firmware wordings share speedText, and both main lines come from
 * mainFirmwareText.
 */
#include "link/LinkTestReport.h"

#include "core/Globals.h"
#include "platform/NumberText.h"

LinkTestReport linkTestReport(const QString& status, const QString& revision,
                              const QString& portName, double bitsPerSecond) {
  // The boot-loader notice gives the speed; its log line leaves it out.
  if (sameText(status, QStringLiteral("BootLoader"))) {
    return {QStringLiteral("RZ7 boot loader is ready for firmware load. RS232 ") +
                speedText(bitsPerSecond) + QStringLiteral(" bps."),
            QStringLiteral("RZ7 boot loader is ready for firmware load.")};
  }
  if (sameText(status, QStringLiteral("Main"))) {
    // The notice ends with a full stop; the log line ends without one.
    return {mainFirmwareText(revision, QStringLiteral("\n"), portName, bitsPerSecond) + u'.',
            mainFirmwareText(revision, QString(), portName, bitsPerSecond)};
  }
  // Any other status gets a notice only, with an empty log line.
  return {QStringLiteral("RZ7 is not responding."), QString()};
}

QString speedText(double bitsPerSecond) {
  return platform::formatNumber(bitsPerSecond, QStringLiteral("#####"));
}

QString mainFirmwareText(const QString& revision, const QString& lineBreak,
                         const QString& portName, double bitsPerSecond) {
  // lineBreak sits right after "Revision x. ": revision "01.05", "\n", port "/dev/ttyUSB0", 9600
  // gives "RZ7 Revision 01.05. \n/dev/ttyUSB0 RS232 speed is 9600 bps".
  return QStringLiteral("RZ7 Revision ") + revision + QStringLiteral(". ") + lineBreak +
         portName + QStringLiteral(" RS232 speed is ") + speedText(bitsPerSecond) +
         QStringLiteral(" bps");
}
