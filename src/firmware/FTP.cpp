/*
 * Drives the firmware download through one FTP session: each step prepares the session, clears the
 * shared done and error flags in Globals, starts an operation and runs events until the session
 * sets one of them. A failed step keeps its reason in m_failureReason, which the log lines end
 * with. A fetched file arrives as a copy at the path the session reports, and takes its name in
 * the folder only once the name is known to be free and, for firmware, its content is sound;
 * otherwise the copy is deleted and the outcome logged. FTPLogon creates the session that the
 * other steps then use.
 */
#include "firmware/FTP.h"

#include "core/Globals.h"
#include "firmware/CopyIntoPlace.h"
#include "firmware/DownloadCheck.h"
#include "firmware/DownloadTexts.h"
#include "firmware/FTPStatusClass.h"
#include "firmware/FirmwareImage.h"
#include "firmware/ServerFileNames.h"
#include "platform/Clock.h"
#include "platform/FileFailureReason.h"
#include "platform/NumberText.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <optional>

FtpModule FTP;

namespace {

// A wait lets events run in slices this long until the sink reports.
constexpr int kWaitSliceMs = 5;
// A firmware file is fetched at most this many times when its copies are bad.
constexpr int kMaxFetches = 3;
const QString kServerUser = QStringLiteral("anonymous");

void log(const QString& text, bool verboseOnly = false) {
  Globals.SetStatusText(text, verboseOnly);
}

// The session sets one of these flags when its operation ends; clearing them before each start
// keeps waitForEnd from taking the previous step's report for this one.
void clearFlags() {
  Globals.FTPDone = false;
  Globals.FTPError = false;
}

}  // namespace

// A session still delivering a report is released and deleted later by the event loop rather than
// destroyed in the middle of its delivery; Session is null either way afterwards.
void FtpModule::reset() {
  if (Session) {
    Session->endSession();
    if (Session->isDelivering()) {
      Session.release()->deleteLater();
    }
  }
  Session.reset();
}

void FtpModule::replaceSession() {
  reset();
  Session = std::make_unique<FTPSessionClass>();
}

// Events run in 5 ms slices until the session sets a flag; the result is true only when no error
// was reported.
bool FtpModule::waitForEnd() {
  const platform::EventRunScope running;
  m_failureReason.clear();
  while (!Globals.FTPDone && !Globals.FTPError) {
    QEventLoop slice;
    QTimer::singleShot(kWaitSliceMs, &slice, &QEventLoop::quit);
    if (slice.exec() < 0) {
      // The program is ending: no more events will be handled, so no report can come.
      // The session is given up and the step fails at once.
      Session->endSession();
      Globals.FTPError = true;
      m_failureReason = firmware::programEndingReason();
    }
  }
  // The session's own reason is used only when the program's ending has not already given one.
  if (Globals.FTPError && m_failureReason.isEmpty()) {
    m_failureReason = Session->failureReason();
  }
  return !Globals.FTPError;
}

bool FtpModule::FTPLogon() {
  replaceSession();
  Session->SetLoginInfo(m_serverHost, kServerUser, m_logonPassword);
  Session->SetStatusReporting(true);
  Session->setTimeoutMilliseconds(m_inactivityTimeoutMs);
  clearFlags();
  Session->Logon();
  return waitForEnd();
}

void FtpModule::FTPLogoff() {
  if (!Session) {
    return;
  }
  clearFlags();
  Session->Logoff();
}

bool FtpModule::FTPChangeDir(const QString& path) {
  Session->SetServerDirectoryPathName(path);
  clearFlags();
  Session->ChangeDir();
  return waitForEnd();
}

QString FtpModule::FTPGetDirectory() {
  clearFlags();
  Session->UseNameList = true;
  Session->GetDirList();
  if (!waitForEnd()) {
    return QStringLiteral("ERROR");
  }
  QString listing = Session->DirectoryFileList;
  listing.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return listing;
}

// A copy counts as arrived when the session's fetched path differs from the one before the call; a
// fetch that reports success with the path unchanged left no copy, so the step still fails, with
// noCopyLeftReason.
bool FtpModule::FTPGetFile(const QString& name, qint64 maxBytes) {
  clearFlags();
  Globals.FTPFile = name;
  Session->AddFileName(name);
  Session->setFileSizeLimit(maxBytes);
  const QString before = Session->fetchedFilePath();
  Session->GetSingleFile();
  const bool fetched = waitForEnd();
  const bool copyArrived = Session->fetchedFilePath() != before;
  if (fetched && copyArrived) {
    return true;
  }
  if (copyArrived) {
    // The program is ending between the copy's arrival and the end of its fetch.
    discardCopy();
  }
  if (fetched) {
    m_failureReason = firmware::noCopyLeftReason();
  }
  log(firmware::copyFailedLine(name, m_failureReason));
  return false;
}

// An empty answer from itemInTheWay means the name is free; any other text is the reason the log
// line gives.
bool FtpModule::nameIsFree(const QString& name, const QString& folder) {
  const QString inTheWay = platform::itemInTheWay(QDir(folder).filePath(name));
  if (!inTheWay.isEmpty()) {
    log(firmware::notInPlaceLine(name, inTheWay));
  }
  return inTheWay.isEmpty();
}

// An empty optional from putCopyInPlace means the copy took its name; any problem leaves the copy
// deleted here.
bool FtpModule::putInPlace(const QString& name, const QString& folder) {
  const std::optional<QString> problem =
      firmware::putCopyInPlace(Session->fetchedFilePath(), QDir(folder).filePath(name));
  if (!problem) {
    log(firmware::copiedLine(name));
    return true;
  }
  log(firmware::notInPlaceLine(name, *problem));
  discardCopy();
  return false;
}

// Only a copy left behind is logged; one removed, or already gone, passes silently.
void FtpModule::discardCopy() {
  const QString copy = Session->fetchedFilePath();
  if (const firmware::CopyRemoval removal = firmware::removeCopy(copy);
      removal.outcome == firmware::CopyRemoval::Outcome::Left) {
    log(firmware::copyLeftLine(copy, removal.why));
  }
}

// The order matters: the name is checked before the transfer so that nothing is fetched that could
// not be placed, and placing happens only after a fetch succeeded.
bool FtpModule::FTPGetFileIntoPlace(const QString& name, const QString& folder) {
  return nameIsFree(name, folder) && FTPGetFile(name, FTPSessionClass::kMaxFileBytes) &&
         putInPlace(name, folder);
}

bool FtpModule::FTPGetNewRevision(const QStringList& names, qint64& count,
                                  const QString& localRevision, const QString& folder) {
  QString best;
  const qsizetype position = firmware::newestServerFirmware(names, &best);
  // Revisions compare as numbers: a server revision equal to the local one, or no firmware name
  // found (negative position), fetches nothing.
  if (position < 0 || platform::textToNumber(best) <= platform::textToNumber(localRevision)) {
    return false;
  }
  // Each call that finds a newer revision adds one here, whether or not the fetch follows.
  ++count;
  strFileName = names.at(position).trimmed();
  // No copy could take the name: fetching it would only cost the transfer.
  if (!nameIsFree(strFileName, folder)) {
    return false;
  }
  return FTPGetFile(strFileName, firmware::kMaxFirmwareFileBytes);
}

FtpModule::CopyCheck FtpModule::FTPHexVerify(const QString& folder) {
  QFile copy(Session->fetchedFilePath());
  QString why;
  bool sound = false;
  if (copy.open(QIODevice::ReadOnly)) {
    sound = firmware::isSoundFirmwareFile(copy.readAll(), &why);
  } else {
    why = firmware::copyUnreadableReason(
        platform::fileFailureReason(copy.fileName(), platform::FileTask::ReadFile));
  }
  copy.close();
  if (sound) {
    log(u'"' + strFileName + QStringLiteral("\" verification succeeded"), true);
    return putInPlace(strFileName, folder) ? CopyCheck::InPlace : CopyCheck::NotInPlace;
  }
  log(firmware::verificationFailedLine(strFileName));
  log(firmware::badCopyLine(strFileName, why));
  const QString left = Session->fetchedFilePath();
  const firmware::CopyRemoval removal = firmware::removeCopy(left);
  switch (removal.outcome) {
    case firmware::CopyRemoval::Outcome::Removed:
      log(firmware::deletedLine(strFileName));
      break;
    case firmware::CopyRemoval::Outcome::AlreadyGone:
      // The deletion failed, but for want of anything to delete: no "Deleted" line for a
      // file this program did not delete, and none that suggests a copy is left.
      log(firmware::deleteFailedLine(strFileName, QString::number(removal.systemError)));
      log(firmware::copyAlreadyGoneLine(strFileName));
      break;
    case firmware::CopyRemoval::Outcome::Left:
      log(firmware::deleteFailedLine(strFileName, QString::number(removal.systemError)));
      log(firmware::copyLeftLine(left, removal.why));
      break;
  }
  // Damaged is returned whatever became of the deletion.
  return CopyCheck::Damaged;
}

// Each round selects and fetches the newest file again. Damaged on fetches 1 and 2 and sound on 3
// returns true once it is in place; damaged on the third logs unableToCopyLine and returns false.
// A sound copy that cannot take its name returns false at once, without another fetch.
bool FtpModule::FTPGetNewHexRevision(const QStringList& names, qint64& count,
                                     const QString& localRevision, const QString& folder) {
  for (int fetches = 1;; ++fetches) {
    if (!FTPGetNewRevision(names, count, localRevision, folder)) {
      return false;
    }
    const CopyCheck check = FTPHexVerify(folder);
    if (check != CopyCheck::Damaged) {
      return check == CopyCheck::InPlace;
    }
    if (fetches == kMaxFetches) {
      log(firmware::unableToCopyLine(strFileName));
      return false;
    }
  }
}
