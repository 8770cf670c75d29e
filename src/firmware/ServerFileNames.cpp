/*
 * Picks which firmware file of a server listing to fetch. Each name is screened first, then the
 * revision text between the prefix and the extension is compared by its numeric value.
 */
#include "firmware/ServerFileNames.h"

#include "firmware/FTPSessionClass.h"
#include "firmware/FirmwareFolder.h"
#include "platform/NumberText.h"

namespace firmware {
namespace {

const QString kExtension = QStringLiteral(".hex");

}  // namespace

bool isFetchableFirmwareName(const QString& listingEntry) {
  const QString name = listingEntry.trimmed();
  // The length check keeps the prefix and the extension from overlapping, so the mid() below never
  // gets a negative length.
  return ftpkit::isPlainFileName(name) &&
         name.size() >= kFirmwarePrefix.size() + kExtension.size() &&
         name.startsWith(kFirmwarePrefix, Qt::CaseInsensitive) &&
         name.endsWith(kExtension, Qt::CaseInsensitive);
}

qsizetype newestServerFirmware(const QStringList& listing, QString* revision) {
  qsizetype position = -1;
  double bestValue = 0.0;
  for (qsizetype i = 0; i < listing.size(); ++i) {
    if (!isFetchableFirmwareName(listing.at(i))) {
      continue;
    }
    const QString name = listing.at(i).trimmed();
    const QString text =
        name.mid(kFirmwarePrefix.size(), name.size() - kFirmwarePrefix.size() - kExtension.size());
    const double value = platform::textToNumber(text);
    // The best value starts at 0.0, so a revision that reads as 0 never wins.
    if (value > bestValue) {
      bestValue = value;
      position = i;
      *revision = text;
    }
  }
  // When nothing wins, *revision is left as the caller passed it.
  return position;
}

}  // namespace firmware
