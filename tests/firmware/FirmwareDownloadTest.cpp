// "Copy New Files from Quillmet" against a real FTP server on the loopback address:
// what is fetched, checked and put in place, what the log and the message boxes say,
// and that no failure leaves a file behind or the window waiting.
#include "support/StartupEnvironment.h"

#include "firmware/FTP.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TextArea.h"
#include "platform/controls/TextField.h"
#include "support/FakeClock.h"
#include "support/LoopbackFtpServer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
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
// Long enough for a loopback server under load, short enough for a test.
constexpr int kTestInactivityTimeoutMs = 1500;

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
    EXPECT_TRUE(server->isRunning()) << "pyftpdlib did not start (python3-pyftpdlib missing?)";
    FTP.m_serverHost = server->hostSetting();
    return server->isRunning();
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
  void download() { window->CopyNewFilesButton()->push(); }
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
  const char* line;           // a line the log must hold
  int copied;                 // -1: no summary line
};

void PrintTo(const DownloadCase& c, std::ostream* out) { *out << c.what; }

class DownloadCases : public Download, public ::testing::WithParamInterface<DownloadCase> {};

TEST_P(DownloadCases, FetchCheckAndPutInPlaceOnlyWhatTheyShould) {
  const DownloadCase& c = GetParam();
  QStringList options;
  for (const char* option : c.serverOptions) {
    options << QString::fromLatin1(option);
  }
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
  EXPECT_TRUE(log().contains(QString::fromLatin1(c.line))) << log().join(u'\n').toStdString();
  if (c.copied >= 0) {
    EXPECT_TRUE(log().contains(summary(c.copied))) << log().join(u'\n').toStdString();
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
  if (c.copied >= 0) {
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
                     "rz7_0106.hex", "Copied \"rz7_0106.hex\" from Quillmet", 2},
        DownloadCase{"the same revision fetches nothing",
                     {}, {"rz7_0105.hex"}, nullptr, "rz7_105.hex", 0, nullptr,
                     "Your folder has the most recent RZ7 firmware files from Quillmet.", -1},
        DownloadCase{"without a local file the server's newest is fetched",
                     {}, {"rz7_0003.hex", "rz7_0002.hex"}, nullptr, nullptr, 1, "rz7_0003.hex",
                     "Copied \"rz7fwnotes.rtf\" from Quillmet", 2},
        DownloadCase{"of two names with equal revisions the earlier is fetched",
                     {}, {"rz7_106.hex", "rz7_0106.hex"}, "rz7_106.hex\r\nrz7_0106.hex\r\n",
                     "rz7_0105.hex", 1, "rz7_106.hex", "Copied \"rz7_106.hex\" from Quillmet", 2},
        DownloadCase{"blanks are trimmed and capitals kept",
                     {}, {"RZ7_0107.HEX", "rz7_0106.hex"},
                     "  RZ7_0107.HEX  \r\nrz7_0106.hex\r\n", "rz7_0105.hex", 1, "RZ7_0107.HEX",
                     "Copied \"RZ7_0107.HEX\" from Quillmet", 2},
        DownloadCase{"hostile names in the listing fetch nothing",
                     {}, {"rz7_0104.hex"},
                     "../rz7_999.hex\r\nsub/rz7_999.hex\r\n..\\rz7_999.hex\r\nrz7_99\x01.hex\r\n"
                     "rz7_0104.hex\r\n",
                     "rz7_0105.hex", 0, nullptr,
                     "Your folder has the most recent RZ7 firmware files from Quillmet.", -1},
        DownloadCase{"three bad copies leave no file and say so",
                     {"--bad-copies", "3"}, {"rz7_0106.hex"}, nullptr, "rz7_0105.hex", 3,
                     nullptr, "Unable to copy file \"rz7_0106.hex\"", 1},
        DownloadCase{"one bad copy, then a good one",
                     {"--bad-copies", "1"}, {"rz7_0106.hex"}, nullptr, "rz7_0105.hex", 2,
                     "rz7_0106.hex", "Deleted file \"rz7_0106.hex\"", 2}));

TEST_F(Download, ANormalDownloadTellsTheUserEachStepInOrder) {
  if (!startServer()) {
    return;
  }
  server->addFirmwareFolderFile(QStringLiteral("rz7_0106.hex"), soundHex(6));
  server->addFirmwareFolderFile(kNotesName, kNotes);

  download();
  // The logoff ends on its own time; let it.
  QElapsedTimer waited;
  waited.start();
  while (!log().contains(QStringLiteral("Ready")) && waited.elapsed() < 5000) {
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

TEST_F(Download, TheOldReleaseNotesStayWhenNoNewOnesArrive) {
  if (!startServer()) {
    return;
  }
  server->addFirmwareFolderFile(QStringLiteral("rz7_0106.hex"), soundHex(6));
  addLocal(kNotesName, "old notes");
  download();
  EXPECT_EQ(local(kNotesName), QByteArray("old notes"));
  EXPECT_TRUE(log().contains(summary(1)));
}

// --- Failures that end the download early -------------------------------------------------

struct FailureCase {
  const char* what;
  std::vector<const char*> serverOptions;
  bool firmwareFolder;
  const char* message;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.what; }

class DownloadFailures : public Download, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DownloadFailures, SayWhatFailedAndGiveTheControlsBack) {
  const FailureCase& c = GetParam();
  QStringList options;
  for (const char* option : c.serverOptions) {
    options << QString::fromLatin1(option);
  }
  if (!startServer(options)) {
    return;
  }
  if (c.firmwareFolder) {
    server->addFirmwareFolderFile(QStringLiteral("rz7_0106.hex"), soundHex(6));
  }
  window->SendRZ7Button()->setEnabled(true);
  addLocal(QStringLiteral("rz7_0105.hex"), soundHex(5));

  download();

  EXPECT_EQ(env.notifier.messages, QStringList{QString::fromLatin1(c.message)});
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
                    "Logon to Quillmet FTP server failed"},
        FailureCase{"missing directory", {}, false,
                    "Could not find /RZ7/firmware directory on Quillmet server"},
        FailureCase{"listing failure", {"--fail-list"}, true,
                    "Error getting directory listing from ftp server."}));

TEST_F(Download, NoServerAtAllIsAFailedLogon) {
  if (!startServer()) {
    return;
  }
  const QString host = server->hostSetting();
  server.reset();  // nothing listens on that port any more
  FTP.m_serverHost = host;
  download();
  EXPECT_EQ(env.notifier.messages, QStringList{"Logon to Quillmet FTP server failed"});
  EXPECT_TRUE(window->CopyNewFilesButton()->isEnabled());
}

TEST_F(Download, AServerThatStopsMidTransferLeavesNoFileAndNoWaitingWindow) {
  if (!startServer({QStringLiteral("--stall-after"), QStringLiteral("8")})) {
    return;
  }
  Globals.m_Verbose = true;
  server->addFirmwareFolderFile(QStringLiteral("rz7_0106.hex"), soundHex(6));
  addLocal(QStringLiteral("rz7_0105.hex"), soundHex(5));
  QElapsedTimer took;
  took.start();

  download();

  EXPECT_LT(took.elapsed(), 4 * kTestInactivityTimeoutMs + 2000);
  EXPECT_TRUE(log().contains(QStringLiteral("Error: The connection timed out. Ending session.")));
  EXPECT_EQ(localNames(), QStringList{QStringLiteral("rz7_0105.hex")});
  EXPECT_TRUE(log().contains(summary(0)));
  EXPECT_TRUE(window->CopyNewFilesButton()->isEnabled());
  EXPECT_TRUE(window->FolderPath()->isEnabled());
}

TEST_F(Download, AServerThatNeverAnswersIsAFailedLogonAfterTheTimeOut) {
  if (!startServer({QStringLiteral("--silent")})) {
    return;
  }
  QElapsedTimer took;
  took.start();
  download();
  EXPECT_EQ(env.notifier.messages, QStringList{"Logon to Quillmet FTP server failed"});
  EXPECT_GE(took.elapsed(), kTestInactivityTimeoutMs - 100);
  EXPECT_LT(took.elapsed(), 2 * kTestInactivityTimeoutMs + 2000);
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
    for (QWidget* widget : std::initializer_list<QWidget*>{
             window->SendRZ7Button(), window->DefaultButton(), window->BrowseButton(),
             window->FolderPath(), window->CopyNewFilesButton()}) {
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
