/*
 * Checks the firmware-folder helpers. GetNewestRevision picks out the names that carry the
 * firmware prefix, compares their revision text by numeric value, and returns the winning revision
 * with its index. regularFileNames supplies it with regular files only. defaultFirmwareFolder
 * builds a path under XDG_DATA_HOME, and createDefaultFirmwareFolder makes that folder on demand.
 * folderSetting normalizes a typed folder.
 */
#include "firmware/FirmwareFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// One list of names, with the revision text and index expected back; an empty revision goes with
// position -1.
struct NewestCase {
  QStringList names;
  const char* revision;
  qsizetype position;
};

class NewestRevisionTest : public ::testing::TestWithParam<NewestCase> {};

TEST_P(NewestRevisionTest, PicksTheHighestRevisionByValue) {
  const NewestCase& c = GetParam();
  qsizetype position = -1;
  EXPECT_EQ(firmware::GetNewestRevision(firmware::kFirmwarePrefix, c.names, position),
            QString::fromLatin1(c.revision));
  EXPECT_EQ(position, c.position);
}

// In the first case, 0104 reads as 104 and 99 as 99, both below 105, so the second name wins and
// its text comes back as written, whatever its letter case. Names without digits, with value 0, or
// with another prefix or extension are passed over, and -5 loses to 2.
INSTANTIATE_TEST_SUITE_P(
    Folders, NewestRevisionTest,
    ::testing::Values(
        NewestCase{{"rz7_0104.hex", "RZ7_105.HEX", "rz7_99.hex"}, "105", 1},
        NewestCase{{"rz7_105.hex", "rz7_0105.hex"}, "105", 0},  // equals: the first wins
        NewestCase{{"rz7_.hex", "rz7_beta.hex", "rz7_0.hex"}, "", -1},
        NewestCase{{"rz7_105 copy.hex"}, "105 copy", 0},
        NewestCase{{}, "", -1},
        NewestCase{{"rz7fwnotes.rtf", "rz7_110.txt", "rz8_200.hex", "rz7_110.hex"}, "110", 3},
        NewestCase{{"rz7_-5.hex", "rz7_2.hex"}, "2", 1}));

TEST(FirmwareFolder, OnlyRegularFilesAreListed) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QDir(dir.path()).mkdir(QStringLiteral("rz7_0200.hex"));  // a folder named like firmware
  // A pipe named like firmware is no firmware file either.
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("rz7_0300.hex"))).constData(), 0600), 0);
  QFile file(dir.filePath(QStringLiteral("rz7_0105.hex")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();

  // Only the regular file is listed, and its revision keeps its leading zero.
  const QStringList names = firmware::regularFileNames(dir.path());
  EXPECT_EQ(names, QStringList{QStringLiteral("rz7_0105.hex")});
  qsizetype position = -1;
  EXPECT_EQ(firmware::GetNewestRevision(firmware::kFirmwarePrefix, names, position),
            QStringLiteral("0105"));
}

TEST(FirmwareFolder, DefaultFolderLivesInTheApplicationDataFolder) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  // Only EXPECT checks come between this and the restore at the end, so a failing check still puts
  // the variable back.
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());

  const QString folder = firmware::defaultFirmwareFolder();
  EXPECT_EQ(folder, home.path() + QStringLiteral("/Quillmet/RZ7 Firmware/"));
  EXPECT_FALSE(QDir(folder).exists());
  EXPECT_TRUE(firmware::createDefaultFirmwareFolder());
  EXPECT_TRUE(QDir(folder).exists());
  EXPECT_TRUE(firmware::createDefaultFirmwareFolder());  // already there: still fine

  qputenv("XDG_DATA_HOME", saved);
}

TEST(FirmwareFolder, SettingIsAbsoluteAndEndsWithTheSeparator) {
  EXPECT_EQ(firmware::folderSetting(QStringLiteral("/tmp/fw")), QStringLiteral("/tmp/fw/"));
  EXPECT_EQ(firmware::folderSetting(QStringLiteral("/tmp/fw/")), QStringLiteral("/tmp/fw/"));
  EXPECT_TRUE(firmware::folderSetting(QStringLiteral("relative")).startsWith(u'/'));
}

}  // namespace
