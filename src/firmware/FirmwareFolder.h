#pragma once

#include <QString>
#include <QStringList>

namespace firmware {

// Firmware files are named "rz7_" + revision + ".hex"; the revision is the number
// major × 100 + minor in decimal digits (105 is revision 1.05).
inline const QString kFirmwarePrefix = QStringLiteral("rz7_");
inline const QString kReleaseNotesFile = QStringLiteral("rz7fwnotes.rtf");

// The revision text of the newest firmware file among `names`: the one whose revision
// has the strictly highest value, the first in the list among equals; "" when no name
// qualifies (a revision without a leading number, or of value 0 or less, never does).
// `position` is set to the chosen name's index and left alone when none is chosen.
QString GetNewestRevision(const QString& prefix, const QStringList& names, qsizetype& position);

// The names of the regular files in a folder (links to regular files count), in name
// order. Folders and other items are left out, so a folder named like a firmware file
// is never taken for one. A path that names a file, or nothing, lists no names.
QStringList regularFileNames(const QString& folder);

// The default firmware folder, "RZ7 Firmware" in "Quillmet" in the user's
// application-data folder, as an absolute path ending in "/"; empty when the system
// gives no application-data folder.
QString defaultFirmwareFolder();

// Creates "Quillmet" and "RZ7 Firmware" inside it where they are missing. False when
// there is no application-data folder or the folders could not be made; `why`, when
// given, then says which and why.
bool createDefaultFirmwareFolder(QString* why = nullptr);

// The activity-log line for a default folder that is not there and could not be made.
QString defaultFolderFailureLine(const QString& why);

// A folder path in the form the program stores and shows: absolute, ending in "/", so
// that appending a file name gives the file's path.
QString folderSetting(const QString& path);

}  // namespace firmware
