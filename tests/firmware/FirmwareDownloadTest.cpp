// "Copy New Files from Quillmet" against a real FTP server on the loopback address:
// what is fetched, checked and put in place, what the log and the message boxes say,
// and that no failure leaves a file behind or the window waiting.
#include "support/StartupEnvironment.h"

#include "HexFiles.h"
#include "core/Globals.h"
#include "firmware/FTP.h"
#include "firmware/FTPSessionClass.h"
#include "firmware/FirmwareImage.h"
#include "firmware/MCULoader.h"
#include "mainwindow/MenuBar1.h"
#include "mainwindow/Window1.h"
#include "platform/controls/TabPanel.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TextArea.h"
#include "platform/controls/TextField.h"
#include "support/FakeClock.h"
#include "support/LoopbackFtpServer.h"
#include "support/UnwritableFolder.h"
#include "support/WindowFixtures.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QObject>
#include <QRegularExpression>
#include <QAction>
#include <QString>
#include <QStringList>
#include <QTabBar>
#include <QTemporaryFile>
#include <QThread>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A sound Intel HEX file whose one data record carries `marker`, so that tests can
// tell copies apart.
QByteArray soundHex(int marker) {
  const int sum = (1 + marker) & 0xff;
  const int checksum = (0x100 - sum) & 0xff;
  return QStringLiteral(":01000000%1%2\r\n:00000001FF\r\n")
      .arg(marker, 2, 16, QChar(u'0'))
      .arg(checksum, 2, 16, QChar(u'0'))
      .toUpper()
      .toLatin1();
}

const QByteArray kNotes = QByteArrayLiteral("{\\rtf1 the release notes}");

const QString kNotesName = QStringLiteral("rz7fwnotes.rtf");
const QString kMostRecent =
    QStringLiteral("Your folder has the most recent RZ7 firmware files from Quillmet.");
// A loopback server answers well within this even on a busy machine: no test that
// needs the server's answers depends on the time-out.
constexpr int kTestInactivityTimeoutMs = 30'000;
// The time-out once a server is known to say nothing more (it stalled, or never
// greets): whatever it is, the verdict is the same.
constexpr int kSilenceTimeoutMs = 1000;

class Download : public ::testing::Test {
 protected:
  Download() {
    useFakeSerial1(*window);
    window->mStartup = false;
    Globals.m_FolderPath = env.makeFolder(QStringLiteral("firmware"));
    FTP.m_inactivityTimeoutMs = kTestInactivityTimeoutMs;
  }
  ~Download() override {
    FTP.reset();
    FTP = FtpModule{};
  }

  // Starts the server; false (after a test failure) when it does not start.
  bool startServer(const QStringList& options = {}) {
    server = std::make_unique<LoopbackFtpServer>(options);
    EXPECT_TRUE(server->isRunning())
        << "pyftpdlib did not start (python3-pyftpdlib missing?): "
        << server->startError().toStdString();
    FTP.m_serverHost = server->hostSetting();
    return server->isRunning();
  }
  // With the options of a table of cases.
  bool startServer(const std::vector<const char*>& options) {
    return startServer(asOptions(options));
  }
  static QStringList asOptions(const std::vector<const char*>& options) {
    QStringList list;
    for (const char* option : options) {
      list << QString::fromLatin1(option);
    }
    return list;
  }
  void addLocal(const QString& name, const QByteArray& bytes) const {
    StartupEnvironment::makeFile(Globals.m_FolderPath + name, bytes);
  }
  static QByteArray localBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
  QByteArray local(const QString& name) const { return localBytes(Globals.m_FolderPath + name); }
  QStringList localNames() const {
    return QDir(Globals.m_FolderPath).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }
  QStringList log() const { return logLines(window->StatusField()->text()); }
  std::string logText() const { return log().join(u'\n').toStdString(); }
  // What a download holds disabled until its transfers are over.
  std::vector<QWidget*> heldControls() const {
    return {window->SendRZ7Button(), window->DefaultButton(), window->BrowseButton(),
            window->FolderPath(),    window->GetRevButton(),  window->CopyNewFilesButton()};
  }
  // Once the server has sent what it sends of a file and stalled (it logs "STALLED"),
  // runs `duringStall` and shortens the session's time-out, so that the download ends
  // soon after. Call before the download; the check runs while it waits.
  void whenStalled(std::function<void()> duringStall = {}) {
    whenServerLogs(QStringLiteral("STALLED"), [this, duringStall] {
      stalled = true;
      if (duringStall) {
        duringStall();
      }
      FTP.Session->setTimeoutMilliseconds(kSilenceTimeoutMs);
    });
  }
  // Once a server started with "--pause-after" has sent the first part of a file and
  // waits (it logs "PAUSED"), runs `duringPause` and lets the server send the rest. Call
  // before the download; the check runs while it waits.
  void whenPaused(std::function<void()> duringPause) {
    whenServerLogs(QStringLiteral("PAUSED"), [this, duringPause] {
      paused = true;
      duringPause();
      server->resume();
    });
  }
  // Runs `action` once, as soon as the server's log holds `line`.
  void whenServerLogs(const QString& line, std::function<void()> action) {
    serverWatch.setInterval(10);
    QObject::connect(&serverWatch, &QTimer::timeout, [this, line, action] {
      if (server->countCommands(line) > 0) {
        serverWatch.stop();
        action();
      }
    });
    serverWatch.start();
  }
  void download() { window->CopyNewFilesButton()->push(); }
  // The moment a copy has arrived whole, before its check: the end of its fetch, a line
  // that only Trace shows.
  static bool copyArrived(const QString& line) {
    return line == QStringLiteral("File Transfer Complete.");
  }
  // The log from the first fetch on: the lines after "Copying files to ...".
  QStringList linesAfterTheFirstFetch() const {
    static const QRegularExpression kFirstFetch(QStringLiteral("Copying files to \".*\""));
    const QStringList lines = log();
    const qsizetype at = lines.indexOf(kFirstFetch);
    return at < 0 ? QStringList{} : lines.mid(at + 1);
  }
  // Downloads, and makes the firmware folder one this user cannot write in as soon as
  // the log shows a line that `lockAt` takes; nothing when no such line came.
  std::unique_ptr<UnwritableFolder> downloadLockingTheFolderAt(
      const std::function<bool(const QString&)>& lockAt) {
    std::unique_ptr<UnwritableFolder> readOnly;
    const std::function<void()> showLine = Globals.statusSink;
    Globals.statusSink = [&] {
      showLine();
      if (!readOnly && lockAt(Globals.m_StatusMsg)) {
        readOnly = std::make_unique<UnwritableFolder>(Globals.m_FolderPath);
      }
    };
    download();
    Globals.statusSink = showLine;
    return readOnly;
  }
  QString summary(int files) const {
    return QStringLiteral("Copied %1 files from Quillmet to \"%2\"")
        .arg(files)
        .arg(Globals.m_FolderPath);
  }

  StartupEnvironment env;
  FakeClock clock;
  ScopedClock useClock{clock};
  WindowHolder<Window1> window;
  std::unique_ptr<LoopbackFtpServer> server;
  QTimer serverWatch;
  bool stalled = false;
  bool paused = false;
};

// --- Downloads that reach the server's listing --------------------------------------------

struct DownloadCase {
  const char* what;
  std::vector<const char*> serverOptions;
  // Files in the server's firmware folder, each a sound copy with its own marker.
  std::vector<const char*> serverFirmware;
  // The server's name list; nullptr for the folder's own.
  const char* listing;
  const char* localFirmware;  // nullptr: the local folder holds no firmware
  int fetches;                // RETR of firmware files the server sees
  const char* fetched;        // the file that must now be in the folder; nullptr: none
  std::vector<const char*> lines;  // lines the log must hold
  int copied;                      // -1: no summary line
};

void PrintTo(const DownloadCase& c, std::ostream* out) { *out << c.what; }

class DownloadCases : public Download, public ::testing::WithParamInterface<DownloadCase> {};

TEST_P(DownloadCases, FetchCheckAndPutInPlaceOnlyWhatTheyShould) {
  const DownloadCase& c = GetParam();
  QStringList options = asOptions(c.serverOptions);
  if (c.listing != nullptr) {
    options << LoopbackFtpServer::kListingOption;
  }
  if (!startServer(options)) {
    return;
  }
  int marker = 0x10;
  QMap<QString, QByteArray> served;
  for (const char* name : c.serverFirmware) {
    served[QString::fromLatin1(name)] = soundHex(marker++);
    server->addFirmwareFolderFile(QString::fromLatin1(name), served[QString::fromLatin1(name)]);
  }
  server->addFirmwareFolderFile(kNotesName, kNotes);
  if (c.listing != nullptr) {
    server->setListing(QByteArray(c.listing));
  }
  const QByteArray localCopy = soundHex(0x01);
  if (c.localFirmware != nullptr) {
    addLocal(QString::fromLatin1(c.localFirmware), localCopy);
  }

  download();

  EXPECT_EQ(server->countCommands(QStringLiteral("RETR rz7_")) +
                server->countCommands(QStringLiteral("RETR RZ7_")),
            c.fetches);
  if (c.fetched != nullptr) {
    const QString name = QString::fromLatin1(c.fetched);
    EXPECT_EQ(local(name), served.value(name));
  }
  if (c.localFirmware != nullptr) {
    EXPECT_EQ(local(QString::fromLatin1(c.localFirmware)), localCopy);  // left alone
  }
  for (const char* line : c.lines) {
    EXPECT_TRUE(log().contains(QString::fromLatin1(line))) << line << "\n" << logText();
  }
  if (c.copied >= 0) {
    EXPECT_TRUE(log().contains(summary(c.copied))) << logText();
  }
  // The release notes come with a firmware file that was put in place, and only then.
  const bool notes = c.fetched != nullptr;
  if (notes) {
    EXPECT_EQ(local(kNotesName), kNotes);
  } else {
    EXPECT_FALSE(QFile::exists(Globals.m_FolderPath + kNotesName));
  }
  // Nothing but the old file, the new one and the notes: no unfinished copy.
  QStringList expected;
  for (const char* name : {c.localFirmware, c.fetched}) {
    if (name != nullptr) {
      expected << QString::fromLatin1(name);
    }
  }
  if (notes) {
    expected << kNotesName;
  }
  expected.sort();
  expected.removeDuplicates();
  EXPECT_EQ(localNames(), expected);
  EXPECT_TRUE(window->CopyNewFilesButton()->isEnabled());
  EXPECT_TRUE(env.notifier.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    LoopbackServer, DownloadCases,
    ::testing::Values(
        DownloadCase{"a newer file is fetched, checked and renamed with the notes",
                     {}, {"rz7_0105.hex", "rz7_0106.hex"}, nullptr, "rz7_0105.hex", 1,
                     "rz7_0106.hex", {"Copied \"rz7_0106.hex\" from Quillmet"}, 2},
        DownloadCase{"the same revision fetches nothing",
                     {}, {"rz7_0105.hex"}, nullptr, "rz7_105.hex", 0, nullptr,
                     {"Your folder has the most recent RZ7 firmware files from Quillmet."}, -1},
        DownloadCase{"without a local file the server's newest is fetched",
                     {}, {"rz7_0003.hex", "rz7_0002.hex"}, nullptr, nullptr, 1, "rz7_0003.hex",
                     {"Copied \"rz7fwnotes.rtf\" from Quillmet"}, 2},
        DownloadCase{"of two names with equal revisions the earlier is fetched",
                     {}, {"rz7_106.hex", "rz7_0106.hex"}, "rz7_106.hex\r\nrz7_0106.hex\r\n",
                     "rz7_0105.hex", 1, "rz7_106.hex", {"Copied \"rz7_106.hex\" from Quillmet"},
                     2},
        DownloadCase{"blanks are trimmed and capitals kept",
                     {}, {"RZ7_0107.HEX", "rz7_0106.hex"},
                     "  RZ7_0107.HEX  \r\nrz7_0106.hex\r\n", "rz7_0105.hex", 1, "RZ7_0107.HEX",
                     {"Copied \"RZ7_0107.HEX\" from Quillmet"}, 2},
        DownloadCase{"hostile names in the listing fetch nothing",
                     {}, {"rz7_0104.hex"},
                     "../rz7_999.hex\r\nsub/rz7_999.hex\r\n..\\rz7_999.hex\r\nrz7_99\x01.hex\r\n"
                     "rz7_0104.hex\r\n",
                     "rz7_0105.hex", 0, nullptr,
                     {"Your folder has the most recent RZ7 firmware files from Quillmet."}, -1},
        DownloadCase{"three bad copies leave no file, say why and fetch no notes",
                     {"--bad-copies", "3"}, {"rz7_0106.hex"}, nullptr, "rz7_0105.hex", 3,
                     nullptr,
                     {"\"rz7_0106.hex\" verification failed",
                      "The copy of \"rz7_0106.hex\" is no sound Intel HEX file: Expected "
                      "start character \":\" not found (line 1).",
                      "Unable to copy file \"rz7_0106.hex\""},
                     0},
        DownloadCase{"one bad copy, then a good one",
                     {"--bad-copies", "1"}, {"rz7_0106.hex"}, nullptr, "rz7_0105.hex", 2,
                     "rz7_0106.hex", {"Deleted file \"rz7_0106.hex\""}, 2}));

TEST_F(Download, ANormalDownloadTellsTheUserEachStepInOrder) {
  if (!startServer()) {
    return;
  }
  server->addFirmwareFolderFile(QStringLiteral("rz7_0106.hex"), soundHex(6));
  server->addFirmwareFolderFile(kNotesName, kNotes);

  download();
  // The logoff ends when the server answers it; a busy machine gets as long as a
  // transfer would.
  QElapsedTimer waited;
  waited.start();
  while (!log().contains(QStringLiteral("Ready")) && waited.elapsed() < kTestInactivityTimeoutMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }

  QStringList lines = log();
  lines.removeAll(QStringLiteral("Ready"));
  const QStringList expected{
      QStringLiteral("Connecting to %1. Please be patient, this takes a few seconds.")
          .arg(server->hostSetting()),
      QStringLiteral("Connected to Quillmet server."),
      QStringLiteral("Copying files to \"%1\"").arg(Globals.m_FolderPath),
      QStringLiteral("Copied \"rz7_0106.hex\" from Quillmet"),
      QStringLiteral("Copied \"rz7fwnotes.rtf\" from Quillmet"),
      summary(2),
      QStringLiteral("RZ7 is not responding.")};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(log().count(QStringLiteral("Ready")), 1);
  EXPECT_EQ(window->MCUavailableText()->text(), QStringLiteral("01.06"));
  EXPECT_EQ(window->MCUinstalledText()->text(), QStringLiteral("--"));
  EXPECT_EQ(window->hmcuRevision, QStringLiteral("0106"));
}

TEST_F(Download, ASecondDownloadAnnouncesItsCopyingAgain) {
  if (!startServer()) {
    return;
  }
  server->addFirmwareFolderFile(QStringLiteral("rz7_0106.hex"), soundHex(6));
  download();
  QFile::remove(Globals.m_FolderPath + QStringLiteral("rz7_0106.hex"));
  download();
  EXPECT_EQ(log().count(QStringLiteral("Copying files to \"%1\"").arg(Globals.m_FolderPath)), 2);
  EXPECT_EQ(local(QStringLiteral("rz7_0106.hex")), soundHex(6));
}

TEST_F(Download, ReleaseNotesMissingOnTheServerAreNamedAndTheOldOnesStay) {
  if (!startServer()) {
    return;
  }
  server->addFirmwareFolderFile(QStringLiteral("rz7_0106.hex"), soundHex(6));
  addLocal(kNotesName, "old notes");
  download();
  EXPECT_EQ(local(kNotesName), QByteArray("old notes"));
  EXPECT_EQ(local(QStringLiteral("rz7_0106.hex")), soundHex(6));
  EXPECT_EQ(log().filter(QStringLiteral("Could not copy \"rz7fwnotes.rtf\" from Quillmet: the "
                                        "server answered \"550 "))
                .size(),
            1)
      << logText();
  EXPECT_TRUE(log().contains(summary(1)));
}

// One size limit for firmware files: the largest file the download takes passes the
// load's check too, and a sound file one byte larger is refused before it is fetched,
// in the words the load uses for it.
TEST_F(Download, AFirmwareFileOverTheSizeCapIsRefusedWithItsReasonAndFetchesNoNotes) {
  if (!startServer()) {
    return;
  }
  const QByteArray sound = hexfiles::firmwareFile(hexfiles::checkedWindowImage());
  server->addFirmwareFolderFile(QStringLiteral("rz7_0106.hex"),
                                hexfiles::paddedTo(sound, firmware::kMaxFirmwareFileBytes + 1));
  server->addFirmwareFolderFile(kNotesName, kNotes);
  addLocal(QStringLiteral("rz7_0105.hex"), soundHex(5));

  download();

  EXPECT_TRUE(log().contains(QStringLiteral("Could not copy \"rz7_0106.hex\" from Quillmet: the "
                                            "file is larger than the program takes (1 MiB).")))
      << logText();
  EXPECT_EQ(server->countCommands(QStringLiteral("RETR rz7_0106.hex")), 0);  // refused first
  EXPECT_TRUE(log().contains(summary(0))) << logText();
  EXPECT_EQ(server->countCommands(QStringLiteral("RETR rz7fwnotes.rtf")), 0);
  EXPECT_EQ(localNames(), QStringList{QStringLiteral("rz7_0105.hex")});
}

TEST_F(Download, AFirmwareFileAtTheSizeCapIsFetchedAndTheLoadTakesIt) {
  if (!startServer()) {
    return;
  }
  const QByteArray largest = hexfiles::paddedTo(
      hexfiles::firmwareFile(hexfiles::checkedWindowImage()), firmware::kMaxFirmwareFileBytes);
  server->addFirmwareFolderFile(QStringLiteral("rz7_0106.hex"), largest);
  server->addFirmwareFolderFile(kNotesName, kNotes);

  download();

  EXPECT_TRUE(log().contains(summary(2))) << logText();
  EXPECT_EQ(local(QStringLiteral("rz7_0106.hex")), largest);
  EXPECT_TRUE(MCULoader.CheckBeforeLoad(QStringLiteral("rz7_0106.hex"))) << logText();
}

// --- A name the copy may not take ----------------------------------------------------------

// What a name in the firmware folder holds, to tell that nothing changed it.
QString describeItem(const QString& path) {
  struct stat item {};
  if (::lstat(QFile::encodeName(path).constData(), &item) != 0) {
    return QStringLiteral("nothing");
  }
  if (S_ISLNK(item.st_mode)) {
    return QStringLiteral("a link to ") + QFile::symLinkTarget(path);
  }
  if (S_ISDIR(item.st_mode)) {
    return QStringLiteral("a folder holding ") +
           QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u' ');
  }
  QFile file(path);
  return QStringLiteral("a file holding ") +
         QString::fromLatin1(file.open(QIODevice::ReadOnly) ? file.readAll() : "<unreadable>");
}

struct InTheWayCase {
  const char* what;
  const char* name;  // the name the user's item holds
  // Makes the user's item at `path`; `outside` is a folder outside the firmware folder.
  std::function<void(const QString& path, const QString& outside)> make;
  const char* line;  // the one line that says why; nullptr: the item is replaced
  int copied;
};

void PrintTo(const InTheWayCase& c, std::ostream* out) { *out << c.what; }

class NameInTheWay : public Download, public ::testing::WithParamInterface<InTheWayCase> {};

// A copy replaces a regular file of its name and nothing else: where the user keeps a
// folder or a link under that name, the file is not fetched (no fetch could help), one
// line says why, and the item stays as it was.
TEST_P(NameInTheWay, IsLeftAsItIsAndTheFileIsNotFetched) {
  const InTheWayCase& c = GetParam();
  if (!startServer()) {
    return;
  }
  server->addFirmwareFolderFile(QStringLiteral("rz7_0106.hex"), soundHex(6));
  server->addFirmwareFolderFile(kNotesName, kNotes);
  addLocal(QStringLiteral("rz7_0105.hex"), soundHex(5));
  const QString name = QString::fromLatin1(c.name);
  const QString path = Globals.m_FolderPath + name;
  c.make(path, env.makeFolder(QStringLiteral("elsewhere")));
  const QString before = describeItem(path);

  download();

  if (c.line != nullptr) {
    EXPECT_EQ(log().filter(QStringLiteral("in place")), QStringList{QString::fromLatin1(c.line)})
        << logText();
    EXPECT_EQ(describeItem(path).toStdString(), before.toStdString());
    EXPECT_EQ(server->countCommands(QStringLiteral("RETR ") + name), 0);
  } else {
    EXPECT_EQ(local(name), name == kNotesName ? kNotes : soundHex(6));
  }
  for (const QString& line : log()) {
    EXPECT_FALSE(line.startsWith(QStringLiteral("Deleted file"))) << line.toStdString();
    EXPECT_FALSE(line.startsWith(QStringLiteral("Unable to copy"))) << line.toStdString();
  }
  EXPECT_EQ(server->countCommands(QStringLiteral("RETR rz7_0106.hex")),
            name == QStringLiteral("rz7_0106.hex") && c.line != nullptr ? 0 : 1);
  EXPECT_TRUE(log().contains(summary(c.copied))) << logText();
  EXPECT_EQ(QDir(Globals.m_FolderPath)
                .entryList({QStringLiteral(".rz7-download-*")}, QDir::AllEntries | QDir::Hidden |
                                                                  QDir::System),
            QStringList{});
  EXPECT_TRUE(window->CopyNewFilesButton()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Items, NameInTheWay,
    ::testing::Values(
        InTheWayCase{"a folder with the firmware's name", "rz7_0106.hex",
                     [](const QString& path, const QString&) {
                       QDir().mkpath(path);
                       StartupEnvironment::makeFile(path + QStringLiteral("/mine.txt"), "mine");
                     },
                     "Could not put \"rz7_0106.hex\" in place: a folder of that name is in the "
                     "way.",
                     0},
        InTheWayCase{"a link to a folder with the firmware's name", "rz7_0106.hex",
                     [](const QString& path, const QString& outside) {
                       QFile::link(outside, path);
                     },
                     "Could not put \"rz7_0106.hex\" in place: a folder of that name is in the "
                     "way.",
                     0},
        InTheWayCase{"a link to nothing with the firmware's name", "rz7_0106.hex",
                     [](const QString& path, const QString& outside) {
                       QFile::link(outside + QStringLiteral("/gone.hex"), path);
                     },
                     "Could not put \"rz7_0106.hex\" in place: a link of that name is in the "
                     "way.",
                     0},
        InTheWayCase{"a folder with the release notes' name", "rz7fwnotes.rtf",
                     [](const QString& path, const QString&) { QDir().mkpath(path); },
                     "Could not put \"rz7fwnotes.rtf\" in place: a folder of that name is in "
                     "the way.",
                     1},
        InTheWayCase{"a link to a file with the release notes' name", "rz7fwnotes.rtf",
                     [](const QString& path, const QString& outside) {
                       StartupEnvironment::makeFile(outside + QStringLiteral("/notes.rtf"), "old");
                       QFile::link(outside + QStringLiteral("/notes.rtf"), path);
                     },
                     "Could not put \"rz7fwnotes.rtf\" in place: a link of that name is in "
                     "the way.",
                     1},
        InTheWayCase{"a read-only file with the release notes' name is replaced",
                     "rz7fwnotes.rtf",
                     [](const QString& path, const QString&) {
                       StartupEnvironment::makeFile(path, "old notes");
                       QFile::setPermissions(path, QFileDevice::ReadOwner);
                     },
                     nullptr, 2}));

// Something done to the folder while the file arrives: the copy that came is not fetched
// again, no line says it was copied, one line says what happened, and nothing of the copy
// is left.
struct WhileArrivingCase {
  const char* what;
  // Done to the firmware folder `folder` (ending in "/"); `elsewhere` is an empty folder
  // outside it. Returns the folder that then holds the files that were in `folder`.
  std::function<QString(const QString& folder, const QString& elsewhere)> act;
  const char* line;
  const char* atTheName;  // what then holds the firmware file's name in that folder
  // The copy has its hidden name in the folder while it arrives, as on a disk whose file
  // system keeps no file without a name (vfat, exFAT, many network shares). A folder
  // moved away then takes the copy with it, out of the program's reach.
  bool copyNamedWhileArriving = false;
};

void PrintTo(const WhileArrivingCase& c, std::ostream* out) { *out << c.what; }

class WhileTheFileArrives : public Download,
                            public ::testing::WithParamInterface<WhileArrivingCase> {};

TEST_P(WhileTheFileArrives, TheCopyIsNotReportedAsCopiedAndOneLineSaysWhatHappened) {
  const WhileArrivingCase& c = GetParam();
  if (!startServer({QStringLiteral("--pause-after"), QStringLiteral("5")})) {
    return;
  }
  server->addFirmwareFolderFile(QStringLiteral("rz7_0106.hex"), soundHex(6));
  server->addFirmwareFolderFile(kNotesName, kNotes);
  addLocal(QStringLiteral("rz7_0105.hex"), soundHex(5));
  const QString folder = Globals.m_FolderPath;
  const QString elsewhere = env.makeFolder(QStringLiteral("elsewhere"));
  const QString noneCopied = summary(0);
  QString holder;
  bool namedWhileArriving = false;
  whenPaused([&] {
    namedWhileArriving = !localNames().filter(QStringLiteral(".rz7-download-")).isEmpty();
    holder = c.act(folder, elsewhere);
  });
  const std::function<void()> showLine = Globals.statusSink;
  if (c.copyNamedWhileArriving) {
    Globals.statusSink = [&showLine] {
      showLine();
      if (FTP.Session) {
        FTP.Session->setCopiesNamedWhileArriving(true);
      }
    };
  }

  download();
  Globals.statusSink = showLine;

  ASSERT_TRUE(paused) << logText();
  if (c.copyNamedWhileArriving) {
    ASSERT_TRUE(namedWhileArriving) << "the copy had no name while it arrived";
  }
  EXPECT_EQ(linesAfterTheFirstFetch().mid(0, 2).join(u'\n').toStdString(),
            QStringList({QString::fromLatin1(c.line), noneCopied}).join(u'\n').toStdString());
  EXPECT_EQ(server->countCommands(QStringLiteral("RETR rz7_0106.hex")), 1);
  EXPECT_EQ(describeItem(holder + QStringLiteral("rz7_0106.hex")),
            QString::fromLatin1(c.atTheName));
  const QDir::Filters seen =
      c.copyNamedWhileArriving ? QDir::Files : QDir::Files | QDir::Hidden;
  EXPECT_EQ(QDir(holder).entryList(seen),
            QStringList{QStringLiteral("rz7_0105.hex")});  // no copy is left in reach
}

// Moves the firmware folder to `elsewhere`, as another program or the user may.
QString moveAway(const QString& folder, const QString& elsewhere) {
  QDir().rmdir(elsewhere);
  QDir().rename(folder, elsewhere);
  return elsewhere;
}

INSTANTIATE_TEST_SUITE_P(
    FolderChanges, WhileTheFileArrives,
    ::testing::Values(
        WhileArrivingCase{"a folder made under the file's name",
                          [](const QString& folder, const QString&) {
                            const QString path = folder + QStringLiteral("rz7_0106.hex");
                            QDir().mkpath(path);
                            StartupEnvironment::makeFile(path + QStringLiteral("/mine.txt"),
                                                         "mine");
                            return folder;
                          },
                          "Could not put \"rz7_0106.hex\" in place: a folder of that name is in "
                          "the way.",
                          "a folder holding mine.txt"},
        WhileArrivingCase{"the folder moved away",
                          moveAway,
                          "Could not copy \"rz7_0106.hex\" from Quillmet: the copy or the "
                          "folder was removed while the file arrived.",
                          "nothing"},
        WhileArrivingCase{"the folder moved away, its copy named while it arrives",
                          moveAway,
                          "Could not copy \"rz7_0106.hex\" from Quillmet: the copy or the "
                          "folder was removed while the file arrived.",
                          "nothing", true},
        WhileArrivingCase{"its copy, named while it arrives, removed by another program",
                          [](const QString& folder, const QString&) {
                            for (const QString& name : QDir(folder).entryList(
                                     {QStringLiteral(".rz7-download-*")}, QDir::Files |
                                     QDir::Hidden)) {
                              QFile::remove(folder + name);
                            }
                            return folder;
                          },
                          "Could not copy \"rz7_0106.hex\" from Quillmet: the copy or the "
                          "folder was removed while the file arrived.",
                          "nothing", true}));

// A copy that is gone before its check (another program removed it) is a copy that could
// not be read, and says why in the program's words. Its deletion fails for want of
// anything to delete: no line claims a deletion, one says the copy was gone. It is
// fetched again.
TEST_F(Download, ACopyRemovedBeforeItsCheckIsSaidToBeGoneNotDeletedAndIsFetchedAgain) {
  if (!startServer()) {
    return;
  }
  server->addFirmwareFolderFile(QStringLiteral("rz7_0106.hex"), soundHex(6));
  server->addFirmwareFolderFile(kNotesName, kNotes);
  addLocal(QStringLiteral("rz7_0105.hex"), soundHex(5));
  Globals.m_Verbose = true;
  bool removed = false;
  const std::function<void()> showLine = Globals.statusSink;
  Globals.statusSink = [&] {
    showLine();
    if (!removed && copyArrived(Globals.m_StatusMsg)) {
      removed = QFile::remove(FTP.Session->fetchedFilePath());
    }
  };

  download();
  Globals.statusSink = showLine;

  ASSERT_TRUE(removed) << logText();
  const QStringList lines = log();
  const qsizetype at = lines.indexOf(QStringLiteral("\"rz7_0106.hex\" verification failed"));
  ASSERT_GE(at, 0) << logText();
  const QStringList expected{
      QStringLiteral("The copy of \"rz7_0106.hex\" is no sound Intel HEX file: it cannot be "
                     "read (it does not exist)."),
      QStringLiteral("Delete failed on \"rz7_0106.hex\". Error %1.").arg(ENOENT),
      QStringLiteral("The copy of \"rz7_0106.hex\" was already gone: nothing was left to "
                     "delete.")};
  EXPECT_EQ(lines.mid(at + 1, 3).join(u'\n').toStdString(), expected.join(u'\n').toStdString());
  EXPECT_FALSE(lines.contains(QStringLiteral("Deleted file \"rz7_0106.hex\""))) << logText();
  EXPECT_EQ(server->countCommands(QStringLiteral("RETR rz7_0106.hex")), 2);
  EXPECT_EQ(local(QStringLiteral("rz7_0106.hex")), soundHex(6));
}

// The folder closed once the file has arrived: the copy can neither take its name nor go,
// and the log names it.
TEST_F(Download, AFolderClosedOnceTheFileHasArrivedNamesTheCopyLeftInIt) {
  if (!startServer()) {
    return;
  }
  server->addFirmwareFolderFile(QStringLiteral("rz7_0106.hex"), soundHex(6));
  addLocal(QStringLiteral("rz7_0105.hex"), soundHex(5));
  Globals.m_Verbose = true;
  const std::unique_ptr<UnwritableFolder> readOnly = downloadLockingTheFolderAt(copyArrived);

  ASSERT_TRUE(readOnly) << logText();
  if (!readOnly->holds()) {
    GTEST_SKIP() << "no way to make a folder that this user cannot write";
  }
  const QStringList left = localNames().filter(QStringLiteral(".rz7-download-"));
  ASSERT_EQ(left.size(), 1) << localNames().join(u' ').toStdString();
  // The copy passed its check (a Trace line); it was never copied into place.
  const QStringList lines = log();
  const qsizetype at = lines.indexOf(QStringLiteral("\"rz7_0106.hex\" verification succeeded"));
  ASSERT_GE(at, 0) << logText();
  EXPECT_FALSE(lines.contains(QStringLiteral("Copied \"rz7_0106.hex\" from Quillmet")));
  const QStringList expected{
      QStringLiteral("Could not put \"rz7_0106.hex\" in place: no permission to write in the "
                     "folder \"%1\".")
          .arg(Globals.m_FolderPath.chopped(1)),
      QStringLiteral("Could not delete the copy \"%1%2\": no permission to write in the folder "
                     "\"%3\".")
          .arg(Globals.m_FolderPath, left.first(), Globals.m_FolderPath.chopped(1)),
      summary(0)};
  EXPECT_EQ(lines.mid(at + 1, 3).join(u'\n').toStdString(), expected.join(u'\n').toStdString());
  EXPECT_EQ(server->countCommands(QStringLiteral("RETR rz7_0106.hex")), 1);
}

TEST_F(Download, AFolderThatCannotBeWrittenFailsTheCopyInTheProgramsWords) {
  if (!startServer()) {
    return;
  }
  server->addFirmwareFolderFile(QStringLiteral("rz7_0106.hex"), soundHex(6));
  server->addFirmwareFolderFile(kNotesName, kNotes);
  addLocal(QStringLiteral("rz7_0105.hex"), soundHex(5));
  const UnwritableFolder readOnly(Globals.m_FolderPath);
  if (!readOnly.holds()) {
    GTEST_SKIP() << "no way to make a folder that this user cannot write";
  }

  download();

  const QStringList reasons = log().filter(QStringLiteral("Could not copy \"rz7_0106.hex\""));
  ASSERT_EQ(reasons.size(), 1) << logText();
  EXPECT_EQ(reasons.first().toStdString(),
            QStringLiteral("Could not copy \"rz7_0106.hex\" from Quillmet: no permission to "
                           "write in the folder \"%1\".")
                .arg(Globals.m_FolderPath.chopped(1))
                .toStdString());
  EXPECT_TRUE(log().contains(summary(0))) << logText();
  EXPECT_EQ(server->countCommands(QStringLiteral("RETR")), 0);
  EXPECT_EQ(localNames(), QStringList{QStringLiteral("rz7_0105.hex")});
  EXPECT_TRUE(window->CopyNewFilesButton()->isEnabled());
}

// A copy that the system lets grow no further (here by the largest file size it allows
// this process) fails with the reason in the program's words; the old file stays and no
// copy is left. The copy has its hidden name while it arrives, as on file systems that
// keep no file without a name: it is gone already when the failure shows.
TEST_F(Download, ACopyTheSystemTakesNoMoreOfFailsInTheProgramsWords) {
  if (!startServer()) {
    return;
  }
  constexpr rlim_t kLargestFile = 4096;
  server->addFirmwareFolderFile(QStringLiteral("rz7_0106.hex"), soundHex(6));
  server->addFirmwareFolderFile(kNotesName, QByteArray(4 * kLargestFile, 'n'));
  addLocal(QStringLiteral("rz7_0105.hex"), soundHex(5));
  addLocal(kNotesName, "notes of 01.05");
  const QString failure = QStringLiteral(
      "Could not copy \"rz7fwnotes.rtf\" from Quillmet: the copy could not be written to the "
      "folder (the file is larger than the system allows).");
  QStringList inTheFolderAtTheFailure;
  const std::function<void()> showLine = Globals.statusSink;
  Globals.statusSink = [&] {
    showLine();
    if (FTP.Session) {
      FTP.Session->setCopiesNamedWhileArriving(true);
    }
    if (Globals.m_StatusMsg == failure) {
      inTheFolderAtTheFailure = localNames();
    }
  };
  {
    // A write past the limit then fails with its error instead of ending the process.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &before), 0);
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit unlimited = limit;
    limit.rlim_cur = kLargestFile;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);

    download();

    ::setrlimit(RLIMIT_FSIZE, &unlimited);
    ::sigaction(SIGXFSZ, &before, nullptr);
  }
  Globals.statusSink = showLine;

  EXPECT_TRUE(log().contains(failure)) << logText();
  EXPECT_EQ(inTheFolderAtTheFailure, (QStringList{QStringLiteral("rz7_0105.hex"),
                                                  QStringLiteral("rz7_0106.hex"), kNotesName}));
  EXPECT_EQ(local(QStringLiteral("rz7_0106.hex")), soundHex(6));
  EXPECT_EQ(local(kNotesName), QByteArray("notes of 01.05"));
  EXPECT_EQ(localNames(), (QStringList{QStringLiteral("rz7_0105.hex"),
                                       QStringLiteral("rz7_0106.hex"), kNotesName}));
  EXPECT_TRUE(window->CopyNewFilesButton()->isEnabled());
}

TEST_F(Download, ABadCopyThatCannotBeDeletedNamesTheCopyLeftAndWhy) {
  // The folder turns read-only as soon as the first bad copy is found: the copy cannot be
  // removed. After the line that says so, the log names the copy that is left and why.
  if (!startServer({QStringLiteral("--bad-copies"), QStringLiteral("3")})) {
    return;
  }
  server->addFirmwareFolderFile(QStringLiteral("rz7_0106.hex"), soundHex(6));
  addLocal(QStringLiteral("rz7_0105.hex"), soundHex(5));
  const std::unique_ptr<UnwritableFolder> readOnly = downloadLockingTheFolderAt(
      [](const QString& line) { return line.endsWith(QStringLiteral("verification failed")); });

  ASSERT_TRUE(readOnly) << logText();
  if (!readOnly->holds()) {
    GTEST_SKIP() << "no way to make a folder that this user cannot write";
  }
  const QStringList lines = log();
  const QString deleteFailed = QStringLiteral("Delete failed on \"rz7_0106.hex\". Error ");
  const qsizetype at = lines.indexOf(QRegularExpression(
      QRegularExpression::escape(deleteFailed) + QStringLiteral("[0-9]+\\.")));
  ASSERT_GE(at, 0) << logText();
  const int error = lines.at(at).mid(deleteFailed.size()).chopped(1).toInt();
  EXPECT_NE(error, 0);
  const QStringList left = localNames().filter(QStringLiteral(".rz7-download-"));
  ASSERT_EQ(left.size(), 1) << localNames().join(u' ').toStdString();
  EXPECT_EQ(lines.value(at + 1).toStdString(),
            QStringLiteral("Could not delete the copy \"%1%2\": no permission to write in the "
                           "folder \"%3\".")
                .arg(Globals.m_FolderPath, left.first(), Globals.m_FolderPath.chopped(1))
                .toStdString())
      << logText();
  EXPECT_TRUE(window->CopyNewFilesButton()->isEnabled());
}

// --- Failures that end the download early -------------------------------------------------

struct FailureCase {
  const char* what;
  std::vector<const char*> serverOptions;
  bool firmwareFolder;
  const char* message;
  const char* reason;  // how the log line with the reason begins
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.what; }

class DownloadFailures : public Download, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DownloadFailures, SayWhatFailedAndGiveTheControlsBack) {
  const FailureCase& c = GetParam();
  if (!startServer(c.serverOptions)) {
    return;
  }
  if (c.firmwareFolder) {
    server->addFirmwareFolderFile(QStringLiteral("rz7_0106.hex"), soundHex(6));
  }
  window->SendRZ7Button()->setEnabled(true);
  addLocal(QStringLiteral("rz7_0105.hex"), soundHex(5));

  download();

  EXPECT_EQ(env.notifier.messages, QStringList{QString::fromLatin1(c.message)});
  const QString reason = QString::fromLatin1(c.reason);
  EXPECT_EQ(log().filter(reason).size(), 1) << logText();
  EXPECT_TRUE(log().filter(reason).value(0).startsWith(reason)) << logText();
  EXPECT_EQ(localNames(), QStringList{QStringLiteral("rz7_0105.hex")});
  for (const QString& line : log()) {
    EXPECT_FALSE(line.startsWith(QStringLiteral("Copied "))) << line.toStdString();
    EXPECT_NE(line, kMostRecent);
    EXPECT_NE(line, QStringLiteral("RZ7 is not responding."));
  }
  EXPECT_TRUE(window->CopyNewFilesButton()->isEnabled());
  EXPECT_TRUE(window->SendRZ7Button()->isEnabled());
  EXPECT_TRUE(window->DefaultButton()->isEnabled());
  EXPECT_TRUE(window->BrowseButton()->isEnabled());
  EXPECT_TRUE(window->FolderPath()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    LoopbackServer, DownloadFailures,
    ::testing::Values(
        FailureCase{"logon refused", {"--refuse-logon"}, true,
                    "Logon to Quillmet FTP server failed",
                    "Logon to Quillmet FTP server failed: the server answered \"530 "},
        FailureCase{"missing directory", {}, false,
                    "Could not find /RZ7/firmware directory on Quillmet server",
                    "Could not find /RZ7/firmware directory on Quillmet server: the server "
                    "answered \"550 "},
        FailureCase{"listing failure", {"--fail-list"}, true,
                    "Error getting directory listing from ftp server.",
                    "Error getting directory listing from ftp server: the server answered "
                    "\"550 Listing refused.\"."},
        // A server that refuses and closes at once: libcurl makes that a time-out, though
        // no time passed (the test's time-out is 30 s).
        FailureCase{"a refusal for a greeting", {"--refuse-greeting"}, true,
                    "Logon to Quillmet FTP server failed",
                    "Logon to Quillmet FTP server failed: the server answered \"421 Too many "
                    "users, try again later.\"."},
        FailureCase{"a refusal for the listing", {"--refuse", "NLST"}, true,
                    "Error getting directory listing from ftp server.",
                    "Error getting directory listing from ftp server: the server answered "
                    "\"421 Too many users, try again later.\"."},
        FailureCase{"a hang-up after the listing's 1xx reply", {"--hang-up", "NLST"}, true,
                    "Error getting directory listing from ftp server.",
                    "Error getting directory listing from ftp server: the connection ended "
                    "after 0 bytes."},
        // The server answers on its control connection, and the refused connection is
        // the one for the data: not the server's address and port that the logon used.
        FailureCase{"a data connection that is refused", {"--dead-data-port"}, true,
                    "Error getting directory listing from ftp server.",
                    "Error getting directory listing from ftp server: the data connection to "
                    "the server could not be opened."}));

// --- A firmware fetch that the server refuses or cuts off ----------------------------------

struct FetchFailureCase {
  const char* what;
  std::vector<const char*> serverOptions;
  // The reason the log gives; "%1" stands for the size of the file.
  const char* reason;
};

void PrintTo(const FetchFailureCase& c, std::ostream* out) { *out << c.what; }

class FetchFailures : public Download, public ::testing::WithParamInterface<FetchFailureCase> {};

TEST_P(FetchFailures, NameWhatTheServerDidInTheProgramsWords) {
  // With Trace on, so that the client's own error line is seen too.
  const FetchFailureCase& c = GetParam();
  if (!startServer(c.serverOptions)) {
    return;
  }
  const QByteArray firmware = soundHex(6);
  server->addFirmwareFolderFile(QStringLiteral("rz7_0106.hex"), firmware);
  server->addFirmwareFolderFile(kNotesName, kNotes);
  addLocal(QStringLiteral("rz7_0105.hex"), soundHex(5));
  Globals.m_Verbose = true;
  QElapsedTimer took;
  took.start();

  download();

  QString reason = QString::fromLatin1(c.reason);
  reason.replace(QStringLiteral("%1"), QString::number(firmware.size()));
  EXPECT_TRUE(log().contains(
      QStringLiteral("Could not copy \"rz7_0106.hex\" from Quillmet: %1.").arg(reason)))
      << logText();
  // The client's error line, which Trace shows, says the same in the same words.
  EXPECT_TRUE(log().contains(
      QStringLiteral("Error: %1%2.").arg(reason.left(1).toUpper(), reason.mid(1))))
      << logText();
  for (const QString& line : log()) {
    for (const char* libraryWords : {"errno", "remaining to read", "Timeout was reached",
                                     "timed out", "within"}) {
      EXPECT_FALSE(line.contains(QString::fromLatin1(libraryWords))) << line.toStdString();
    }
  }
  EXPECT_LT(took.elapsed(), kTestInactivityTimeoutMs);
  EXPECT_TRUE(log().contains(summary(0))) << logText();
  EXPECT_EQ(server->countCommands(QStringLiteral("RETR rz7fwnotes.rtf")), 0);
  EXPECT_EQ(localNames(), QStringList{QStringLiteral("rz7_0105.hex")});
  EXPECT_TRUE(window->CopyNewFilesButton()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    LoopbackServer, FetchFailures,
    ::testing::Values(
        FetchFailureCase{"a 421 for RETR", {"--refuse", "RETR"},
                         "the server answered \"421 Too many users, try again later.\""},
        FetchFailureCase{"a hang-up mid-file",
                         {"--hang-up", "RETR", "--hang-up-after", "8"},
                         "the connection ended after 8 of %1 bytes"},
        FetchFailureCase{"a hang-up before the first byte", {"--hang-up", "RETR"},
                         "the connection ended after 0 of %1 bytes"}));

TEST_F(Download, NoServerAtAllIsAFailedLogonThatSaysTheConnectionWasRefused) {
  if (!startServer()) {
    return;
  }
  const QString host = server->hostSetting();
  server.reset();  // nothing listens on that port any more
  FTP.m_serverHost = host;
  download();
  EXPECT_EQ(env.notifier.messages, QStringList{"Logon to Quillmet FTP server failed"});
  EXPECT_TRUE(log().contains(
      QStringLiteral("Logon to Quillmet FTP server failed: the connection to %1 was refused.")
          .arg(host)))
      << logText();
  EXPECT_TRUE(window->CopyNewFilesButton()->isEnabled());
}

TEST_F(Download, AServerThatStallsMidFileFailsThatFileWithItsReasonAndFetchesNoNotes) {
  // With Trace off: the time-out names itself and what arrived, the release notes of
  // the revision that did not arrive stay on the server, and no copy is left behind.
  if (!startServer({QStringLiteral("--stall-after"), QStringLiteral("8")})) {
    return;
  }
  server->addFirmwareFolderFile(QStringLiteral("rz7_0106.hex"), soundHex(6));
  server->addFirmwareFolderFile(kNotesName, kNotes);
  addLocal(QStringLiteral("rz7_0105.hex"), soundHex(5));
  addLocal(kNotesName, "notes of 01.05");
  whenStalled();
  QElapsedTimer took;
  took.start();

  download();

  EXPECT_TRUE(stalled);
  EXPECT_LT(took.elapsed(), kTestInactivityTimeoutMs);  // the shortened time-out ended it
  EXPECT_TRUE(log().contains(QStringLiteral("Could not copy \"rz7_0106.hex\" from Quillmet: "
                                            "timed out after 1 s with 8 bytes received.")))
      << logText();
  EXPECT_FALSE(log().contains(QStringLiteral("Error: The connection timed out. Ending session.")));
  EXPECT_TRUE(log().contains(summary(0))) << logText();
  EXPECT_EQ(server->countCommands(QStringLiteral("RETR rz7fwnotes.rtf")), 0);
  EXPECT_EQ(local(kNotesName), QByteArray("notes of 01.05"));
  EXPECT_EQ(localNames(), (QStringList{QStringLiteral("rz7_0105.hex"), kNotesName}));
  EXPECT_TRUE(window->CopyNewFilesButton()->isEnabled());
  EXPECT_TRUE(window->FolderPath()->isEnabled());
}

TEST_F(Download, AServerThatNeverGreetsIsAFailedLogonAfterTheTimeOut) {
  if (!startServer({QStringLiteral("--silent")})) {
    return;
  }
  FTP.m_inactivityTimeoutMs = kSilenceTimeoutMs;
  QElapsedTimer took;
  took.start();
  download();
  EXPECT_EQ(env.notifier.messages, QStringList{"Logon to Quillmet FTP server failed"});
  EXPECT_TRUE(log().contains(
      QStringLiteral("Logon to Quillmet FTP server failed: no answer within 1 s.")))
      << logText();
  EXPECT_GE(took.elapsed(), kSilenceTimeoutMs - 100);
  EXPECT_LT(took.elapsed(), 4 * kSilenceTimeoutMs + 2000);
  EXPECT_TRUE(window->CopyNewFilesButton()->isEnabled());
}

TEST_F(Download, QuittingDuringADownloadEndsItAtOnce) {
  if (!startServer({QStringLiteral("--stall-after"), QStringLiteral("8")})) {
    return;
  }
  FTP.m_inactivityTimeoutMs = FtpModule::kDefaultInactivityTimeoutMs;  // a full minute
  server->addFirmwareFolderFile(QStringLiteral("rz7_0106.hex"), soundHex(6));
  QElapsedTimer took;
  QTimer::singleShot(0, [this, &took] {
    took.start();
    QTimer::singleShot(500, [] { QCoreApplication::quit(); });
    download();
  });
  QApplication::exec();
  EXPECT_LT(took.elapsed(), 5000);
  EXPECT_TRUE(localNames().isEmpty());
  EXPECT_TRUE(window->CopyNewFilesButton()->isEnabled());
}

TEST_F(Download, TheFolderAndTheLoadStayOutOfReachWhileFilesArrive) {
  if (!startServer({QStringLiteral("--cwd-delay"), QStringLiteral("0.2")})) {
    return;
  }
  server->addFirmwareFolderFile(QStringLiteral("rz7_0106.hex"), soundHex(6));
  addLocal(QStringLiteral("rz7_0105.hex"), soundHex(5));
  window->SendRZ7Button()->setEnabled(true);
  int samples = 0;
  bool anyEnabled = false;
  QTimer sampler;
  QObject::connect(&sampler, &QTimer::timeout, [&] {
    // The summary line ends the transfers; the rescan and the link check that follow
    // set the load button by what they find.
    if (window->StatusField()->text().contains(summary(1))) {
      return;
    }
    ++samples;
    for (QWidget* widget : heldControls()) {
      if (widget->isEnabled()) {
        ADD_FAILURE() << widget->objectName().toStdString() << " enabled while files arrive";
      }
      anyEnabled = anyEnabled || widget->isEnabled();
    }
  });
  sampler.start(10);
  download();
  sampler.stop();

  EXPECT_TRUE(log().contains(summary(1)));  // the firmware; the server has no notes
  EXPECT_GT(samples, 5);
  EXPECT_FALSE(anyEnabled);
  EXPECT_TRUE(window->SendRZ7Button()->isEnabled());
  EXPECT_TRUE(window->DefaultButton()->isEnabled());
  EXPECT_TRUE(window->FolderPath()->isEnabled());
  EXPECT_TRUE(window->CopyNewFilesButton()->isEnabled());
}

TEST_F(Download, NothingTheUserDoesDuringAStalledDownloadGivesBackTheLoadOrTheFolder) {
  // The user waits on a stalled server and meanwhile switches tabs, runs the link test,
  // presses whatever is pressable on the Firmware tab and picks menu items. None of
  // those paths may enable "Send Firmware to RZ7", nor may "Check Revisions Now"
  // rescan the folder while files arrive in it.
  if (!startServer({QStringLiteral("--stall-after"), QStringLiteral("8")})) {
    return;
  }
  server->addFirmwareFolderFile(QStringLiteral("rz7_0106.hex"), soundHex(6));
  addLocal(QStringLiteral("rz7_0105.hex"), soundHex(5));
  addLocal(kNotesName, "notes of 01.05");
  Globals.m_FirmwareStatus = QStringLiteral("Main");  // the Firmware tab enables Send then
  window->resize(640, 560);
  window->show();
  window->TabPanel1()->setValue(int(MainTab::Firmware));
  window->SendRZ7Button()->setEnabled(true);

  QStringList enabledDuringStall;
  QString availableDuringStall;
  whenStalled([&] {
    // A rescan would now show 01.07.
    addLocal(QStringLiteral("rz7_0107.hex"), soundHex(7));
    const auto noteEnabled = [&](const char* after) {
      for (QWidget* widget : heldControls()) {
        if (widget->isEnabled()) {
          enabledDuringStall << QStringLiteral("%1 after %2").arg(widget->objectName(), after);
        }
      }
    };
    QTabBar* tabs = window->TabPanel1()->tabBar();
    // With the generator's main firmware known, showing the Firmware tab asks for the
    // load to be on.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(int(MainTab::Port)).center());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(int(MainTab::Firmware)).center());
    noteEnabled("the tab switch");
    QTest::mouseClick(window->GetRevButton(), Qt::LeftButton);
    QTest::mouseClick(window->DefaultButton(), Qt::LeftButton);
    noteEnabled("the buttons");
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(int(MainTab::Port)).center());
    QTest::mouseClick(window->TestCommunicationsButton(), Qt::LeftButton);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(int(MainTab::Firmware)).center());
    window->ViewTraceMenu()->trigger();
    window->ViewTraceMenu()->trigger();
    window->HelpReleaseNotes()->trigger();
    window->HelpAboutRZ7Util()->trigger();
    MenuBar1::instance().updateMenuItems();
    noteEnabled("the link test and the menus");
    availableDuringStall = window->MCUavailableText()->text();
  });

  download();

  ASSERT_TRUE(stalled);
  EXPECT_EQ(enabledDuringStall.join(u' ').toStdString(), "");
  EXPECT_EQ(availableDuringStall.toStdString(), "01.05");  // no rescan
  EXPECT_EQ(Globals.m_FolderPath, env.makeFolder(QStringLiteral("firmware")));  // not moved
  EXPECT_EQ(env.desktop.openedFiles, QStringList{Globals.m_FolderPath + kNotesName});
  EXPECT_TRUE(log().contains(QStringLiteral("Could not copy \"rz7_0106.hex\" from Quillmet: "
                                            "timed out after 1 s with 8 bytes received.")))
      << logText();
  // Once the download is over, the rescan shows what the folder holds, and every control
  // is back in the state last asked for: the link test found no generator, so the
  // Firmware tab, shown after it, asked for the load to be off, and no later check
  // turned it on.
  EXPECT_EQ(window->MCUavailableText()->text(), QStringLiteral("01.07"));
  for (QWidget* widget : heldControls()) {
    EXPECT_EQ(widget->isEnabled(), widget != window->SendRZ7Button())
        << widget->objectName().toStdString();
  }
}

TEST_F(Download, TraceShowsTheLogonButNeverThePassword) {
  if (!startServer()) {
    return;
  }
  server->makeFirmwareFolder();
  Globals.m_Verbose = true;
  FTP.m_logonPassword = QStringLiteral("secret-word@example.com");
  download();
  EXPECT_TRUE(log().contains(QStringLiteral("USER anonymous")));
  EXPECT_TRUE(log().contains(QStringLiteral("PASS")));
  EXPECT_FALSE(window->StatusField()->text().contains(QStringLiteral("secret-word")));
  EXPECT_TRUE(log().contains(QStringLiteral("Directory Change Complete.")));
}

// --- Sessions ------------------------------------------------------------------------------

TEST_F(Download, ACopyThatArrivesAsItsSessionEndsIsRemoved) {
  // The session ends just as a copy is finished, before its report is handled, as when
  // the program ends then: no session takes the copy, and it must not stay behind.
  if (!startServer()) {
    return;
  }
  server->addFirmwareFolderFile(QStringLiteral("rz7_0106.hex"), soundHex(6));
  ASSERT_TRUE(FTP.FTPLogon());
  ASSERT_TRUE(FTP.FTPChangeDir(QStringLiteral("/RZ7/firmware")));
  const auto copies = [] {
    return QDir(Globals.m_FolderPath)
        .entryInfoList({QStringLiteral(".rz7-download-*")}, QDir::Files | QDir::Hidden);
  };
  // A finished copy is made readable by all just before it is handed over.
  const auto finished = [&copies] {
    const QFileInfoList found = copies();
    return std::any_of(found.cbegin(), found.cend(), [](const QFileInfo& copy) {
      return copy.permissions().testFlag(QFileDevice::ReadOther);
    });
  };
  FTP.Session->SetLocalDirectoryPathName(Globals.m_FolderPath);
  FTP.Session->AddFileName(QStringLiteral("rz7_0106.hex"));
  FTP.Session->GetSingleFile();
  // An 85-byte copy from this machine's own server comes in moments, even on a busy one.
  constexpr int kCopyArrivesWithinMs = 10'000;
  QElapsedTimer waited;
  waited.start();
  while (!finished() && waited.elapsed() < kCopyArrivesWithinMs) {
    QThread::msleep(5);  // no events: the report stays unhandled
  }
  ASSERT_TRUE(finished()) << "the copy did not arrive within " << kCopyArrivesWithinMs << " ms";

  FTP.reset();
  QCoreApplication::processEvents();

  EXPECT_TRUE(copies().isEmpty());
}

TEST_F(Download, ALateLogoffOfAReplacedSessionEndsNoWaitOfTheNewOne) {
  // The first session's logoff answers late; the new session's directory change comes
  // later still and fails. Were the old "Logoff Complete." heard, the change would
  // count as done.
  if (!startServer({QStringLiteral("--quit-delay"), QStringLiteral("0.3"),
                    QStringLiteral("--cwd-delay"), QStringLiteral("0.8")})) {
    return;
  }
  ASSERT_TRUE(FTP.FTPLogon());
  FTP.FTPLogoff();
  ASSERT_TRUE(FTP.FTPLogon());
  EXPECT_FALSE(FTP.FTPChangeDir(QStringLiteral("/RZ7/firmware")));
  EXPECT_FALSE(log().contains(QStringLiteral("Ready")));
}

}  // namespace
