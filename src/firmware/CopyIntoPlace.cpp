#include "firmware/CopyIntoPlace.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace firmware {

namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// A rename would replace a link itself, not what it points to: a link to a folder is
// caught here, before the rename.
std::optional<FileProblem> nativeItemInTheWay(const QByteArray& target) {
  struct stat item {};
  if (::lstat(target.constData(), &item) != 0 || S_ISREG(item.st_mode)) {
    return std::nullopt;
  }
  if (S_ISDIR(item.st_mode)) {
    return FileProblem::FolderInTheWay;
  }
  if (S_ISLNK(item.st_mode)) {
    struct stat pointed {};
    const bool toFolder = ::stat(target.constData(), &pointed) == 0 && S_ISDIR(pointed.st_mode);
    return toFolder ? FileProblem::FolderInTheWay : FileProblem::LinkInTheWay;
  }
  return FileProblem::OtherItemInTheWay;
}

// The system's error for a rename into, or a removal from, `folder` in plain words.
FileProblem problemOf(int error, const QString& folder, bool replacing) {
  switch (error) {
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY:
      return FileProblem::FolderInTheWay;
    case EACCES:
    case EPERM:
      // A folder this process may write refuses only the one name (a folder marked
      // sticky, or a file marked immutable).
      return replacing && ::access(native(folder).constData(), W_OK) == 0
                 ? FileProblem::NoPermissionToReplace
                 : FileProblem::NoPermissionInFolder;
    case ENOSPC:
    case EDQUOT:
      return FileProblem::DiskFull;
    case EROFS:
      return FileProblem::ReadOnlyDisk;
    case ENOENT:
    case ENOTDIR:
      return FileProblem::Gone;
    case EIO:
      return FileProblem::DiskFailed;
    default:
      return FileProblem::Refused;
  }
}

}  // namespace

std::optional<FileProblem> itemInTheWay(const QString& target) {
  return nativeItemInTheWay(native(target));
}

std::optional<FileProblem> putCopyInPlace(const QString& copy, const QString& target) {
  const QByteArray targetPath = native(target);
  if (const std::optional<FileProblem> problem = nativeItemInTheWay(targetPath)) {
    return problem;
  }
  if (std::rename(native(copy).constData(), targetPath.constData()) == 0) {
    return std::nullopt;
  }
  const int error = errno;
  return problemOf(error, QFileInfo(target).absolutePath(), true);
}

std::optional<FileProblem> removeCopy(const QString& copy, int* systemError) {
  if (::unlink(native(copy).constData()) == 0) {
    return std::nullopt;
  }
  const int error = errno;
  if (error == ENOENT) {
    return std::nullopt;
  }
  if (systemError != nullptr) {
    *systemError = error;
  }
  return problemOf(error, QFileInfo(copy).absolutePath(), false);
}

}  // namespace firmware
