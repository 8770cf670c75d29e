// The preferences file: its pairs of lines, their order, the value kinds, and that a
// write never leaves a broken or half-written file behind.
#include "core/EasyPrefs.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <utility>
#include <sys/resource.h>

namespace {

class Preferences : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    EasyPrefs = PreferencesFile{};
    EasyPrefs.setFolder(folder.path());
  }
  void TearDown() override { EasyPrefs = PreferencesFile{}; }

  QString path() const { return folder.filePath("RZ7UtilPrefs"); }
  void putFile(const QByteArray& content) {
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  QByteArray fileContent() const {
    QFile file(path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
  }

  QTemporaryDir folder;
};

TEST_F(Preferences, LiesInTheUsersConfigFolderUnlessTestsSayOtherwise) {
  PreferencesFile prefs;
  qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
  prefs.load("RZ7UtilPrefs");
  qunsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(prefs.filePath(), path());
}

TEST_F(Preferences, MissingFileIsCreatedEmptyAndEveryGetGivesItsDefault) {
  EasyPrefs.load("RZ7UtilPrefs");
  EasyPrefs.createIfMissing();
  EXPECT_EQ(fileContent(), "");
  EXPECT_EQ(EasyPrefs.GetPrefString("StepSize", "0.001"), "0.001");
  EXPECT_EQ(EasyPrefs.GetPrefNumber("winLEFT", -1), -1);
  EXPECT_TRUE(EasyPrefs.GetPrefBoolean("Verbose", true));
  EXPECT_FALSE(EasyPrefs.GetPrefBoolean("Verbose", false));
}

// Loading alone makes nothing, not even the folder: a run that ends before it saves
// leaves no trace. The file is made when asked for, or by the first save.
TEST_F(Preferences, LoadingAMissingFileMakesNoFileUntilOneIsAskedFor) {
  const QString below = folder.filePath("config");
  for (const bool askForIt : {false, true}) {
    QDir(below).removeRecursively();
    EasyPrefs = PreferencesFile{};
    EasyPrefs.setFolder(below);
    EasyPrefs.load("RZ7UtilPrefs");
    EXPECT_FALSE(QFileInfo::exists(below)) << askForIt;
    EXPECT_EQ(EasyPrefs.GetPrefNumber("First", 0), 0);
    if (askForIt) {
      EasyPrefs.createIfMissing();
      EXPECT_EQ(QFileInfo(below + "/RZ7UtilPrefs").size(), 0);
    }
    EasyPrefs.SetPrefNumber("First", 1);
    ASSERT_TRUE(EasyPrefs.WritePrefsFile()) << askForIt;
    QFile written(below + "/RZ7UtilPrefs");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "First\n1\n");
    EXPECT_TRUE(EasyPrefs.takeNotes().isEmpty());
  }
}

// A run that reads and then sets keeps the file's pairs in their places, changes a
// value in place whatever the letter case of the key, and adds new keys at the end.
TEST_F(Preferences, RoundTripKeepsTheKeyOrderAndSpelling) {
  putFile("winLEFT\n412\nwinWIDTH\n600\nTab\n2\nFolderPath\n/home/u/RZ7 Firmware/\n");
  EasyPrefs.load("RZ7UtilPrefs");
  EXPECT_EQ(EasyPrefs.GetPrefNumber("winleft", 0), 412);
  EXPECT_EQ(EasyPrefs.GetPrefString("folderpath", ""), "/home/u/RZ7 Firmware/");

  EasyPrefs.SetPrefNumber("tab", 3);
  EasyPrefs.SetPrefBoolean("Verbose", true);
  EasyPrefs.SetPrefNumber("winTOP", -1);
  EasyPrefs.SetPrefString("Macro1Button", "");
  EasyPrefs.WritePrefsFile();
  EXPECT_EQ(fileContent(),
            "winLEFT\n412\nwinWIDTH\n600\nTab\n3\nFolderPath\n/home/u/RZ7 Firmware/\n"
            "Verbose\ntrue\nwinTOP\n-1\nMacro1Button\n\n");

  PreferencesFile reread;
  reread.setFolder(folder.path());
  reread.load("RZ7UtilPrefs");
  EXPECT_EQ(reread.GetPrefNumber("Tab", 0), 3);
  EXPECT_TRUE(reread.GetPrefBoolean("Verbose", false));
  EXPECT_EQ(reread.GetPrefNumber("winTOP", 0), -1);
  EXPECT_EQ(reread.GetPrefString("Macro1Button", "Macro 1"), "");
}

TEST_F(Preferences, ReadsNumbersAndBooleansFromTheStoredText) {
  putFile("a\n12.7\nb\n-3.9\nc\nabc\nd\n\ne\n7 days\nf\nTRUE\ng\nyes\nh\n1\n");
  EasyPrefs.load("RZ7UtilPrefs");
  const std::pair<const char*, qint64> numbers[] = {
      {"a", 12}, {"b", -3}, {"c", 0}, {"d", 0}, {"e", 7}, {"missing", 99}};
  for (const auto& [key, expected] : numbers) {
    EXPECT_EQ(EasyPrefs.GetPrefNumber(key, 99), expected) << key;
  }
  EXPECT_TRUE(EasyPrefs.GetPrefBoolean("f", false));
  EXPECT_FALSE(EasyPrefs.GetPrefBoolean("g", true));
  EXPECT_FALSE(EasyPrefs.GetPrefBoolean("h", true));
}

TEST_F(Preferences, OddLineCountAndDoubledKeysAreKeptAsTheyAre) {
  putFile("Tab\n1\nTab\n4\nFirst");
  EasyPrefs.load("RZ7UtilPrefs");
  EXPECT_EQ(EasyPrefs.GetPrefString("First", "x"), "");
  EXPECT_EQ(EasyPrefs.GetPrefNumber("Tab", 0), 1);
  EasyPrefs.SetPrefNumber("TAB", 2);
  EasyPrefs.WritePrefsFile();
  EXPECT_EQ(fileContent(), "Tab\n2\nTab\n4\nFirst\n\n");
}

// The file has no way to hold a line end inside a value; it is written as a blank so
// that every key after it stays on a key line.
TEST_F(Preferences, LineEndsInsideAValueDoNotShiftTheKeysAfterIt) {
  EasyPrefs.load("RZ7UtilPrefs");
  EasyPrefs.SetPrefString("Macro1Command", "I;\r\nV;\nB;\r");
  EasyPrefs.SetPrefNumber("Tab", 4);
  EasyPrefs.WritePrefsFile();
  EXPECT_EQ(fileContent(), "Macro1Command\nI; V; B; \nTab\n4\n");

  PreferencesFile reread;
  reread.setFolder(folder.path());
  reread.load("RZ7UtilPrefs");
  EXPECT_EQ(reread.GetPrefNumber("Tab", 0), 4);
}

// A write that fails half-way (here: the file size limit is hit) leaves the old file
// as it was and no temporary file behind.
TEST_F(Preferences, FailedWriteLeavesTheOldFileWhole) {
  const QByteArray old = "Tab\n2\nVerbose\nfalse\n";
  putFile(old);
  EasyPrefs.load("RZ7UtilPrefs");
  EasyPrefs.SetPrefString("Macro1Command", QString(4096, u'x'));

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  EasyPrefs.WritePrefsFile();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(fileContent(), old);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"RZ7UtilPrefs"});
  // Nothing at the path or on its disk explains it: the note gives no reason rather than
  // the system's text.
  EXPECT_EQ(EasyPrefs.takeNotes(),
            QStringList{"Preferences file " + QDir::toNativeSeparators(path()) +
                        " could not be saved: the settings of this run are lost."});
}

// A file from outside that is far larger than any the program writes: only its head is
// read, so start-up stays quick and small; the settings at its start still count, and
// the activity log is told that the rest will not be saved.
TEST_F(Preferences, AHugeOrBinaryFileIsReadOnlyAsFarAsItsBound) {
  QByteArray binary;
  for (int i = 0; i < 3 * 1024 * 1024; ++i) {
    binary += char((qint64(i) * 7919) % 251);  // line ends and NULs among them
  }
  const struct {
    const char* what;
    QByteArray tail;
  } cases[] = {
      {"many pairs", QByteArray("key\nvalue\n").repeated(PreferencesFile::kMaxEntries)},
      {"one endless line", QByteArray(3 * 1024 * 1024, 'x')},
      {"binary", binary},
  };
  for (const auto& [what, tail] : cases) {
    putFile("Tab\n3\nPortName\n/dev/ttyUSB0\n" + tail);
    EasyPrefs = PreferencesFile{};
    EasyPrefs.setFolder(folder.path());
    EasyPrefs.load("RZ7UtilPrefs");

    EXPECT_LE(EasyPrefs.keys().size(), PreferencesFile::kMaxEntries) << what;
    EXPECT_EQ(EasyPrefs.GetPrefNumber("Tab", 0), 3) << what;
    EXPECT_EQ(EasyPrefs.GetPrefString("PortName", ""), "/dev/ttyUSB0") << what;
    const QStringList notes = EasyPrefs.takeNotes();
    ASSERT_EQ(notes.size(), 1) << what;
    EXPECT_TRUE(notes.at(0).contains("is too large")) << what << ": " << notes.at(0).toStdString();
    EXPECT_TRUE(EasyPrefs.takeNotes().isEmpty());

    EasyPrefs.SetPrefNumber("Tab", 4);
    ASSERT_TRUE(EasyPrefs.WritePrefsFile()) << what;
    EXPECT_LE(QFileInfo(path()).size(), 2 * PreferencesFile::kMaxFileBytes) << what;
    EXPECT_TRUE(fileContent().startsWith("Tab\n4\nPortName\n/dev/ttyUSB0\n")) << what;
  }
}

// A folder where the file should be: nothing is read, nothing replaces the folder, and
// the activity log hears both that the settings were not read and that they were not
// saved.
TEST_F(Preferences, AFolderInPlaceOfTheFileIsSaidAndLeftAlone) {
  ASSERT_TRUE(QDir(folder.path()).mkdir("RZ7UtilPrefs"));
  EasyPrefs.load("RZ7UtilPrefs");
  EXPECT_TRUE(EasyPrefs.keys().isEmpty());
  QStringList notes = EasyPrefs.takeNotes();
  ASSERT_EQ(notes.size(), 1);
  EXPECT_TRUE(notes.at(0).contains(QDir::toNativeSeparators(path()) + " is a folder")) << notes.at(0).toStdString();

  EasyPrefs.SetPrefNumber("Tab", 2);
  EXPECT_FALSE(EasyPrefs.WritePrefsFile());
  notes = EasyPrefs.takeNotes();
  ASSERT_EQ(notes.size(), 1);
  EXPECT_TRUE(notes.at(0).contains("was not saved, as it could not be read")) << notes.at(0).toStdString();
  EXPECT_TRUE(QFileInfo(path()).isDir());
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

// A preferences folder that cannot be made (a file stands where it should be): the
// notes name that file, in the program's words.
TEST_F(Preferences, AFileThatCannotBeCreatedIsSaidWithTheItemInTheWay) {
  putFile("not a folder");
  EasyPrefs.setFolder(path() + "/below");
  EasyPrefs.load("RZ7UtilPrefs");
  EasyPrefs.createIfMissing();
  const QString file = QDir::toNativeSeparators(path() + "/below/RZ7UtilPrefs");
  const QString why = "(\"" + QDir::toNativeSeparators(path()) + "\" is not a folder)";
  EXPECT_EQ(EasyPrefs.takeNotes(),
            QStringList{"Preferences file " + file + " cannot be created " + why +
                        ": settings will not be saved."});
  EXPECT_FALSE(EasyPrefs.WritePrefsFile());
  EXPECT_EQ(EasyPrefs.takeNotes(),
            QStringList{"Preferences file " + file + " could not be saved " + why +
                        ": the settings of this run are lost."});
}

// A folder put where the file goes while the program runs: the save fails, says why in
// the program's words, and leaves the folder as it is.
TEST_F(Preferences, AFolderThatAppearsInPlaceOfTheFileIsTheSavesReason) {
  EasyPrefs.load("RZ7UtilPrefs");
  EasyPrefs.SetPrefNumber("Tab", 2);
  ASSERT_TRUE(QDir(folder.path()).mkdir("RZ7UtilPrefs"));
  EXPECT_FALSE(EasyPrefs.WritePrefsFile());
  EXPECT_EQ(EasyPrefs.takeNotes(),
            QStringList{"Preferences file " + QDir::toNativeSeparators(path()) +
                        " could not be saved (it is a folder): the settings of this run are "
                        "lost."});
  EXPECT_TRUE(QFileInfo(path()).isDir());
}

// Line ends written as CR LF read as line ends; any other byte belongs to its line, a
// byte order mark at the start of a line included, and comes back as it was.
TEST_F(Preferences, ReadsCrLfLineEndsAndKeepsEveryOtherCharacter) {
  putFile("Tab\r\n3\r\n\xEF\xBB\xBFMark\n\xEF\xBB\xBFx\tz\n");
  EasyPrefs.load("RZ7UtilPrefs");
  EXPECT_EQ(EasyPrefs.keys(), QStringList({"Tab", QString(QChar(0xFEFF)) + "Mark"}));
  EXPECT_EQ(EasyPrefs.values(), QStringList({"3", QString(QChar(0xFEFF)) + "x\tz"}));
  EXPECT_TRUE(EasyPrefs.WritePrefsFile());
  EXPECT_EQ(fileContent(), "Tab\n3\n\xEF\xBB\xBFMark\n\xEF\xBB\xBFx\tz\n");
}

}  // namespace
