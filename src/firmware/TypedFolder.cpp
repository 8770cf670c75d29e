#include "firmware/TypedFolder.h"

#include "firmware/FirmwareFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace firmware {

QString existingFolderSetting(const QString& typed) {
  if (!QDir::isAbsolutePath(typed) || !QFileInfo(typed).isDir()) {
    return {};
  }
  return folderSetting(typed);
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
    const QFileInfo here(current);
    if (!here.isDir()) {
      return walk;  // a file cannot hold a folder
    }
    const QString child = QDir(current).filePath(part);
    if (!QFileInfo::exists(child) && !QDir(current).mkdir(part)) {
      return walk;
    }
    current = child;
  }
  const QFileInfo last(current);
  if (!last.exists()) {
    return walk;
  }
  walk.result = FolderWalk::Result::Reached;
  walk.setting = last.isDir() ? folderSetting(current) : last.absoluteFilePath();
  return walk;
}

QString noVolumeNotice(const QString& volume) {
  return QStringLiteral("Volume \"%1\" does not exist. Cannot create folder..").arg(volume);
}

}  // namespace firmware
