// A fetched copy taking its name in the firmware folder: it replaces a regular file of
// that name and nothing else, and says in plain words why it cannot. A copy that cannot
// be removed says why it stays.
#include "firmware/CopyIntoPlace.h"

#include "support/UnwritableFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>

#include <functional>
#include <optional>

namespace {

void write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

// A regular file's bytes; a pipe is never opened, as that waits for a writer.
QByteArray read(const QString& path) {
  if (!QFileInfo(path).isFile()) {
    return QByteArrayLiteral("<no file>");
  }
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

TEST(CopyIntoPlace, ReplacesOnlyARegularFileAndOtherwiseSaysWhy) {
  struct Case {
    const char* what;
    // Prepares the folder; `copy` and `target` are the paths. False: it could not.
    std::function<bool(const QString& copy, const QString& target)> prepare;
    std::optional<QString> problem;
  };
  const Case cases[] = {
      {"a free name", [](const QString&, const QString&) { return true; },
       std::nullopt},
      {"a read-only file of that name",
       [](const QString&, const QString& target) {
         write(target, "old");
         return QFile::setPermissions(target, QFileDevice::ReadOwner);
       },
       std::nullopt},
      {"a pipe of that name",
       [](const QString&, const QString& target) {
         return ::mkfifo(QFile::encodeName(target).constData(), 0600) == 0;
       },
       QStringLiteral("an item of that name that is no file is in the way")},
      {"a folder of that name",
       [](const QString&, const QString& target) { return QDir().mkdir(target); },
       QStringLiteral("a folder of that name is in the way")},
      {"the copy removed meanwhile",
       [](const QString& copy, const QString&) { return QFile::remove(copy); },
       QStringLiteral("the copy or the folder was removed while the file arrived")},
  };
  for (const Case& c : cases) {
    const QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral(".rz7-download-test"));
    const QString target = folder.filePath(QStringLiteral("rz7_0106.hex"));
    write(copy, "new");
    if (!c.prepare(copy, target)) {
      ADD_FAILURE() << "cannot make " << c.what << " here";
      continue;
    }
    const QByteArray before = read(target);

    EXPECT_EQ(firmware::putCopyInPlace(copy, target), c.problem) << c.what;

    if (!c.problem) {
      EXPECT_EQ(read(target), QByteArray("new")) << c.what;
      EXPECT_FALSE(QFile::exists(copy)) << c.what;
    } else {
      EXPECT_EQ(read(target), before) << c.what << ": the item of that name is left as it was";
      if (QFile::exists(copy)) {
        EXPECT_EQ(read(copy), QByteArray("new")) << c.what << ": the caller removes the copy";
      }
    }
  }
}

// A file of that name that the system keeps from being replaced, though the folder may be
// written: marked immutable here (a folder marked sticky does the same to other users).
TEST(CopyIntoPlace, AFileThatMayNotBeReplacedStaysAndSaysSo) {
  const QTemporaryDir folder;
  const QString copy = folder.filePath(QStringLiteral(".rz7-download-test"));
  const QString target = folder.filePath(QStringLiteral("rz7_0106.hex"));
  write(copy, "new");
  write(target, "old");
  if (!setImmutable(target, true)) {
    GTEST_SKIP() << "no way to mark a file immutable here";
  }

  const std::optional<QString> problem = firmware::putCopyInPlace(copy, target);

  setImmutable(target, false);
  EXPECT_EQ(problem, QStringLiteral("no permission to replace the file of that name"));
  EXPECT_EQ(read(target), QByteArray("old"));
  EXPECT_EQ(read(copy), QByteArray("new"));
}

// A removal tells a copy it removed from one that was gone already and from one that
// stays, and says why that one stays.
TEST(CopyIntoPlace, ARemovalTellsWhetherTheCopyWasRemovedGoneAlreadyOrLeft) {
  using Outcome = firmware::CopyRemoval::Outcome;
  const QTemporaryDir folder;
  const QString copy = folder.filePath(QStringLiteral(".rz7-download-test"));
  write(copy, "new");

  const firmware::CopyRemoval removed = firmware::removeCopy(copy);
  EXPECT_EQ(removed.outcome, Outcome::Removed);
  EXPECT_EQ(removed.systemError, 0);
  EXPECT_FALSE(QFile::exists(copy));

  const firmware::CopyRemoval gone = firmware::removeCopy(copy);
  EXPECT_EQ(gone.outcome, Outcome::AlreadyGone) << "nothing was left of it";
  EXPECT_EQ(gone.systemError, ENOENT);
  EXPECT_EQ(firmware::removeCopy(folder.filePath(QStringLiteral("moved/.rz7-download-test")))
                .outcome,
            Outcome::AlreadyGone)
      << "its folder is gone";

  write(copy, "new");
  const UnwritableFolder closed(folder.path());
  if (!closed.holds()) {
    GTEST_SKIP() << "no way to make a folder that this user cannot write";
  }
  const firmware::CopyRemoval left = firmware::removeCopy(copy);
  EXPECT_EQ(left.outcome, Outcome::Left);
  EXPECT_EQ(left.why,
            QStringLiteral("no permission to write in the folder \"%1\"").arg(folder.path()));
  EXPECT_NE(left.systemError, 0);
  EXPECT_TRUE(QFile::exists(copy));
}

}  // namespace
