#pragma once

#include <QString>

// The comparisons and texts of the revision checks on the Firmware tab.
namespace firmware {

// The activity-log line after the generator's revision check, by the link state
// (letter case ignored): "Unknown", "BootLoader" and "Main" each have one, any other
// state none (an empty text).
QString revisionCheckLine(const QString& status, const QString& revision,
                          const QString& portName, double bitsPerSecond);

// Whether the newest local firmware is newer than the installed one, by the texts the
// Firmware tab shows: each counts by the number it begins with ("01.05" is 1.05,
// "Missing", "---" and "??.??" are 0), and an installed "N/A" (a revision the
// generator could not tell) is never older.
bool isNewerFirmware(const QString& available, const QString& installed);

// The newest local revision as the Firmware tab shows it: "105" as "01.05"; no
// revision as "Missing".
QString availableRevisionText(const QString& revision);

}  // namespace firmware
