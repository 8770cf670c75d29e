// The reasons the program gives, in its own words, for a file or folder it could not
// read, write or make: found from the path as it stands, on real files and folders.
#include "platform/FileFailureReason.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::FileTask;
using platform::fileFailureReason;

struct ProblemCase {
  const char* what;
  const char* path;  // below the test folder
  FileTask task;
  const char* why;   // "%1" stands for the test folder
};

void PrintTo(const ProblemCase& c, std::ostream* out) { *out << c.what; }

// The test folder holds a file "file", a folder "folder", a pipe "pipe", a link
// "nowhere" whose target is not there and links "to-file" and "to-folder".
class FileFailures : public ::testing::TestWithParam<ProblemCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.filePath("pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(folder.filePath("gone"), folder.filePath("nowhere")));
    ASSERT_TRUE(QFile::link(folder.filePath("file"), folder.filePath("to-file")));
    ASSERT_TRUE(QFile::link(folder.filePath("folder"), folder.filePath("to-folder")));
  }
  QTemporaryDir folder;
};

TEST_P(FileFailures, AreSaidInTheProgramsWords) {
  const ProblemCase& c = GetParam();
  const QString path = folder.filePath(QString::fromUtf8(c.path));
  EXPECT_EQ(fileFailureReason(path, c.task),
            QString::fromUtf8(c.why).replace(QStringLiteral("%1"), folder.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FileFailures,
    ::testing::Values(
        // Nothing wrong that the path shows: no reason.
        ProblemCase{"a file to read", "file", FileTask::ReadFile, ""},
        ProblemCase{"a file to replace", "file", FileTask::WriteFile, ""},
        ProblemCase{"a new file in a folder", "folder/new", FileTask::WriteFile, ""},
        ProblemCase{"a new folder in a folder", "folder/new", FileTask::MakeFolder, ""},
        // The path itself.
        ProblemCase{"a folder to read", "folder", FileTask::ReadFile, "it is a folder"},
        ProblemCase{"a folder to write", "folder", FileTask::WriteFile, "it is a folder"},
        ProblemCase{"a pipe to read", "pipe", FileTask::ReadFile, "it is not a plain file"},
        ProblemCase{"a missing file", "missing", FileTask::ReadFile, "it does not exist"},
        ProblemCase{"a file where a folder goes", "file", FileTask::MakeFolder,
                    "an item of that name is in the way"},
        ProblemCase{"a link that leads nowhere", "nowhere", FileTask::MakeFolder,
                    "it is a link that leads nowhere"},
        // An item on the way.
        ProblemCase{"below a missing folder", "gone/deeper/file", FileTask::ReadFile,
                    "the folder \"%1/gone\" does not exist"},
        ProblemCase{"below a file, to read", "file/inside", FileTask::ReadFile,
                    "\"%1/file\" is not a folder"},
        ProblemCase{"below a file, several levels", "file/a/b", FileTask::WriteFile,
                    "\"%1/file\" is not a folder"},
        ProblemCase{"below a pipe", "pipe/inside", FileTask::MakeFolder,
                    "\"%1/pipe\" is not a folder"},
        ProblemCase{"below a link that leads nowhere", "nowhere/inside", FileTask::WriteFile,
                    "\"%1/nowhere\" is a link that leads nowhere"},
        // A copy taking its name: only a regular file of that name may be replaced.
        ProblemCase{"a copy onto a file", "file", FileTask::PutInPlace, ""},
        ProblemCase{"a copy onto a free name", "new", FileTask::PutInPlace, ""},
        ProblemCase{"a copy onto a folder", "folder", FileTask::PutInPlace,
                    "a folder of that name is in the way"},
        ProblemCase{"a copy onto a link to a folder", "to-folder", FileTask::PutInPlace,
                    "a folder of that name is in the way"},
        ProblemCase{"a copy onto a link to a file", "to-file", FileTask::PutInPlace,
                    "a link of that name is in the way"},
        ProblemCase{"a copy onto a link that leads nowhere", "nowhere", FileTask::PutInPlace,
                    "a link of that name is in the way"},
        ProblemCase{"a copy onto a pipe", "pipe", FileTask::PutInPlace,
                    "an item of that name that is no file is in the way"},
        ProblemCase{"a copy whose folder went", "gone/file", FileTask::PutInPlace,
                    "the copy or the folder was removed while the file arrived"},
        ProblemCase{"removing a folder", "folder", FileTask::RemoveFile, "it is a folder"},
        ProblemCase{"removing a file", "file", FileTask::RemoveFile, ""}));

// What may not be replaced by a file of that name, alone, before anything is tried.
TEST_F(FileFailures, ItemsInTheWayAreNamedByWhatTheyAre) {
  const struct {
    const char* name;
    const char* why;
  } cases[] = {
      {"new", ""},
      {"file", ""},
      {"folder", "a folder of that name is in the way"},
      {"to-folder", "a folder of that name is in the way"},
      {"to-file", "a link of that name is in the way"},
      {"nowhere", "a link of that name is in the way"},
      {"pipe", "an item of that name that is no file is in the way"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::itemInTheWay(folder.filePath(QString::fromUtf8(c.name))).toStdString(),
              c.why)
        << c.name;
  }
}

// What only the failed call can tell comes from its error number, in the same words;
// what the path shows comes first, and an error without plain words gives no reason.
TEST(FileFailureReason, TheFailedCallsErrorNamesWhatThePathCannotShow) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString fine = folder.filePath("new");
  const struct {
    int error;
    const char* why;
  } cases[] = {
      {ENOSPC, "the disk is full"},
      {EDQUOT, "your disk quota is used up"},
      {EROFS, "it is on a disk that cannot be written"},
      {EIO, "the disk reported a fault"},
      {EFBIG, "the file is larger than the system allows"},
      {ENAMETOOLONG, "the name is too long"},
      {ELOOP, "its path leads round a loop of links"},
      {EACCES, "the system does not permit it"},
      {EINVAL, ""},
      {0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fileFailureReason(fine, FileTask::MakeFolder, c.error), QString::fromUtf8(c.why))
        << c.error;
  }
  EXPECT_EQ(fileFailureReason(folder.path(), FileTask::WriteFile, ENOSPC), "it is a folder");

  // A rename onto a file in a folder that takes new names is refused for that name alone
  // (a sticky folder, an immutable file); a rename that finds its copy gone says so.
  QFile file(folder.filePath("file"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  EXPECT_EQ(fileFailureReason(file.fileName(), FileTask::PutInPlace, EPERM),
            "no permission to replace the file of that name");
  EXPECT_EQ(fileFailureReason(fine, FileTask::PutInPlace, EACCES), "the system does not permit it");
  EXPECT_EQ(fileFailureReason(fine, FileTask::PutInPlace, ENOENT),
            "the copy or the folder was removed while the file arrived");
  EXPECT_EQ(fileFailureReason(fine, FileTask::PutInPlace, ENOSPC), "the disk is full");
  EXPECT_EQ(fileFailureReason(file.fileName(), FileTask::RemoveFile, EIO),
            "the disk reported a fault");
}

// Permissions stop no one running as root: there the case cannot be made.
TEST(FileFailureReason, AFolderTheUserMayNotWriteInOrOpenIsNamed) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root may write and open every folder";
  }
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString locked = folder.filePath("locked");
  ASSERT_TRUE(QDir(folder.path()).mkdir("locked"));
  QFile file(locked + "/file");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  ASSERT_TRUE(QFile::setPermissions(locked + "/file", QFile::ReadOwner));
  ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
  EXPECT_EQ(fileFailureReason(locked + "/new", FileTask::MakeFolder),
            "no permission to write in the folder \"" + locked + "\"");
  EXPECT_EQ(fileFailureReason(locked + "/file", FileTask::WriteFile),
            "no permission to write it");
  EXPECT_EQ(fileFailureReason(locked + "/file", FileTask::PutInPlace, EACCES),
            "no permission to write in the folder \"" + locked + "\"");
  EXPECT_EQ(fileFailureReason(locked + "/file", FileTask::RemoveFile, EACCES),
            "no permission to write in the folder \"" + locked + "\"");
  ASSERT_TRUE(QFile::setPermissions(locked + "/file", QFile::WriteOwner));
  EXPECT_EQ(fileFailureReason(locked + "/file", FileTask::ReadFile),
            "no permission to read it");
  ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner));
  EXPECT_EQ(fileFailureReason(locked + "/file", FileTask::ReadFile),
            "no permission to open the folder \"" + locked + "\"");
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace
