#pragma once

#include <QString>

// What the firmware download writes when something fails, and the reasons it gives, each
// text in one place: the download and its FTP session write them, and the help page on
// errors quotes them.
namespace firmware {

// --- Message boxes; each is also how its line in the log begins -------------------------

QString logonFailedMessage();
QString serverFolderMissingMessage();
QString listingFailedMessage();

// --- Lines of the activity log ----------------------------------------------------------

// What failed, then why: "<what>: <reason>.". The reason is never left out: an empty one
// reads "the FTP client gave no reason". A step that a message box reports is named by
// the message without its full stop.
QString stepFailureLine(const QString& message, const QString& reason);
QString copyFailedLine(const QString& file, const QString& reason);

// A firmware copy that fails its check: the first line, then why, then its deletion.
QString verificationFailedLine(const QString& file);
QString badCopyLine(const QString& file, const QString& why);
QString deletedLine(const QString& file);
// A file that arrived and took its name in the firmware folder; written only then, so
// that a file not put in place is reported by its failure line alone.
QString copiedLine(const QString& file);
// After the last fetch of a firmware file whose every copy was bad.
QString unableToCopyLine(const QString& file);
// A copy that arrived sound but cannot take its name, and a hidden copy left in the
// folder. `reason` is platform::fileFailureReason's; the line ends without one when it
// is empty.
QString notInPlaceLine(const QString& file, const QString& reason);
QString deleteFailedLine(const QString& file, const QString& code);
// After deleteFailedLine, when the deletion failed because nothing of the copy was there.
QString copyAlreadyGoneLine(const QString& file);
QString copyLeftLine(const QString& copy, const QString& reason);

// --- Reasons, as the clause a failure line ends with -------------------------------------

QString noReasonGiven();
QString programEndingReason();
QString noCopyLeftReason();
QString clientCouldNotStartReason();
// `seconds` as the log shows them: secondsText.
QString noAnswerReason(const QString& seconds);
// The server's name `host` could not be looked up. `seconds` empty: the lookup failed,
// whether the name service said that no such name exists or gave no answer in its own
// time; else the session's time-out passed while the name was still being looked up.
QString nameNotLookedUpReason(const QString& host, const QString& seconds);
QString timedOutReason(const QString& seconds, const QString& received);
// A proxy from the environment, as the reasons name it: "the proxy <server>", or "the
// proxy" when `server` is empty. It stands for the server in connectionRefusedReason and
// couldNotConnectReason when the connection that failed was the one to the proxy.
QString proxyNamed(const QString& server);
// The proxy's name `host` (empty: not known) could not be looked up; `seconds` as for
// nameNotLookedUpReason.
QString proxyNameNotLookedUpReason(const QString& host, const QString& seconds);
// The proxy was reached but did not pass the connection on to the server: it refused,
// could not reach the server, hung up, or answered what no such proxy answers.
QString proxyPassedNothingReason(const QString& server);
// The proxy was reached and asked to pass the connection on to the server, and sent
// nothing back within the session's time-out, `seconds` as secondsText gives them.
QString proxyNoAnswerReason(const QString& server, const QString& seconds);
// An HTTP proxy answered the request to pass a connection on with a status that is no
// success: "the proxy <server> answered <status>", then "(<why>)" when `why` is not empty.
QString proxyAnsweredReason(const QString& server, const QString& status, const QString& why);
// The words `why` takes for status 407: the setting gave the proxy no user name and
// password, the proxy did not take those set in `variable`, or it offers no logon of the
// kind the program gives (a user name and password sent as they are, "Basic").
QString proxyWantsCredentialsWhy();
QString proxyRefusedCredentialsWhy(const QString& variable);
QString proxyWantsOtherLogonWhy();
// The secure connection to an HTTPS proxy could not be made (its certificate, or the
// exchange that sets the connection up).
QString proxySecureConnectionFailedReason(const QString& server);
// The proxy setting in the environment variable `variable` is no address of a proxy, or
// names a kind of proxy (`kind`, as the setting writes it) that the program cannot use.
QString proxySettingNotAnAddressReason(const QString& variable);
QString proxyKindUnknownReason(const QString& variable, const QString& kind);

// --- The connection's way to the server ---------------------------------------------------

// After "Connecting to <host>...", always shown, when the connection goes through a proxy
// set in `variable`; isConnectingThroughProxyLine recognises it.
QString connectingThroughProxyLine(const QString& server, const QString& variable);
bool isConnectingThroughProxyLine(const QString& text);
// A Trace line: a proxy is set in `proxyVariable`, but `noProxyVariable` lists `host`
// among the hosts reached directly.
QString directByNoProxyLine(const QString& host, const QString& noProxyVariable,
                            const QString& proxyVariable);
QString fileTooLargeReason(const QString& mebibytes);
QString listingTooLargeReason(const QString& mebibytes);
// `why` is platform::fileFailureReason's, left out when empty.
QString copyNotWrittenReason(const QString& why);
QString copyUnreadableReason(const QString& why);
QString folderMissingReason(const QString& folder);
// No copy could be made in `folder`, and nothing there tells why.
QString folderNotWritableReason(const QString& folder);
QString connectionRefusedReason(const QString& server);
// `why` empty: the system said nothing a user can act on, and no parenthesis follows.
QString couldNotConnectReason(const QString& server, const QString& why);
// The words `why` takes.
QString noAnswerToConnectWhy();
QString networkCannotReachWhy();
QString connectNotAllowedWhy();
QString dataConnectionFailedReason();
// `reply` as the server sent it, made quotable (ftpkit::quotableReply).
QString serverAnsweredReason(const QString& reply);
QString unexpectedAnswerReason();
// The session had ended before the operation: an earlier step failed.
QString connectionEndedReason();
// The connection ended during the operation: before the server answered its command, or
// after `received` bytes of a listing or file of `expected` bytes (empty: not announced).
QString connectionEndedBeforeAnswerReason();
QString connectionEndedAfterReason(const QString& received, const QString& expected);
QString outOfMemoryReason();
QString clientFailedReason();
QString notAHostReason(const QString& setting);
QString notAPlainNameReason();

// A time in milliseconds as seconds in the log: "60", "1.5".
QString secondsText(int milliseconds);

}  // namespace firmware
