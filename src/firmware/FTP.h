#pragma once

#include "firmware/FTPSessionClass.h"

#include <QString>
#include <QStringList>

#include <memory>

// The module FTP: blocking steps of the firmware download over one FTP session. Each
// step clears the hand-shake flags (Globals.FTPDone, Globals.FTPError), starts one
// operation of the session and lets events run until the session's sink has set one
// of them. A step never waits forever: the session ends every operation by its
// inactivity time-out at the latest.
//
// A fetched file is first a temporary copy in the firmware folder. A firmware copy
// takes its name only once it has been checked as a sound Intel HEX file; the release
// notes take theirs once they have arrived whole. Until then the older file of that
// name stays as it was, and a failed or bad copy is removed. A copy replaces only a
// regular file: where a folder or another item holds the name, the file is not fetched
// and the item is left alone.
struct FtpModule {
  // The server and the logon password (preferences "FTPHost" and "FTPPassword"). The
  // host may carry a port: "host:port".
  static inline const QString kDefaultServerHost = QStringLiteral("ftp.quillmet.com");
  static inline const QString kDefaultLogonPassword = QStringLiteral("rz7utility@example.com");
  static constexpr int kDefaultInactivityTimeoutMs = 60'000;

  QString m_serverHost = kDefaultServerHost;
  QString m_logonPassword = kDefaultLogonPassword;
  // How long an operation may go without a command, a reply or data moving.
  int m_inactivityTimeoutMs = kDefaultInactivityTimeoutMs;

  // The one session; every logon makes a new one and drops the previous one, whose
  // late reports then reach nobody.
  std::unique_ptr<FTPSessionClass> Session;
  // The firmware file last chosen on the server, trimmed, as the listing gives it.
  QString strFileName;

  bool FTPLogon();
  // Starts the logoff and returns at once; the sink logs "Ready" when it completes.
  void FTPLogoff();
  bool FTPChangeDir(const QString& path);
  // The name list with the platform's line ends, or "ERROR".
  QString FTPGetDirectory();
  // Fetches one file of at most `maxBytes` into a temporary copy in the local folder. A
  // failure is logged with its reason, whatever Trace is.
  bool FTPGetFile(const QString& name, qint64 maxBytes);
  // FTPGetFile, then the copy takes the file's name in `folder`. For files that need
  // no check (the release notes).
  bool FTPGetFileIntoPlace(const QString& name, const QString& folder);
  // Chooses the newest firmware file of the listing and fetches it into `folder` when
  // its revision is above `localRevision` (the newest local one; empty for none).
  // `count` counts the files chosen. False when nothing was fetched: nothing newer, the
  // name is held by an item the copy may not replace, or the fetch failed.
  bool FTPGetNewRevision(const QStringList& names, qint64& count, const QString& localRevision,
                         const QString& folder);
  enum class CopyCheck {
    InPlace,     // sound, and now under its name
    Damaged,     // no sound Intel HEX file; removed, and worth fetching again
    NotInPlace,  // sound, but it cannot take its name; removed, and fetching again
                 // cannot help
  };
  // Checks the copy of `strFileName` and renames it into place in `folder` when it is
  // sound; removes it otherwise.
  CopyCheck FTPHexVerify(const QString& folder);
  // Fetch and check, at most three fetches of the same file. True when a sound copy
  // is in place.
  bool FTPGetNewHexRevision(const QStringList& names, qint64& count, const QString& localRevision,
                            const QString& folder);

  // Drops the session: its late reports reach nobody, and what it still does ends.
  void reset();

  // Why the last step that waited failed, as a clause for a log line ("no answer within
  // 60 s"); empty after one that ended well.
  QString failureReason() const { return m_failureReason; }

 private:
  bool waitForEnd();
  // False, and the log says why, when an item that no copy may replace holds `name` in
  // `folder`.
  bool nameIsFree(const QString& name, const QString& folder);
  // Renames the last copy to `name` in `folder` and logs that the file was copied. When
  // it cannot, the log says why instead and the copy is removed.
  bool putInPlace(const QString& name, const QString& folder);
  void replaceSession();
  // Removes the last copy; the log names the copy when it cannot, and says why.
  void discardCopy();

  QString m_failureReason;
};

extern FtpModule FTP;
