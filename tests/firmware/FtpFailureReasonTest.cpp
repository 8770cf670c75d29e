// Why an FTP request failed, from what the session saw: the reason a download's failure
// line ends with. libcurl's results are not the user's words: a "421" reply comes back as
// a time-out, a hang-up as a receive error with an errno in libcurl's text.
#include "firmware/FtpFailureReason.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <ostream>

namespace {

using ftpkit::RequestEnd;
using Transfer = RequestEnd::Transfer;

// Sixty seconds in milliseconds, the time-out every case starts from; each expected text that
// mentions it prints "60 s".
constexpr qint64 kMinute = 60'000;

// One row of the table: a label, a function that lays the facts of one failed request over the
// defaults the test fills in, and the exact reason text that must come out.
struct ReasonCase {
  const char* what;
  std::function<void(RequestEnd&)> facts;
  // Compared whole, so any change of a word or a punctuation mark in a reason fails its case.
  const char* reason;
};

// gtest finds this overload by argument-dependent lookup, so a failing case is shown by its label
// rather than by the struct's raw bytes.
void PrintTo(const ReasonCase& c, std::ostream* out) { *out << c.what; }

// A value-parameterized fixture with no state of its own; each ReasonCase runs as a test of its
// own.
class Reasons : public ::testing::TestWithParam<ReasonCase> {};

// Builds one RequestEnd from shared defaults plus the case's facts, and requires failureReason to
// give the case's text exactly.
TEST_P(Reasons, SayWhatReallyHappened) {
  // Every case shares these defaults: a 60 s time-out, the host once without and once with its
  // port, and the file and listing limits that the limit cases print back.
  RequestEnd end;
  end.timeoutMs = kMinute;
  end.host = QStringLiteral("ftp.example.com");
  end.server = QStringLiteral("ftp.example.com:21");
  end.maxFileMiB = 32;
  end.maxListingMiB = 1;
  // Applied after the defaults, so a case may override any of them; fields the case leaves alone
  // keep whatever RequestEnd's own construction gives them.
  GetParam().facts(end);
  // Converted to std::string so that a mismatch prints both texts readably.
  EXPECT_EQ(ftpkit::failureReason(end).toStdString(), GetParam().reason);
}

// Shared by the two 421 cases, which must both quote it word for word whatever stage the request
// had reached.
const QByteArray kTooMany = QByteArrayLiteral("421 Too many users, try again later.");
// Every proxy built here has the same host, server and variable; only the kind and whether
// credentials were given vary, and hasCredentials defaults to false.
ftpkit::Proxy proxyOfKind(ftpkit::ProxyKind kind, bool hasCredentials = false) {
  ftpkit::Proxy proxy;
  proxy.host = QStringLiteral("proxy.example");
  proxy.server = QStringLiteral("proxy.example:3128");
  proxy.variable = QStringLiteral("ftp_proxy");
  proxy.kind = kind;
  proxy.hasCredentials = hasCredentials;
  return proxy;
}
// The HTTP proxy without credentials that most proxy cases use; it is built once at static
// initialization, and proxyOfKind is defined above it.
const ftpkit::Proxy kProxy = proxyOfKind(ftpkit::ProxyKind::Http);

// Each ReasonCase becomes its own test, named in output by its label through PrintTo.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfEnd, Reasons,
    ::testing::Values(
        // A refusal that libcurl reports as its time-out, though no time passed.
        ReasonCase{"a 421 greeting",
                   [](RequestEnd& e) {
                     e.code = CURLE_OPERATION_TIMEDOUT;
                     // Three milliseconds against a 60,000 ms time-out: the timer cannot explain
                     // the result, so the reason quotes the 421 reply instead.
                     e.silentMs = e.elapsedMs = 3;
                     e.reply = kTooMany;
                     e.serverSpoke = true;
                   },
                   "the server answered \"421 Too many users, try again later.\""},
        ReasonCase{"a 421 to RETR",
                   [](RequestEnd& e) {
                     e.code = CURLE_OPERATION_TIMEDOUT;
                     e.transfer = Transfer::File;
                     e.silentMs = e.elapsedMs = 40;
                     e.reply = kTooMany;
                     e.serverSpoke = true;
                     // An expected size and a File transfer leave the text unchanged: the reply
                     // still wins over any byte count.
                     e.expected = 84983;
                   },
                   "the server answered \"421 Too many users, try again later.\""},
        // Time-outs that really passed.
        // libcurl's connect timer starts a little after the session's clock and counts
        // whole milliseconds: its time-out can come a hair before the session's.
        ReasonCase{"a logon the server never answers",
                   [](RequestEnd& e) {
                     e.code = CURLE_OPERATION_TIMEDOUT;
                     // 59,999 ms, one short of the time-out, must still read as the time-out
                     // having passed, and the text names 60 s.
                     e.silentMs = e.elapsedMs = kMinute - 1;
                   },
                   "no answer within 60 s"},
        ReasonCase{"a name lookup the time-out cuts off",
                   [](RequestEnd& e) {
                     e.code = CURLE_OPERATION_TIMEDOUT;
                     e.silentMs = e.elapsedMs = kMinute;
                     // With the lookup unfinished, the same time-out becomes a lookup failure that
                     // names host, not server, so no port appears.
                     e.nameLookedUp = false;
                   },
                   "the name ftp.example.com could not be looked up within 60 s"},
        ReasonCase{"a file that stops coming",
                   [](RequestEnd& e) {
                     e.code = CURLE_OPERATION_TIMEDOUT;
                     e.transfer = Transfer::File;
                     // 60,005 ms of silence with 512 bytes already in: the reason counts what
                     // arrived and prints the configured 60 s, not the 60.9 s that elapsed.
                     e.silentMs = kMinute + 5;
                     e.elapsedMs = kMinute + 900;
                     e.reply = "150 Opening BINARY mode data connection.";
                     e.received = 512;
                   },
                   "timed out after 60 s with 512 bytes received"},
        ReasonCase{"a file that trickles for the whole time-out",
                   [](RequestEnd& e) {
                     e.code = CURLE_OPERATION_TIMEDOUT;
                     e.transfer = Transfer::File;
                     // Only 1.5 s of silence but 62 s elapsed: a trickle still counts as the
                     // time-out, and the text again says 60 s, taken from timeoutMs.
                     e.silentMs = 1500;
                     e.elapsedMs = kMinute + 2000;
                     e.reply = "150 Opening BINARY mode data connection.";
                     e.received = 40;
                   },
                   "timed out after 60 s with 40 bytes received"},
        ReasonCase{"a time-out result without the time having passed",
                   [](RequestEnd& e) {
                     e.code = CURLE_OPERATION_TIMEDOUT;
                     // 10 ms with no reply and nothing heard: the time-out result is read as the
                     // connection ending early.
                     e.silentMs = e.elapsedMs = 10;
                   },
                   "the connection ended before the server answered"},
        // The connection ends under the request.
        ReasonCase{"the control connection closed mid-file after a 150",
                   [](RequestEnd& e) {
                     // Both received and expected are set, so the text reads "1000 of 84983".
                     e.code = CURLE_PARTIAL_FILE;
                     e.transfer = Transfer::File;
                     e.reply = "150 Opening BINARY mode data connection.";
                     e.received = 1000;
                     e.expected = 84983;
                   },
                   "the connection ended after 1000 of 84983 bytes"},
        ReasonCase{"the listing's connection closed after a 150",
                   [](RequestEnd& e) {
                     // A listing with no expected size: the text gives only the bytes received, 0
                     // here, with no total.
                     e.code = CURLE_RECV_ERROR;
                     e.transfer = Transfer::Listing;
                     e.reply = "150 File status okay. About to open data connection.";
                   },
                   "the connection ended after 0 bytes"},
        ReasonCase{"the connection closed with the RETR unanswered",
                   [](RequestEnd& e) {
                     // serverSpoke alone, with no reply line to the RETR, still reads as the
                     // connection ending before an answer, and the expected size goes unmentioned.
                     e.code = CURLE_RECV_ERROR;
                     e.transfer = Transfer::File;
                     e.serverSpoke = true;
                     e.expected = 84983;
                   },
                   "the connection ended before the server answered"},
        ReasonCase{"the connection closed under a directory change",
                   [](RequestEnd& e) {
                     // A send error with no transfer under way gets the same sentence as a receive
                     // error.
                     e.code = CURLE_SEND_ERROR;
                     e.serverSpoke = true;
                   },
                   "the connection ended before the server answered"},
        ReasonCase{"a greeting closed before it came",
                   [](RequestEnd& e) { e.code = CURLE_GOT_NOTHING; },
                   "the connection ended before the server answered"},
        // The server answers, and will not.
        ReasonCase{"a refused logon",
                   [](RequestEnd& e) {
                     // The reply line is quoted whole, inside escaped double quotes; the text does
                     // not mention the libcurl result.
                     e.code = CURLE_LOGIN_DENIED;
                     e.reply = "530 Anonymous access not allowed.";
                     e.serverSpoke = true;
                   },
                   "the server answered \"530 Anonymous access not allowed.\""},
        ReasonCase{"a file that is not there",
                   [](RequestEnd& e) {
                     e.code = CURLE_REMOTE_FILE_NOT_FOUND;
                     e.transfer = Transfer::File;
                     e.reply = "550 No such file or directory.";
                     e.serverSpoke = true;
                   },
                   "the server answered \"550 No such file or directory.\""},
        ReasonCase{"a reply that makes no sense",
                   [](RequestEnd& e) {
                     // Even a reply that libcurl could not parse is quoted as it came.
                     e.code = CURLE_FTP_WEIRD_PASV_REPLY;
                     e.reply = "227 Entering nowhere";
                     e.serverSpoke = true;
                   },
                   "the server answered \"227 Entering nowhere\""},
        ReasonCase{"an answer result without a reply line",
                   [](RequestEnd& e) { e.code = CURLE_WEIRD_SERVER_REPLY; },
                   "the server's answer was not understood"},
        // No connection.
        // libcurl tells a name the name service does not know from one it got no answer
        // for in the system's time by nothing: the reason is true of both.
        ReasonCase{"a name that could not be looked up",
                   [](RequestEnd& e) { e.code = CURLE_COULDNT_RESOLVE_HOST; },
                   "the name ftp.example.com could not be looked up"},
        ReasonCase{"a refused connection",
                   [](RequestEnd& e) {
                     // A refusal names server, which is host plus port, ftp.example.com:21.
                     e.code = CURLE_COULDNT_CONNECT;
                     e.connectError = ECONNREFUSED;
                   },
                   "the connection to ftp.example.com:21 was refused"},
        ReasonCase{"an unreachable network",
                   [](RequestEnd& e) {
                     // This errno and the next two each add a parenthesis saying why the
                     // connection failed.
                     e.code = CURLE_COULDNT_CONNECT;
                     e.connectError = ENETUNREACH;
                   },
                   "could not connect to ftp.example.com:21 (the network cannot reach it)"},
        ReasonCase{"a connection the kernel gave up on",
                   [](RequestEnd& e) {
                     e.code = CURLE_COULDNT_CONNECT;
                     e.connectError = ETIMEDOUT;
                   },
                   "could not connect to ftp.example.com:21 (it did not answer)"},
        ReasonCase{"a connection this computer forbids",
                   [](RequestEnd& e) {
                     e.code = CURLE_COULDNT_CONNECT;
                     e.connectError = EPERM;
                   },
                   "could not connect to ftp.example.com:21 (this computer does not allow the "
                   "connection)"},
        ReasonCase{"a connection that fails for a reason of no use to the user",
                   [](RequestEnd& e) {
                     // EINVAL adds no parenthesis, so the sentence stays bare.
                     e.code = CURLE_COULDNT_CONNECT;
                     e.connectError = EINVAL;
                   },
                   "could not connect to ftp.example.com:21"},
        ReasonCase{"a data connection that cannot be opened",
                   [](RequestEnd& e) {
                     // A Listing transfer after a 229 reply: the failed connect belongs to the
                     // data connection, and the text names neither the host nor the port.
                     e.code = CURLE_COULDNT_CONNECT;
                     e.transfer = Transfer::Listing;
                     e.connectError = ECONNREFUSED;
                     e.reply = "229 Entering extended passive mode (|||50000|).";
                     e.serverSpoke = true;
                   },
                   "the data connection to the server could not be opened"},
        // Through a proxy of the environment: the name or the connection that failed is
        // the proxy's, not the server's.
        ReasonCase{"a proxy whose name could not be looked up",
                   [](RequestEnd& e) {
                     // With a proxy set, the lookup failure names proxy.host, not the FTP host.
                     e.code = CURLE_COULDNT_RESOLVE_PROXY;
                     e.proxy = kProxy;
                   },
                   "the name of the proxy proxy.example could not be looked up"},
        ReasonCase{"a proxy name lookup whose proxy libcurl did not name",
                   [](RequestEnd& e) { e.code = CURLE_COULDNT_RESOLVE_PROXY; },
                   "the name of the proxy could not be looked up"},
        ReasonCase{"a proxy name lookup the time-out cuts off",
                   [](RequestEnd& e) {
                     // The same facts as the lookup time-out above, plus a proxy: the unfinished
                     // lookup is taken to be the proxy's.
                     e.code = CURLE_OPERATION_TIMEDOUT;
                     e.silentMs = e.elapsedMs = kMinute;
                     e.nameLookedUp = false;
                     e.proxy = kProxy;
                   },
                   "the name of the proxy proxy.example could not be looked up within 60 s"},
        ReasonCase{"a proxy that refuses the connection",
                   [](RequestEnd& e) {
                     // With a proxy set, the refusal names proxy.server with its port instead of
                     // ftp.example.com:21.
                     e.code = CURLE_COULDNT_CONNECT;
                     e.connectError = ECONNREFUSED;
                     e.proxy = kProxy;
                   },
                   "the connection to the proxy proxy.example:3128 was refused"},
        ReasonCase{"a proxy the network cannot reach",
                   [](RequestEnd& e) {
                     e.code = CURLE_COULDNT_CONNECT;
                     e.connectError = ENETUNREACH;
                     e.proxy = kProxy;
                   },
                   "could not connect to the proxy proxy.example:3128 (the network cannot reach "
                   "it)"},
        ReasonCase{"a proxy that passes nothing on",
                   [](RequestEnd& e) {
                     // CURLE_PROXY gives the did-not-pass-on sentence, naming the proxy's server.
                     e.code = CURLE_PROXY;
                     e.proxy = kProxy;
                   },
                   "the proxy proxy.example:3128 did not pass the connection on to the server"},
        // A proxy that stops before the way to the server is open: a hang-up or a
        // silence there is the proxy's, not the server's.
        ReasonCase{"a proxy that hangs up on the request to pass the connection on",
                   [](RequestEnd& e) {
                     // proxyWayNotOpened moves a receive error from the server to the proxy.
                     e.code = CURLE_RECV_ERROR;
                     e.proxyWayNotOpened = true;
                     e.proxy = kProxy;
                   },
                   "the proxy proxy.example:3128 did not pass the connection on to the server"},
        ReasonCase{"a proxy port where something answers that is no proxy",
                   [](RequestEnd& e) {
                     // For a receive error, proxyAnswered leaves the text unchanged; in the
                     // time-out pair below it does change it.
                     e.code = CURLE_RECV_ERROR;
                     e.proxyWayNotOpened = true;
                     e.proxyAnswered = true;
                     e.proxy = kProxy;
                   },
                   "the proxy proxy.example:3128 did not pass the connection on to the server"},
        ReasonCase{"a proxy that never answers",
                   [](RequestEnd& e) {
                     // Silent for the whole time-out before the way opened: the proxy gets the
                     // within-60 s sentence.
                     e.code = CURLE_OPERATION_TIMEDOUT;
                     e.silentMs = e.elapsedMs = kMinute;
                     e.proxyWayNotOpened = true;
                     e.proxy = kProxy;
                   },
                   "the proxy proxy.example:3128 did not answer within 60 s"},
        ReasonCase{"a SOCKS proxy that never finishes its handshake",
                   [](RequestEnd& e) {
                     // A SOCKS5 proxy reads the same as an HTTP one, and proxyOfKind gives it the
                     // same host and port.
                     e.code = CURLE_OPERATION_TIMEDOUT;
                     e.silentMs = e.elapsedMs = kMinute;
                     e.proxyWayNotOpened = true;
                     e.proxy = proxyOfKind(ftpkit::ProxyKind::Socks5);
                   },
                   "the proxy proxy.example:3128 did not answer within 60 s"},
        ReasonCase{"a proxy that answers what is no HTTP, then nothing more",
                   [](RequestEnd& e) {
                     // proxyAnswered turns the same time-out from a proxy that did not answer into
                     // one that did not pass the connection on.
                     e.code = CURLE_OPERATION_TIMEDOUT;
                     e.silentMs = e.elapsedMs = kMinute;
                     e.proxyWayNotOpened = true;
                     e.proxyAnswered = true;
                     e.proxy = kProxy;
                   },
                   "the proxy proxy.example:3128 did not pass the connection on to the server"},
        ReasonCase{"a tunnel for the data connection that the proxy never answers",
                   [](RequestEnd& e) {
                     // Even after the server's 229 reply, an unopened way through the proxy puts
                     // the time-out on the proxy.
                     e.code = CURLE_OPERATION_TIMEDOUT;
                     e.transfer = Transfer::Listing;
                     e.silentMs = e.elapsedMs = kMinute;
                     e.reply = "229 Entering extended passive mode (|||50000|).";
                     e.serverSpoke = true;
                     e.proxyWayNotOpened = true;
                     e.proxy = kProxy;
                   },
                   "the proxy proxy.example:3128 did not answer within 60 s"},
        ReasonCase{"a refused connection to the proxy, which leaves the way unopened too",
                   [](RequestEnd& e) {
                     // The refused connection decides the text ahead of proxyWayNotOpened.
                     e.code = CURLE_COULDNT_CONNECT;
                     e.connectError = ECONNREFUSED;
                     e.proxyWayNotOpened = true;
                     e.proxy = kProxy;
                   },
                   "the connection to the proxy proxy.example:3128 was refused"},
        // An HTTP proxy that would not open a tunnel: its answer, whatever libcurl made
        // of it, and whatever else seems to have happened after it.
        ReasonCase{"a proxy that answers 502",
                   [](RequestEnd& e) {
                     // A status from the proxy wins over the receive error, and 502 is printed
                     // bare.
                     e.code = CURLE_RECV_ERROR;
                     e.proxyStatus = 502;
                     e.proxy = kProxy;
                   },
                   "the proxy proxy.example:3128 answered 502"},
        ReasonCase{"a proxy that refuses the data connection",
                   [](RequestEnd& e) {
                     // The status decides even while a data connection was being opened after the
                     // server's 229.
                     e.code = CURLE_RECV_ERROR;
                     e.transfer = Transfer::Listing;
                     e.proxyStatus = 403;
                     e.reply = "229 Entering extended passive mode (|||50000|).";
                     e.serverSpoke = true;
                     e.proxy = kProxy;
                   },
                   "the proxy proxy.example:3128 answered 403"},
        ReasonCase{"a proxy that asks for a user name and password",
                   [](RequestEnd& e) {
                     // A 407 without credentials: the proxy is asking for a user name and
                     // password.
                     e.code = CURLE_RECV_ERROR;
                     e.proxyStatus = 407;
                     e.proxy = kProxy;
                   },
                   "the proxy proxy.example:3128 answered 407 (it asks for a user name and "
                   "password)"},
        ReasonCase{"a proxy that does not take the user name and password",
                   [](RequestEnd& e) {
                     // A 407 when credentials were given: the text names the proxy's variable,
                     // ftp_proxy, as where they were set.
                     e.code = CURLE_RECV_ERROR;
                     e.proxyStatus = 407;
                     e.proxy = proxyOfKind(ftpkit::ProxyKind::Http, true);
                   },
                   "the proxy proxy.example:3128 answered 407 (it did not accept the user name "
                   "and password set in ftp_proxy)"},
        ReasonCase{"a proxy that offers no logon of the kind the program gives",
                   [](RequestEnd& e) {
                     // proxyWantsOtherLogon decides over hasCredentials: the text says the kind of
                     // logon is missing, not that the user name and password were refused.
                     e.code = CURLE_RECV_ERROR;
                     e.proxyStatus = 407;
                     e.proxyWantsOtherLogon = true;
                     e.proxy = proxyOfKind(ftpkit::ProxyKind::Http, true);
                   },
                   "the proxy proxy.example:3128 answered 407 (it wants a kind of logon the "
                   "program does not offer)"},
        ReasonCase{"a tunnel the proxy opened, to a server that then hangs up",
                   [](RequestEnd& e) {
                     // A 200 means the tunnel opened, so the hang-up belongs to the server and the
                     // proxy goes unnamed.
                     e.code = CURLE_RECV_ERROR;
                     e.proxyStatus = 200;
                     e.proxy = kProxy;
                   },
                   "the connection ended before the server answered"},
        ReasonCase{"an HTTPS proxy whose certificate is not accepted",
                   [](RequestEnd& e) {
                     // A failed verification with an HTTPS proxy names the proxy's server as the
                     // end of the secure connection.
                     e.code = CURLE_PEER_FAILED_VERIFICATION;
                     e.proxy = proxyOfKind(ftpkit::ProxyKind::Https);
                   },
                   "the secure connection to the proxy proxy.example:3128 could not be made"},
        ReasonCase{"a data connection through a proxy that cannot be opened",
                   [](RequestEnd& e) {
                     // Unlike the data connection case without a proxy, this refusal is put on the
                     // proxy and names its server.
                     e.code = CURLE_COULDNT_CONNECT;
                     e.transfer = Transfer::Listing;
                     e.connectError = ECONNREFUSED;
                     e.reply = "229 Entering extended passive mode (|||50000|).";
                     e.serverSpoke = true;
                     e.proxy = kProxy;
                   },
                   "the connection to the proxy proxy.example:3128 was refused"},
        // The program's own limits and the local copy.
        ReasonCase{"a file announced larger than the program takes",
                   [](RequestEnd& e) {
                     // The size in the 213 reply is not quoted; the limit printed comes from
                     // maxFileMiB, 32.
                     e.code = CURLE_FILESIZE_EXCEEDED;
                     e.transfer = Transfer::File;
                     e.reply = "213 99999999";
                   },
                   "the file is larger than the program takes (32 MiB)"},
        ReasonCase{"a listing that goes on past the limit",
                   [](RequestEnd& e) {
                     // tooLarge on a listing prints maxListingMiB, 1, and says "file list" rather
                     // than "file".
                     e.code = CURLE_WRITE_ERROR;
                     e.transfer = Transfer::Listing;
                     e.tooLarge = true;
                   },
                   "the file list is larger than the program takes (1 MiB)"},
        ReasonCase{"a copy the disk takes no more of",
                   [](RequestEnd& e) {
                     // copyProblem is appended to the sentence in parentheses.
                     e.code = CURLE_WRITE_ERROR;
                     e.transfer = Transfer::File;
                     e.copyNotWritten = true;
                     e.copyProblem = QStringLiteral("the disk is full");
                   },
                   "the copy could not be written to the folder (the disk is full)"},
        ReasonCase{"a copy that takes no more for a reason nothing shows",
                   [](RequestEnd& e) {
                     // With copyProblem left unset, the sentence ends without parentheses.
                     e.code = CURLE_WRITE_ERROR;
                     e.transfer = Transfer::File;
                     e.copyNotWritten = true;
                   },
                   "the copy could not be written to the folder"},
        ReasonCase{"memory running out",
                   [](RequestEnd& e) { e.code = CURLE_OUT_OF_MEMORY; },
                   "the computer is short of memory"},
        ReasonCase{"a fault inside the client",
                   [](RequestEnd& e) { e.code = CURLE_BAD_FUNCTION_ARGUMENT; },
                   "the FTP client failed"}));

// offersBasicLogon must find Basic as a scheme name in the challenges, in any case, but not as the
// start of a longer word, as a parameter name, inside a token or inside quoted text.
TEST(OffersBasicLogon, FindsBasicAmongTheChallengesNotInTheirParameters) {
  struct Case {
    const char* challenges;
    bool basic;
  };
  // Each row pairs a challenge header value with whether Basic is offered; the empty value offers
  // nothing.
  const Case cases[] = {
      {R"(Basic realm="office")", true},
      {"basic", true},
      {R"(Digest realm="office", nonce="4d2e", qop="auth", Basic realm="office")", true},
      {R"(Negotiate, NTLM)", false},
      {"Negotiate YIIBhgYGKwYBBQUCoIIBejCCAXag==", false},
      {R"(BasicPlus realm="office")", false},
      // The word within a quoted parameter, commas and escaped quotes included.
      {R"(Digest realm="Basic, or not", nonce="a", Basic")", false},
      {R"(Digest realm="office", basic=1)", false},
      {"", false},
  };
  // A failing expectation is labelled with the challenges that produced it.
  for (const Case& c : cases) {
    EXPECT_EQ(ftpkit::offersBasicLogon(c.challenges), c.basic) << c.challenges;
  }
}

// In the first expectation the printable "[2J" survives and only the escape byte goes; the bell,
// the direction override and the stray high byte leave nothing; the tab becomes one blank, and the
// line end with the blank after it becomes one blank.
TEST(QuotableReply, KeepsPrintableTextAndBoundsItsLength) {
  // Control characters, an escape sequence, a direction override and bytes that are no
  // text never reach the log; blanks and line ends become single blanks.
  EXPECT_EQ(ftpkit::quotableReply("421 \x1b[2JToo\tmany\r\n users\x07 \xe2\x80\xae!\xff")
                .toStdString(),
            "421 [2JToo many users !");
  // Non-ASCII text in valid UTF-8 passes through byte for byte.
  EXPECT_EQ(ftpkit::quotableReply("530 Zugang verweigert: \xc3\xa4rgerlich").toStdString(),
            "530 Zugang verweigert: \xc3\xa4rgerlich");
  // A 504-byte reply, far past the bound.
  const QString cut = ftpkit::quotableReply("550 " + QByteArray(500, 'x'));
  // The bound counts the ellipsis: the cut text plus "..." is exactly kMaxQuotedReply characters.
  EXPECT_EQ(cut.size(), ftpkit::kMaxQuotedReply);
  EXPECT_TRUE(cut.startsWith(QStringLiteral("550 xxx")));
  EXPECT_TRUE(cut.endsWith(QStringLiteral("x...")));
  // A cut never leaves half of a character outside the basic plane.
  const QByteArray x92(92, 'x');
  // "550 " and 92 x's make 96 characters; the character outside the basic plane that follows is
  // dropped whole, together with the z's, so "..." comes right after the x's rather than after
  // half a character.
  EXPECT_EQ(ftpkit::quotableReply("550 " + x92 + "\xf0\x9f\x98\x80zzzzzz").toStdString(),
            ("550 " + x92 + "...").toStdString());
}

}  // namespace
