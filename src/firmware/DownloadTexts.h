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
// After the last fetch of a firmware file whose every copy was bad.
QString unableToCopyLine(const QString& file);
// A copy that arrived sound but cannot take its name; `reason` is a fileProblemReason.
QString notInPlaceLine(const QString& file, const QString& reason);
QString deleteFailedLine(const QString& file, const QString& code);
// Which hidden copy is left in the folder, and why (a fileProblemReason).
QString copyLeftLine(const QString& copy, const QString& reason);

// Why a copy cannot take its name in the firmware folder, or cannot be removed from it.
enum class FileProblem {
  FolderInTheWay,         // a folder, or a link to one, has the file's name
  LinkInTheWay,           // a link to something else (or to nothing) has the file's name
  OtherItemInTheWay,      // a pipe, socket or device has the file's name
  NoPermissionToReplace,  // the folder may be written, the file of that name not replaced
  NoPermissionInFolder,
  DiskFull,
  ReadOnlyDisk,
  Gone,        // the copy or the folder went away while the file arrived
  DiskFailed,  // the disk reported a fault
  Refused,     // any other refusal of the file system
};
inline constexpr FileProblem kAllFileProblems[] = {
    FileProblem::FolderInTheWay,        FileProblem::LinkInTheWay,
    FileProblem::OtherItemInTheWay,     FileProblem::NoPermissionToReplace,
    FileProblem::NoPermissionInFolder,  FileProblem::DiskFull,
    FileProblem::ReadOnlyDisk,          FileProblem::Gone,
    FileProblem::DiskFailed,            FileProblem::Refused};
QString fileProblemReason(FileProblem problem);

// --- Reasons, as the clause a failure line ends with -------------------------------------

QString noReasonGiven();
QString programEndingReason();
QString noCopyLeftReason();
QString clientCouldNotStartReason();
// `seconds` as the log shows them: secondsText.
QString noAnswerReason(const QString& seconds);
QString timedOutReason(const QString& seconds, const QString& received);
QString fileTooLargeReason(const QString& mebibytes);
QString listingTooLargeReason(const QString& mebibytes);
QString copyNotWrittenReason(const QString& why);
QString folderMissingReason(const QString& folder);
QString folderNotWritableReason(const QString& folder, const QString& why);
QString serverNotFoundReason(const QString& host);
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
// The system's words for an error number.
QString systemErrorText(int error);

}  // namespace firmware
