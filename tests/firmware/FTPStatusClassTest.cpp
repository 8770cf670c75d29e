// The FTP status sink: which reports become log lines, which only Trace shows, and
// which hand-shake flag each sets.
#include "core/Globals.h"
#include "firmware/DownloadTexts.h"
#include "firmware/FTP.h"
#include "firmware/FTPStatusClass.h"
#include "support/FakeClock.h"
#include "support/FakeServices.h"
#include "support/FreshGlobals.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <ostream>

namespace {

class Sink : public ::testing::Test {
 protected:
  Sink() {
    Globals.statusSink = [this] { lines << Globals.m_StatusMsg; };
    Globals.m_FolderPath = QStringLiteral("/home/user/RZ7 Firmware/");
    FTP.m_serverHost = QStringLiteral("ftp.example.net:2121");
  }
  ~Sink() override { FTP = FtpModule{}; }

  FreshGlobals fresh;
  FakeClock clock;
  ScopedClock useClock{clock};
  QStringList lines;
  FTPStatusClass sink{nullptr};
};

struct SuccessCase {
  const char* text;
  bool trace;
  QStringList logged;
};

void PrintTo(const SuccessCase& c, std::ostream* out) {
  *out << c.text << (c.trace ? " (Trace)" : "");
}

class SuccessReports : public Sink, public ::testing::WithParamInterface<SuccessCase> {};

TEST_P(SuccessReports, EndTheOperationWellAndLogTheirLine) {
  const SuccessCase& c = GetParam();
  Globals.m_Verbose = c.trace;
  sink.Successful_FTP(QString::fromLatin1(c.text));
  EXPECT_TRUE(Globals.FTPDone);
  EXPECT_FALSE(Globals.FTPError);
  EXPECT_EQ(lines, c.logged);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SuccessReports,
    ::testing::Values(
        // The download says a file was copied once it is in place, not when it has come.
        SuccessCase{"File Transfer Complete.", false, {}},
        SuccessCase{"File Transfer Complete.", true, {"File Transfer Complete."}},
        SuccessCase{"connected to quillmet server.", false, {"connected to quillmet server."}},
        SuccessCase{"Logoff Complete.", false, {"Ready"}},
        SuccessCase{"Directory Change Complete.", false, {}},
        SuccessCase{"Directory Change Complete.", true, {"Directory Change Complete."}},
        SuccessCase{"The file list has been transferred.", false, {}}));

TEST_F(Sink, AnErrorSetsOnlyTheErrorFlagAndShowsOnlyUnderTrace) {
  sink.Error_FTP(QStringLiteral("Error: The connection timed out. Ending session."));
  EXPECT_TRUE(Globals.FTPError);
  EXPECT_FALSE(Globals.FTPDone);
  EXPECT_TRUE(lines.isEmpty());

  Globals.m_Verbose = true;
  sink.Error_FTP(QStringLiteral("Error: The server refused the logon."));
  EXPECT_EQ(lines, QStringList{"Error: The server refused the logon."});
}

TEST_F(Sink, TheFirstFetchOfADownloadAnnouncesTheCopyingOnce) {
  sink.Response_FTP(QString());
  EXPECT_FALSE(Globals.mRETR);
  EXPECT_FALSE(Globals.FTPDone || Globals.FTPError);

  sink.Response_FTP(QStringLiteral("retr rz7_0106.hex"));  // letter case does not matter
  sink.Response_FTP(QStringLiteral("RETR rz7fwnotes.rtf"));
  sink.Response_FTP(QStringLiteral("226 Transfer complete."));
  EXPECT_TRUE(Globals.mRETR);
  EXPECT_EQ(lines, QStringList{"Copying files to \"/home/user/RZ7 Firmware/\""});

  Globals.m_Verbose = true;
  sink.Response_FTP(QStringLiteral("RETR rz7_0107.hex"));
  EXPECT_EQ(lines.last(), QStringLiteral("RETR rz7_0107.hex"));
}

TEST_F(Sink, OnlyTheConnectingStepsAreAlwaysShown) {
  sink.Status_FTP(QStringLiteral("Changing directory to /RZ7/firmware"));
  sink.Status_FTP(connectingStatusText(QStringLiteral("ftp.example.net:2121")));
  // The way the connection goes: the proxy always, the way round it only under Trace.
  sink.Status_FTP(firmware::connectingThroughProxyLine(QStringLiteral("proxy.example:3128"),
                                                       QStringLiteral("ftp_proxy")));
  sink.Status_FTP(firmware::directByNoProxyLine(QStringLiteral("ftp.example.net"),
                                                QStringLiteral("no_proxy"),
                                                QStringLiteral("ftp_proxy")));
  EXPECT_EQ(lines, (QStringList{"Connecting to ftp.example.net:2121. Please be patient, this "
                                "takes a few seconds.",
                                "Connecting through the proxy proxy.example:3128 (set in "
                                "ftp_proxy)."}));
  sink.Progress_FTP(1024);
  EXPECT_EQ(lines.size(), 2);
}

}  // namespace
