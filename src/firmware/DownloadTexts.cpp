/*
 * Builds the user-facing lines and reasons of the firmware fetch. Step and file lines take a
 * reason clause built by the other functions here, or a filler when the reason is empty. Reasons
 * are lowercase clauses with no final punctuation so they can be embedded; failureLine and
 * lineWithReasonIfAny add the closing period, and names are wrapped in double quotes. The proxy
 * lead text is shared so that isConnectingThroughProxyLine recognises the lines
 * connectingThroughProxyLine builds.
 */
#include "firmware/DownloadTexts.h"

#include <QDir>

namespace firmware {

namespace {

QString quoted(const QString& text) { return u'"' + text + u'"'; }

// As the reasons for files and folders show a folder: without a closing separator.
QString shownFolder(const QString& folder) {
  // cleanPath drops a trailing separator and collapses doubled ones, so "C:/fw//" becomes "C:/fw".
  // That shows as "C:\fw" on Windows.
  return QDir::toNativeSeparators(QDir::cleanPath(folder));
}

// Unlike lineWithReasonIfAny, it never leaves the reason out: an empty reason becomes
// noReasonGiven, so ("Could not copy x", "") gives "Could not copy x: the FTP client gave no
// reason."
QString failureLine(const QString& what, const QString& reason) {
  return QStringLiteral("%1: %2.").arg(what, reason.isEmpty() ? noReasonGiven() : reason);
}

// "<what>: <reason>.", or "<what>." when nothing explains the failure.
QString lineWithReasonIfAny(const QString& what, const QString& reason) {
  return reason.isEmpty() ? what + u'.' : QStringLiteral("%1: %2.").arg(what, reason);
}

// "<what> (<why>)", or "<what>" alone.
QString withWhyIfAny(const QString& what, const QString& why) {
  return why.isEmpty() ? what : QStringLiteral("%1 (%2)").arg(what, why);
}

// "<what> within <seconds> s", or "<what>" alone.
QString withinSecondsIfAny(const QString& what, const QString& seconds) {
  return seconds.isEmpty() ? what : QStringLiteral("%1 within %2 s").arg(what, seconds);
}

}  // namespace

// The three fixed messages below carry their own wording. stepFailureLine strips a final period,
// as listingFailedMessage has one.
QString logonFailedMessage() { return QStringLiteral("Logon to Quillmet FTP server failed"); }

QString serverFolderMissingMessage() {
  return QStringLiteral("Could not find /RZ7/firmware directory on Quillmet server");
}

QString listingFailedMessage() {
  return QStringLiteral("Error getting directory listing from ftp server.");
}

QString stepFailureLine(const QString& message, const QString& reason) {
  // A message's own final period is dropped so that failureLine's period is not doubled:
  // listingFailedMessage with reason "r" gives "Error getting directory listing from ftp server:
  // r."
  return failureLine(message.endsWith(u'.') ? message.chopped(1) : message, reason);
}

QString copyFailedLine(const QString& file, const QString& reason) {
  return failureLine(QStringLiteral("Could not copy %1 from Quillmet").arg(quoted(file)), reason);
}

QString verificationFailedLine(const QString& file) {
  return quoted(file) + QStringLiteral(" verification failed");
}

QString badCopyLine(const QString& file, const QString& why) {
  return QStringLiteral("The copy of %1 is no sound Intel HEX file: %2.").arg(quoted(file), why);
}

QString deletedLine(const QString& file) { return QStringLiteral("Deleted file ") + quoted(file); }

QString copiedLine(const QString& file) {
  return QStringLiteral("Copied %1 from Quillmet").arg(quoted(file));
}

QString unableToCopyLine(const QString& file) {
  return QStringLiteral("Unable to copy file ") + quoted(file);
}

QString notInPlaceLine(const QString& file, const QString& reason) {
  return lineWithReasonIfAny(QStringLiteral("Could not put %1 in place").arg(quoted(file)),
                             reason);
}

QString deleteFailedLine(const QString& file, const QString& code) {
  return QStringLiteral("Delete failed on %1. Error %2.").arg(quoted(file), code);
}

QString copyAlreadyGoneLine(const QString& file) {
  return QStringLiteral("The copy of %1 was already gone: nothing was left to delete.")
      .arg(quoted(file));
}

QString copyLeftLine(const QString& copy, const QString& reason) {
  return lineWithReasonIfAny(QStringLiteral("Could not delete the copy %1").arg(quoted(copy)),
                             reason);
}

// The filler failureLine uses for an empty reason.
QString noReasonGiven() { return QStringLiteral("the FTP client gave no reason"); }

QString programEndingReason() { return QStringLiteral("the program is ending"); }

QString noCopyLeftReason() { return QStringLiteral("the FTP client left no copy"); }

QString clientCouldNotStartReason() { return QStringLiteral("the FTP client could not start"); }

// `seconds` arrives as text, as secondsText makes it, so the caller chooses its form.
QString noAnswerReason(const QString& seconds) {
  return QStringLiteral("no answer within %1 s").arg(seconds);
}

QString nameNotLookedUpReason(const QString& host, const QString& seconds) {
  return withinSecondsIfAny(QStringLiteral("the name %1 could not be looked up").arg(host),
                            seconds);
}

QString proxyNamed(const QString& server) {
  const QString proxy = QStringLiteral("the proxy");
  // An empty server name leaves just "the proxy", so lines read "the proxy did not answer..." with
  // no stray blank.
  return server.isEmpty() ? proxy : proxy + u' ' + server;
}

QString proxyNameNotLookedUpReason(const QString& host, const QString& seconds) {
  return withinSecondsIfAny(
      QStringLiteral("the name of %1 could not be looked up").arg(proxyNamed(host)), seconds);
}

QString proxyPassedNothingReason(const QString& server) {
  return QStringLiteral("%1 did not pass the connection on to the server")
      .arg(proxyNamed(server));
}

QString proxyNoAnswerReason(const QString& server, const QString& seconds) {
  return QStringLiteral("%1 did not answer within %2 s").arg(proxyNamed(server), seconds);
}

QString proxyAnsweredReason(const QString& server, const QString& status, const QString& why) {
  // For example, ("p", "S", proxyWantsCredentialsWhy()) gives "the proxy p answered S (it asks for
  // a user name and password)".
  return withWhyIfAny(QStringLiteral("%1 answered %2").arg(proxyNamed(server), status), why);
}

QString proxyWantsCredentialsWhy() {
  return QStringLiteral("it asks for a user name and password");
}

QString proxyRefusedCredentialsWhy(const QString& variable) {
  return QStringLiteral("it did not accept the user name and password set in %1").arg(variable);
}

QString proxyWantsOtherLogonWhy() {
  return QStringLiteral("it wants a kind of logon the program does not offer");
}

QString proxySecureConnectionFailedReason(const QString& server) {
  return QStringLiteral("the secure connection to %1 could not be made").arg(proxyNamed(server));
}

QString proxySettingNotAnAddressReason(const QString& variable) {
  return QStringLiteral("the proxy setting %1 is not the address of a proxy").arg(variable);
}

QString proxyKindUnknownReason(const QString& variable, const QString& kind) {
  return QStringLiteral("the proxy setting %1 names a kind of proxy the program cannot use (%2)")
      .arg(variable, quoted(kind));
}

namespace {

// A namespace-scope QString built at static initialisation; both functions below use the same
// text.
const QString kThroughProxyLead = QStringLiteral("Connecting through the proxy ");

}  // namespace

QString connectingThroughProxyLine(const QString& server, const QString& variable) {
  // The server comes first, then where it was set: ("p", "V") gives "Connecting through the proxy
  // p (set in V)."
  return kThroughProxyLead + QStringLiteral("%1 (set in %2).").arg(server, variable);
}

// Matches by prefix only, so the rest of the line may be anything.
bool isConnectingThroughProxyLine(const QString& text) { return text.startsWith(kThroughProxyLead); }

QString directByNoProxyLine(const QString& host, const QString& noProxyVariable,
                            const QString& proxyVariable) {
  return QStringLiteral("Connecting to %1 directly: %2 lists it among the hosts reached without "
                        "the proxy set in %3.")
      .arg(host, noProxyVariable, proxyVariable);
}

QString timedOutReason(const QString& seconds, const QString& received) {
  return QStringLiteral("timed out after %1 s with %2 bytes received").arg(seconds, received);
}

QString fileTooLargeReason(const QString& mebibytes) {
  return QStringLiteral("the file is larger than the program takes (%1 MiB)").arg(mebibytes);
}

QString listingTooLargeReason(const QString& mebibytes) {
  return QStringLiteral("the file list is larger than the program takes (%1 MiB)").arg(mebibytes);
}

// An empty `why` gives the bare clause; otherwise " (why)" is added.
QString copyNotWrittenReason(const QString& why) {
  return withWhyIfAny(QStringLiteral("the copy could not be written to the folder"), why);
}

QString copyUnreadableReason(const QString& why) {
  return withWhyIfAny(QStringLiteral("it cannot be read"), why);
}

QString folderMissingReason(const QString& folder) {
  return QStringLiteral("the folder %1 does not exist").arg(quoted(shownFolder(folder)));
}

QString folderNotWritableReason(const QString& folder) {
  return QStringLiteral("the folder %1 cannot be written").arg(quoted(shownFolder(folder)));
}

QString connectionRefusedReason(const QString& server) {
  return QStringLiteral("the connection to %1 was refused").arg(server);
}

QString couldNotConnectReason(const QString& server, const QString& why) {
  const QString reason = QStringLiteral("could not connect to ") + server;
  // The same form as withWhyIfAny: with noAnswerToConnectWhy it gives "could not connect to s (it
  // did not answer)".
  return why.isEmpty() ? reason : QStringLiteral("%1 (%2)").arg(reason, why);
}

QString noAnswerToConnectWhy() { return QStringLiteral("it did not answer"); }

QString networkCannotReachWhy() { return QStringLiteral("the network cannot reach it"); }

QString connectNotAllowedWhy() {
  return QStringLiteral("this computer does not allow the connection");
}

QString dataConnectionFailedReason() {
  return QStringLiteral("the data connection to the server could not be opened");
}

QString serverAnsweredReason(const QString& reply) {
  return QStringLiteral("the server answered ") + quoted(reply);
}

QString unexpectedAnswerReason() {
  return QStringLiteral("the server's answer was not understood");
}

QString connectionEndedReason() { return QStringLiteral("the connection to the server has ended"); }

QString connectionEndedBeforeAnswerReason() {
  return QStringLiteral("the connection ended before the server answered");
}

QString connectionEndedAfterReason(const QString& received, const QString& expected) {
  // With no expected size the count stands alone: ("12", "") gives "the connection ended after 12
  // bytes", and ("12", "40") gives "the connection ended after 12 of 40 bytes".
  if (expected.isEmpty()) {
    return QStringLiteral("the connection ended after %1 bytes").arg(received);
  }
  return QStringLiteral("the connection ended after %1 of %2 bytes").arg(received, expected);
}

QString outOfMemoryReason() { return QStringLiteral("the computer is short of memory"); }

QString clientFailedReason() { return QStringLiteral("the FTP client failed"); }

QString notAHostReason(const QString& setting) {
  return QStringLiteral("the server setting %1 is no host name").arg(quoted(setting));
}

QString notAPlainNameReason() { return QStringLiteral("the name is no plain file name"); }

// Divides as floating point so fractions survive: 2500 gives "2.5" and 20000 gives "20", since
// QString::number's default format drops trailing zeros.
QString secondsText(int milliseconds) { return QString::number(milliseconds / 1000.0); }

}  // namespace firmware
