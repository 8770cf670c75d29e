#include "platform/FileFailureReason.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>

namespace platform {
namespace {

QString shown(const QFileInfo& item) { return QDir::toNativeSeparators(item.filePath()); }

// A link whose target is not there; a folder cannot be made in its place.
bool leadsNowhere(const QFileInfo& item) { return item.isSymLink() && !item.exists(); }

// The disk that holds `existing`, when it takes no more: read-only or full.
QString diskProblem(const QString& existing) {
  const QStorageInfo disk(existing);
  if (!disk.isValid()) {
    return {};
  }
  if (disk.isReadOnly()) {
    return QStringLiteral("it is on a disk that cannot be written");
  }
  if (disk.bytesAvailable() <= 0) {
    return QStringLiteral("the disk is full");
  }
  return {};
}

QString folderNotWritable(const QFileInfo& folder) {
  return QStringLiteral("no permission to write in the folder \"%1\"").arg(shown(folder));
}

// Why a folder takes no new names or removals: its disk takes no writing, or its rights
// keep the user out.
QString folderClosed(const QFileInfo& folder) {
  const QStorageInfo disk(folder.filePath());
  return disk.isValid() && disk.isReadOnly()
             ? QStringLiteral("it is on a disk that cannot be written")
             : folderNotWritable(folder);
}

// The path names an item that is there.
QString problemOfItem(const QFileInfo& item, FileTask task) {
  if (task == FileTask::MakeFolder) {
    return item.isDir() ? QString() : QStringLiteral("an item of that name is in the way");
  }
  if (item.isDir()) {
    return QStringLiteral("it is a folder");
  }
  if (!item.isFile()) {
    return QStringLiteral("it is not a plain file");
  }
  if (task == FileTask::ReadFile) {
    return item.isReadable() ? QString() : QStringLiteral("no permission to read it");
  }
  // The disk first: a read-only disk also makes every file and folder on it unwritable.
  if (const QString disk = diskProblem(item.filePath()); !disk.isEmpty()) {
    return disk;
  }
  if (!item.isWritable()) {
    return QStringLiteral("no permission to write it");
  }
  // A file is replaced by writing its new content beside it, in its folder.
  const QFileInfo folder(item.path());
  return folder.isWritable() ? QString() : folderNotWritable(folder);
}

// The path names nothing: the nearest item on the way that is there tells why.
QString problemOnTheWay(const QFileInfo& self, FileTask task) {
  QFileInfo missing = self;
  QFileInfo item(self.path());
  while (!item.exists() && !item.isRoot()) {
    if (leadsNowhere(item)) {
      return QStringLiteral("\"%1\" is a link that leads nowhere").arg(shown(item));
    }
    missing = item;
    item = QFileInfo(item.path());
  }
  if (!item.isDir()) {
    return QStringLiteral("\"%1\" is not a folder").arg(shown(item));
  }
  if (!item.isExecutable()) {
    return QStringLiteral("no permission to open the folder \"%1\"").arg(shown(item));
  }
  if (task == FileTask::ReadFile) {
    return missing.filePath() == self.filePath() ? QStringLiteral("it does not exist")
                           : QStringLiteral("the folder \"%1\" does not exist").arg(shown(missing));
  }
  if (const QString disk = diskProblem(item.filePath()); !disk.isEmpty()) {
    return disk;
  }
  return item.isWritable() ? QString() : folderNotWritable(item);
}

// What only the failed call itself can tell.
QString systemErrorWords(int systemError) {
  switch (systemError) {
    case ENOSPC:
      return QStringLiteral("the disk is full");
    case EDQUOT:
      return QStringLiteral("your disk quota is used up");
    case EROFS:
      return QStringLiteral("it is on a disk that cannot be written");
    case EIO:
      return QStringLiteral("the disk reported a fault");
    case EFBIG:
      return QStringLiteral("the file is larger than the system allows");
    case ENAMETOOLONG:
      return QStringLiteral("the name is too long");
    case ELOOP:
      return QStringLiteral("its path leads round a loop of links");
    case EACCES:
    case EPERM:
      return QStringLiteral("the system does not permit it");
    default:
      return {};
  }
}

// A copy that arrived beside `self` could not take its name. The copy was written in the
// same folder a moment before, so that folder was there and could be written then.
QString problemPuttingInPlace(const QFileInfo& self, int systemError) {
  if (const QString inTheWay = itemInTheWay(self.filePath()); !inTheWay.isEmpty()) {
    return inTheWay;
  }
  const QFileInfo folder(self.path());
  if (!folder.isDir() || systemError == ENOENT || systemError == ENOTDIR) {
    return QStringLiteral("the copy or the folder was removed while the file arrived");
  }
  if (!folder.isWritable()) {
    return folderClosed(folder);
  }
  // The folder takes new names, yet this one is refused: a folder marked sticky, or a
  // file of that name marked immutable.
  if ((systemError == EACCES || systemError == EPERM) && self.exists()) {
    return QStringLiteral("no permission to replace the file of that name");
  }
  return systemErrorWords(systemError);
}

QString problemRemoving(const QFileInfo& self, int systemError) {
  if (self.isDir() && !self.isSymLink()) {
    return QStringLiteral("it is a folder");
  }
  const QFileInfo folder(self.path());
  if (!folder.isWritable()) {
    return folderClosed(folder);
  }
  return systemErrorWords(systemError);
}

}  // namespace

QString itemInTheWay(const QString& path) {
  const QFileInfo item(path);
  if (item.isSymLink()) {
    return item.isDir() ? QStringLiteral("a folder of that name is in the way")
                        : QStringLiteral("a link of that name is in the way");
  }
  if (!item.exists() || item.isFile()) {
    return {};
  }
  return item.isDir() ? QStringLiteral("a folder of that name is in the way")
                      : QStringLiteral("an item of that name that is no file is in the way");
}

QString fileFailureReason(const QString& path, FileTask task, int systemError) {
  const QFileInfo self(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
  if (task == FileTask::PutInPlace) {
    return problemPuttingInPlace(self, systemError);
  }
  if (task == FileTask::RemoveFile) {
    return problemRemoving(self, systemError);
  }
  QString why;
  if (leadsNowhere(self)) {
    why = QStringLiteral("it is a link that leads nowhere");
  } else if (self.exists()) {
    why = problemOfItem(self, task);
  } else {
    why = problemOnTheWay(self, task);
  }
  return why.isEmpty() ? systemErrorWords(systemError) : why;
}

}  // namespace platform
