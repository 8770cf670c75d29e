#include "firmware/CopyIntoPlace.h"

#include "platform/FileFailureReason.h"

#include <QFile>

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace firmware {

std::optional<QString> putCopyInPlace(const QString& copy, const QString& target) {
  // A rename would replace a link itself, not what it leads to: what is in the way is
  // caught before the rename.
  if (QString inTheWay = platform::itemInTheWay(target); !inTheWay.isEmpty()) {
    return inTheWay;
  }
  if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(target).constData()) ==
      0) {
    return std::nullopt;
  }
  const int error = errno;
  return platform::fileFailureReason(target, platform::FileTask::PutInPlace, error);
}

CopyRemoval removeCopy(const QString& copy) {
  if (::unlink(QFile::encodeName(copy).constData()) == 0) {
    return {};
  }
  const int error = errno;
  // No item of that name, or a folder on the way is gone: nothing of the copy is there.
  if (error == ENOENT || error == ENOTDIR) {
    return {CopyRemoval::Outcome::AlreadyGone, error, {}};
  }
  return {CopyRemoval::Outcome::Left, error,
          platform::fileFailureReason(copy, platform::FileTask::RemoveFile, error)};
}

}  // namespace firmware
