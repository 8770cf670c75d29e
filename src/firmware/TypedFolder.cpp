#include "firmware/TypedFolder.h"

#include "firmware/FirmwareFolder.h"
#include "platform/FileFailureReason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>

#include <sys/stat.h>

namespace firmware {
namespace {

// Makes one folder; on failure `why` says why, in the program's words.
bool makeFolder(const QString& path, QString& why) {
  if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0) {
    return true;
  }
  const int systemError = errno;
  why = cannotCreateReason(
      path, platform::fileFailureReason(path, platform::FileTask::MakeFolder, systemError));
  return false;
}

}  // namespace

QString existingFolderSetting(const QString& typed) {
  if (!QDir::isAbsolutePath(typed) || !QFileInfo(typed).isDir()) {
    return {};
  }
  return folderSetting(typed);
}

QString whyNotAFolder(const QString& typed) {
  if (!QDir::isAbsolutePath(typed)) {
    return {};
  }
  // Cleaned, so that a trailing "/" after a file's name still finds the file. Links are
  // followed: a link to a folder is a folder, one that leads nowhere names nothing. The
  // nearest item that exists on the way down decides: below a file no folder can be made.
  QFileInfo item(QDir::cleanPath(typed));
  while (!item.exists() && !item.isRoot()) {
    item = QFileInfo(item.path());
  }
  return item.exists() && !item.isDir() ? notAFolderReason(item.filePath()) : QString();
}

FolderWalk createTypedFolder(const QString& typed) {
  // Here the one volume is the root of the file system, whose name in a path is the
  // empty text before the first "/".
  const QStringList parts = typed.split(u'/');
  FolderWalk walk;
  if (!parts.first().isEmpty()) {
    walk.result = FolderWalk::Result::NoVolume;
    walk.volume = parts.first();
    return walk;
  }
  QString current = QStringLiteral("/");
  for (qsizetype i = 1; i < parts.size(); ++i) {
    const QString& part = parts.at(i);
    if (part.isEmpty()) {
      continue;
    }
    if (!QFileInfo(current).isDir()) {
      walk.why = notAFolderReason(current);
      return walk;
    }
    const QString child = QDir(current).filePath(part);
    if (!QFileInfo::exists(child) && !makeFolder(child, walk.why)) {
      return walk;
    }
    current = child;
  }
  if (!QFileInfo(current).isDir()) {
    walk.why = notAFolderReason(current);
    return walk;
  }
  walk.result = FolderWalk::Result::Reached;
  walk.setting = folderSetting(current);
  return walk;
}

QString noVolumeNotice(const QString& volume) {
  return QStringLiteral("Volume \"%1\" does not exist. Cannot create folder..").arg(volume);
}

QString notAFolderReason(const QString& path) {
  return QStringLiteral("\"%1\" is not a folder").arg(path);
}

QString cannotCreateReason(const QString& path, const QString& why) {
  const QString failure = QStringLiteral("cannot create \"%1\"").arg(path);
  return why.isEmpty() ? failure : QStringLiteral("%1: %2").arg(failure, why);
}

QString notAFullPath(const QString& typed) {
  return QStringLiteral("\"%1\" is not a full path").arg(typed);
}

QString refusedFolderNotice() { return QStringLiteral("Cannot create folder!\nInvalid Path!"); }

QString refusedFolderLine(const QString& why) {
  return QStringLiteral("Firmware folder not changed: %1.").arg(why);
}

}  // namespace firmware
