#include "firmware/FTP.h"

#include "core/Globals.h"
#include "firmware/DownloadCheck.h"
#include "firmware/DownloadTexts.h"
#include "firmware/FTPStatusClass.h"
#include "firmware/ServerFileNames.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <cerrno>
#include <cstdio>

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

void clearFlags() {
  Globals.FTPDone = false;
  Globals.FTPError = false;
}

// Replaces `target` by `source` in one step, so that the name always names a whole
// file: the old one until the new one is complete.
bool renameOver(const QString& source, const QString& target) {
  return std::rename(QFile::encodeName(source).constData(),
                     QFile::encodeName(target).constData()) == 0;
}

}  // namespace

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

bool FtpModule::FTPGetFile(const QString& name) {
  clearFlags();
  Globals.FTPFile = name;
  Session->AddFileName(name);
  const QString before = Session->fetchedFilePath();
  Session->GetSingleFile();
  const bool fetched = waitForEnd();
  if (fetched && Session->fetchedFilePath() != before) {
    return true;
  }
  if (fetched) {
    m_failureReason = firmware::noCopyLeftReason();
  }
  log(firmware::copyFailedLine(name, m_failureReason));
  return false;
}

bool FtpModule::putInPlace(const QString& name, const QString& folder) {
  if (renameOver(Session->fetchedFilePath(), QDir(folder).filePath(name))) {
    return true;
  }
  const int error = errno;
  log(firmware::notInPlaceLine(name, QString::number(error), firmware::systemErrorText(error)));
  return false;
}

bool FtpModule::FTPGetFileIntoPlace(const QString& name, const QString& folder) {
  if (!FTPGetFile(name)) {
    return false;
  }
  if (putInPlace(name, folder)) {
    return true;
  }
  int error = 0;
  if (!discardCopy(&error)) {
    logCopyLeft(error);
  }
  return false;
}

bool FtpModule::FTPGetNewRevision(const QStringList& names, qint64& count,
                                  const QString& localRevision) {
  QString best;
  const qsizetype position = firmware::newestServerFirmware(names, &best);
  if (position < 0 || platform::textToNumber(best) <= platform::textToNumber(localRevision)) {
    return false;
  }
  ++count;
  strFileName = names.at(position).trimmed();
  return FTPGetFile(strFileName);
}

bool FtpModule::discardCopy(int* error) {
  const QString copy = Session->fetchedFilePath();
  if (::remove(QFile::encodeName(copy).constData()) == 0) {
    return true;
  }
  *error = errno;
  return false;
}

void FtpModule::logCopyLeft(int error) {
  log(firmware::copyLeftLine(Session->fetchedFilePath(), QString::number(error),
                             firmware::systemErrorText(error)));
}

bool FtpModule::FTPHexVerify(const QString& folder) {
  QFile copy(Session->fetchedFilePath());
  QString why;
  bool sound = false;
  if (copy.open(QIODevice::ReadOnly)) {
    sound = firmware::isSoundFirmwareFile(copy.readAll(), &why);
  } else {
    why = QStringLiteral("it cannot be read (%1)").arg(copy.errorString());
  }
  copy.close();
  if (sound) {
    log(u'"' + strFileName + QStringLiteral("\" verification succeeded"), true);
    if (putInPlace(strFileName, folder)) {
      return true;
    }
  } else {
    log(firmware::verificationFailedLine(strFileName));
    log(firmware::badCopyLine(strFileName, why));
  }
  int error = 0;
  if (discardCopy(&error)) {
    log(firmware::deletedLine(strFileName));
  } else {
    log(firmware::deleteFailedLine(strFileName, QString::number(error)));
    logCopyLeft(error);
  }
  return false;
}

bool FtpModule::FTPGetNewHexRevision(const QStringList& names, qint64& count,
                                     const QString& localRevision, const QString& folder) {
  for (int fetches = 1;; ++fetches) {
    if (!FTPGetNewRevision(names, count, localRevision)) {
      return false;
    }
    if (FTPHexVerify(folder)) {
      return true;
    }
    if (fetches == kMaxFetches) {
      log(firmware::unableToCopyLine(strFileName));
      return false;
    }
  }
}
