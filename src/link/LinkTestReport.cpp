#include "link/LinkTestReport.h"

#include "core/Globals.h"
#include "platform/NumberText.h"

LinkTestReport linkTestReport(const QString& status, const QString& revision,
                              const QString& portName, double bitsPerSecond) {
  const QString speed = speedText(bitsPerSecond);
  if (sameText(status, QStringLiteral("BootLoader"))) {
    return {QStringLiteral("RZ7 boot loader is ready for firmware load. RS232 ") + speed +
                QStringLiteral(" bps."),
            QStringLiteral("RZ7 boot loader is ready for firmware load.")};
  }
  if (sameText(status, QStringLiteral("Main"))) {
    // The notice breaks after the revision; the log keeps it all on one line and, as
    // it always has, without the final full stop.
    const QString first = QStringLiteral("RZ7 Revision ") + revision + QStringLiteral(". ");
    const QString second =
        portName + QStringLiteral(" RS232 speed is ") + speed + QStringLiteral(" bps");
    return {first + u'\n' + second + u'.', first + second};
  }
  return {QStringLiteral("RZ7 is not responding."), QString()};
}

QString speedText(double bitsPerSecond) {
  return platform::formatNumber(bitsPerSecond, QStringLiteral("#####"));
}
