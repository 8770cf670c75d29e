/*
 * Picks the newest firmware file from a list of names and turns folder paths into the form the
 * program stores. The default folder comes from the system's application-data folder through
 * folderSetting, and createDefaultFirmwareFolder makes it with the typed-folder walk.
 */
#include "firmware/FirmwareFolder.h"

#include "firmware/TypedFolder.h"
#include "platform/NumberText.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace firmware {
namespace {

const QString kExtension = QStringLiteral(".hex");

QString applicationDataFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

}  // namespace

QString GetNewestRevision(const QString& prefix, const QStringList& names, qsizetype& position) {
  QString best;
  double bestValue = 0.0;
  for (qsizetype i = 0; i < names.size(); ++i) {
    const QString& name = names.at(i);
    // The length test keeps the prefix and the extension from overlapping inside a short name.
    if (name.size() < prefix.size() + kExtension.size() ||
        !name.startsWith(prefix, Qt::CaseInsensitive) ||
        !name.endsWith(kExtension, Qt::CaseInsensitive)) {
      continue;
    }
    const QString revision = name.mid(prefix.size(), name.size() - prefix.size() - kExtension.size());
    const double value = platform::textToNumber(revision);
    // The comparison is strict and bestValue starts at 0, so the first of equal revisions wins and
    // no value of 0 or less is taken: "rz7_105.hex", "RZ7_110.HEX", "rz7_110.hex" give "110" with
    // position 1.
    if (value > bestValue) {
      best = revision;
      bestValue = value;
      position = i;
    }
  }
  return best;
}

QStringList regularFileNames(const QString& folder) {
  // Without QDir::System: a pipe, socket or device named like a firmware file is no
  // more a firmware file than a folder is.
  return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QString defaultFirmwareFolder() {
  const QString data = applicationDataFolder();
  if (data.isEmpty()) {
    return {};
  }
  return folderSetting(QDir(data).filePath(QStringLiteral("Quillmet/RZ7 Firmware")));
}

bool createDefaultFirmwareFolder(QString* why) {
  const QString folder = defaultFirmwareFolder();
  if (folder.isEmpty()) {
    if (why != nullptr) {
      *why = QStringLiteral("the system names no folder for the program's data");
    }
    return false;
  }
  // The walk of a typed folder, as it tells which level could not be made and why.
  const FolderWalk walk = createTypedFolder(folder);
  if (walk.result != FolderWalk::Result::Reached && why != nullptr) {
    *why = walk.why;
  }
  return walk.result == FolderWalk::Result::Reached;
}

QString defaultFolderFailureLine(const QString& why) {
  return QStringLiteral("Default firmware folder not created: %1.").arg(why);
}

QString folderSetting(const QString& path) {
  // cleanPath drops a trailing slash except on the root, so one is added back: "fw/../x" under
  // "/home/u" becomes "/home/u/x/", while "/" stays "/".
  QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  if (!absolute.endsWith(u'/')) {
    absolute += u'/';
  }
  return absolute;
}

}  // namespace firmware
