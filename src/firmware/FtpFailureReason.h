#pragma once

#include "firmware/EnvironmentProxy.h"

#include <QByteArray>
#include <QString>

#include <curl/curl.h>

#include <optional>

// Why a request of the FTP session failed, in the program's own words: the clause that a
// download's failure line ends with. libcurl's own texts and the system's error numbers
// never reach the user; every result libcurl can end a request with maps to one of the
// reasons in DownloadTexts.h, chosen by what the session saw happen.
namespace ftpkit {

// What the session knows about a request to the server that ended badly.
struct RequestEnd {
  enum class Transfer { None, Listing, File };

  CURLcode code = CURLE_OK;
  Transfer transfer = Transfer::None;
  // How long nothing had moved (no command, reply or data) when the request ended, how
  // long the request ran, and the session's inactivity time-out. A time-out is only
  // told when it really passed: libcurl also ends a request with its time-out result
  // at once when a server answers "421" and closes.
  qint64 silentMs = 0;
  qint64 elapsedMs = 0;
  qint64 timeoutMs = 0;
  // The server's last reply line since the last command went out (the greeting before
  // the first command), as it came; empty when the server has not answered it.
  QByteArray reply;
  // The server said something during the request: it was reached, so a connection
  // that then cannot be opened is the data connection.
  bool serverSpoke = false;
  // Bytes of the listing or the file that arrived, and the size the server announced
  // for it (-1: none).
  qint64 received = 0;
  qint64 expected = -1;
  // The program refused more bytes: more than it takes, or the copy took no more, and
  // then why (platform::fileFailureReason's words; empty when nothing explains it).
  bool tooLarge = false;
  bool copyNotWritten = false;
  QString copyProblem;
  // The server's name had been looked up: false when the request ended before it knew
  // where to connect.
  bool nameLookedUp = true;
  // The system's error number of a connection that could not be made; 0 for none.
  long connectError = 0;
  QString host;    // the host name or address connected to
  QString server;  // the same with its port, as the log shows it
  // The proxy the request went through: a connection that could not be made, or a name
  // that could not be looked up, is then the proxy's.
  std::optional<Proxy> proxy;
  // The status with which an HTTP proxy answered the last request to pass a connection
  // on (CONNECT); 0 when none was asked or no answer came.
  long proxyStatus = 0;
  // The way to the server through the proxy was not opened: an HTTP proxy was asked to
  // open it (CONNECT) and gave no success status, or the connection made to the proxy for
  // the request never led on to the server (a SOCKS proxy that did not finish its
  // handshake). `proxyAnswered`: the HTTP proxy sent something back to the request, if
  // only something that is no HTTP.
  bool proxyWayNotOpened = false;
  bool proxyAnswered = false;
  // The proxy's answer asked for a logon (Proxy-Authenticate) and offered none of the
  // kind the session gives (Basic).
  bool proxyWantsOtherLogon = false;
  // The largest file and listing the session takes, in MiB.
  qint64 maxFileMiB = 0;
  qint64 maxListingMiB = 0;
};

QString failureReason(const RequestEnd& end);
// True when the request ended because its time-out really passed; failureReason then
// says so.
bool timeOutPassed(const RequestEnd& end);

// True when `challenges`, the value of a Proxy-Authenticate header (one challenge or
// several, separated by commas), offers the Basic logon, the only one the session gives.
bool offersBasicLogon(const QByteArray& challenges);

// A server's reply line as a failure line may quote it: printable characters only, runs
// of blanks made one, at most kMaxQuotedReply characters (a longer one is cut and ends
// in "...").
constexpr int kMaxQuotedReply = 100;
QString quotableReply(const QByteArray& reply);

}  // namespace ftpkit
