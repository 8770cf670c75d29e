// A fetched copy taking its name in the firmware folder: it replaces a regular file of
// that name and nothing else, and says in plain words why it cannot.
#include "firmware/CopyIntoPlace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <optional>

namespace {

void write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

QByteArray read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

TEST(CopyIntoPlace, ReplacesOnlyARegularFileAndOtherwiseSaysWhy) {
  struct Case {
    const char* what;
    // Prepares the folder; `copy` and `target` are the paths.
    std::function<void(const QString& copy, const QString& target)> prepare;
    std::optional<firmware::FileProblem> problem;
  };
  const Case cases[] = {
      {"a free name", [](const QString&, const QString&) {}, std::nullopt},
      {"a read-only file of that name",
       [](const QString&, const QString& target) {
         write(target, "old");
         QFile::setPermissions(target, QFileDevice::ReadOwner);
       },
       std::nullopt},
      {"a pipe of that name",
       [](const QString&, const QString& target) {
         ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
       },
       firmware::FileProblem::OtherItemInTheWay},
      {"the copy removed meanwhile",
       [](const QString& copy, const QString&) { QFile::remove(copy); },
       firmware::FileProblem::Gone},
  };
  for (const Case& c : cases) {
    const QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral(".rz7-download-test"));
    const QString target = folder.filePath(QStringLiteral("rz7_0106.hex"));
    write(copy, "new");
    c.prepare(copy, target);

    EXPECT_EQ(firmware::putCopyInPlace(copy, target), c.problem) << c.what;

    if (!c.problem) {
      EXPECT_EQ(read(target), QByteArray("new")) << c.what;
      EXPECT_FALSE(QFile::exists(copy)) << c.what;
    } else if (c.problem == firmware::FileProblem::OtherItemInTheWay) {
      struct stat item {};
      ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &item), 0);
      EXPECT_TRUE(S_ISFIFO(item.st_mode)) << "the pipe is left as it was";
      EXPECT_EQ(read(copy), QByteArray("new")) << "the caller removes the copy";
    }
  }
}

}  // namespace
