#include "firmware/FTPStatusClass.h"

#include "core/Globals.h"
#include "firmware/DownloadTexts.h"
#include "firmware/FTP.h"
#include "link/StatusLog.h"

namespace {

bool isText(const QString& text, const char* expected) {
  return sameText(text, QString::fromLatin1(expected));
}

}  // namespace

QString connectingStatusText(const QString& serverHost) {
  return QStringLiteral("Connecting to %1. Please be patient, this takes a few seconds.")
      .arg(serverHost);
}

FTPStatusClass::FTPStatusClass(FTPSessionClass* session) : Session(session) {}

void FTPStatusClass::Error_FTP(const QString& text) {
  updateTimeStamp();
  Globals.FTPError = true;
  Globals.SetStatusText(text, true);
}

void FTPStatusClass::Progress_FTP(qint64 /*byteCount*/) {}

void FTPStatusClass::Successful_FTP(const QString& text) {
  updateTimeStamp();
  Globals.FTPDone = true;
  // A fetched file is not yet in the folder: it still has to pass its check and take its
  // name there. The download writes its "Copied" line once it has, so "File Transfer
  // Complete." is a step like any other here.
  if (isText(text, "Connected to Quillmet server.")) {
    Globals.SetStatusText(text, false);
  } else if (isText(text, "Logoff Complete.")) {
    Globals.SetStatusText(QStringLiteral("Ready"), false);
  } else {
    Globals.SetStatusText(text, true);
  }
}

void FTPStatusClass::Response_FTP(const QString& text) {
  updateTimeStamp();
  if (text.isEmpty()) {
    return;
  }
  if (isText(text.left(4), "RETR") && !Globals.mRETR) {
    Globals.mRETR = true;
    Globals.SetStatusText(QStringLiteral("Copying files to \"%1\"").arg(Globals.m_FolderPath),
                          false);
    return;
  }
  Globals.SetStatusText(text, true);
}

void FTPStatusClass::Status_FTP(const QString& text) {
  updateTimeStamp();
  // The proxy line follows the connecting line whenever a proxy is in the way: without
  // it, a proxy's answer would read as the server's.
  const bool alwaysShown = sameText(text, connectingStatusText(FTP.m_serverHost)) ||
                           firmware::isConnectingThroughProxyLine(text);
  Globals.SetStatusText(text, !alwaysShown);
}
