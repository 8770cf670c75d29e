#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

// Marks a file or a folder immutable, or clears the mark: no one may then change,
// rename or remove it, nor add to or remove from a folder so marked, root included.
// False where the file system has no such mark or the user may not set it.
inline bool setImmutable(const QString& path, bool on) {
  const int item = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
  if (item < 0) {
    return false;
  }
  int flags = 0;
  bool done = ::ioctl(item, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = ::ioctl(item, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(item);
  return done;
}

// Makes a folder that this process cannot write, for its life: read-only by its mode,
// and, for root, whom modes do not stop, also marked immutable where the file system
// has that mark.
class UnwritableFolder {
 public:
  explicit UnwritableFolder(const QString& path) : m_path(path) {
    m_mode = QFile::permissions(path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    if (!holds()) {
      m_immutable = setImmutable(m_path, true);
    }
  }
  ~UnwritableFolder() {
    if (m_immutable) {
      setImmutable(m_path, false);
    }
    QFile::setPermissions(m_path, m_mode);
  }
  UnwritableFolder(const UnwritableFolder&) = delete;
  UnwritableFolder& operator=(const UnwritableFolder&) = delete;

  bool holds() const {
    QTemporaryFile probe(QDir(m_path).filePath(QStringLiteral("probe-XXXXXX")));
    return !probe.open();
  }

 private:
  QString m_path;
  QFileDevice::Permissions m_mode;
  bool m_immutable = false;
};
