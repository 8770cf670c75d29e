#pragma once

#include <QString>

class FTPSessionClass;

// The status sink of one FTP session: turns the session's reports into activity-log
// lines and sets the hand-shake flags that the download's waits watch
// (Globals.FTPDone for an operation that ended well, Globals.FTPError for one that
// failed). The session makes it when status reporting is switched on and calls it on
// the user-interface thread.
//
// Only what a user needs is always shown: the connection (and the proxy it goes through,
// if any), the first fetch of a
// download ("Copying files to ...") and the end of the logoff ("Ready"). Commands,
// replies, steps, errors and the end of each fetch are Trace lines: a fetched file is
// reported as copied by the download, once it is in place.
class FTPStatusClass {
 public:
  explicit FTPStatusClass(FTPSessionClass* session);  // the Constructor

  void Error_FTP(const QString& text);
  void Progress_FTP(qint64 byteCount);
  void Successful_FTP(const QString& text);
  void Response_FTP(const QString& text);
  void Status_FTP(const QString& text);

  // The session that reports here; the callbacks do not read it.
  FTPSessionClass* Session;
};

// The step description that opens a logon, always shown.
QString connectingStatusText(const QString& serverHost);
