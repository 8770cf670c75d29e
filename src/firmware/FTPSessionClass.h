#pragma once

#include "firmware/EnvironmentProxy.h"

#include <QObject>
#include <QString>

#include <memory>

class FTPStatusClass;

// One FTP session with a server (standard FTP, over libcurl): logon, change directory,
// name list, fetch of single files, logoff.
//
// Every operation returns at once. The work runs on a thread of the session's own, one
// operation after another, and its end is reported on the user-interface thread through
// the status sink that `SetStatusReporting(true)` makes: exactly one success text
// (`Successful_FTP`) or error text (`Error_FTP`) per operation, with every command sent
// and every reply line (`Response_FTP`) and the steps (`Status_FTP`) before it. The
// password is never reported: its command reads "PASS" alone.
//
// The session goes through the proxy that the environment names for the server
// (ftpkit::chooseProxy), chosen at the logon, and says so right after "Connecting to ...";
// libcurl itself reads no proxy setting. An HTTP proxy is asked to tunnel each
// connection, so that only the server's own answers are taken, and a proxy that refuses,
// hangs up or says nothing before the way to the server is open fails the operation with
// a reason that names it. The proxy's user name and password
// are never reported.
//
// An operation during which the inactivity time-out passes without a command, a reply
// or data moving ends with "Error: The connection timed out. Ending session." and ends
// the session: later operations fail until a new session logs on. Every failed
// operation also leaves its reason in words (`failureReason()`).
//
// A fetched file never lands under its own name: the session writes it to a temporary
// file in the local folder (a hidden name that no firmware scan takes for a firmware
// file) and hands that path over in `fetchedFilePath()`; the caller checks the copy and
// renames it into place or removes it. A failed fetch leaves nothing behind.
//
// Destroying the session abandons what it still does (an unfinished logoff included)
// and drops every report not yet delivered, so a replaced session cannot speak into the
// next one's operations. It never waits for a name lookup: one still under way is left
// to end by itself, so Quit during a lookup that the name service does not answer ends
// the program at once.
class FTPSessionClass : public QObject {
  Q_OBJECT

 public:
  // Control port when the host setting names none.
  static constexpr int kDefaultPort = 21;
  // The largest listing a session takes, and the largest file unless the next fetches
  // are given a limit of their own; a server that sends more gets the operation ended
  // with an error instead of filling the memory or the disk.
  static constexpr qint64 kMaxListingBytes = 1 << 20;
  static constexpr qint64 kMaxFileBytes = 32 << 20;

  FTPSessionClass();
  ~FTPSessionClass() override;
  FTPSessionClass(const FTPSessionClass&) = delete;
  FTPSessionClass& operator=(const FTPSessionClass&) = delete;

  // `host` may carry a port: "host:port", "[v6 address]:port".
  void SetLoginInfo(const QString& host, const QString& user, const QString& password);
  // True makes the session's sink (once); the session owns it.
  void SetStatusReporting(bool on);
  void SetTimeoutSeconds(int seconds);
  // The same time-out in milliseconds, for tests that must not wait a minute. It holds
  // from the next moment on, also for an operation under way.
  void setTimeoutMilliseconds(int milliseconds);

  void Logon();
  void SetServerDirectoryPathName(const QString& path);
  void ChangeDir();
  // True: the next listing holds names only (NLST), one per line.
  bool UseNameList = false;
  void GetDirList();
  // The last listing's text, lines ended by CR LF as the server sent them.
  QString DirectoryFileList;
  // The folder that fetched files go to; it must exist.
  void SetLocalDirectoryPathName(const QString& folder);
  // Names the file that the next GetSingleFile fetches (the last name added).
  void AddFileName(const QString& name);
  // The largest file the next fetches take, in whole MiB (the refusal names it so); a
  // file the server says is larger is refused before a byte of it comes.
  void setFileSizeLimit(qint64 bytes);
  // True: the next fetches' copies take their hidden names in the local folder as soon as
  // they are made, as every copy does on a disk whose file system keeps no file without a
  // name (vfat and exFAT, as on USB sticks, and many network shares). Elsewhere a copy
  // has no name until it has arrived whole. For tests of such disks on any disk.
  void setCopiesNamedWhileArriving(bool on);
  void GetSingleFile();
  void Logoff();

  // Where the last fetch that ended well left its copy (a temporary name in the local
  // folder); empty before the first. The caller owns that file.
  QString fetchedFilePath() const { return m_fetchedFilePath; }

  // Why the last operation failed, in words for the activity log: a clause such as
  // "the connection to ftp.example.com:21 was refused", "no answer within 60 s",
  // "the server answered "550 No such file."" or "timed out after 60 s with 512 bytes
  // received". Set just before the error report; empty while the operation runs and
  // after one that ended well.
  QString failureReason() const { return m_failureReason; }

  FTPStatusClass* statusSink() const { return m_sink.get(); }

  // Stops hearing the server: reports still on their way are dropped and what the
  // session still does (an unfinished logoff too) is abandoned. The object itself may
  // then be deleted at leisure.
  void endSession();
  // True while a report is being handed to the sink. The sink's log lines let events
  // run, so a session may be replaced from inside its own report: it must then be
  // deleted later, not at once.
  bool isDelivering() const { return m_delivering; }

  // The shared state of the session and its worker thread (FTPSessionClass.cpp).
  struct Worker;

 private:
  friend struct Worker;
  enum class ReportKind { Error, Progress, Successful, Response, Status, Listing, Fetched, Reason };
  // Runs on the user-interface thread, in report order.
  void deliver(ReportKind kind, const QString& text, qint64 number);
  void start(const char* operation);

  std::shared_ptr<Worker> m_worker;
  std::unique_ptr<FTPStatusClass> m_sink;
  QString m_fetchedFilePath;
  QString m_failureReason;
  bool m_delivering = false;
  // Settings handed to the worker with each operation.
  QString m_host;
  QString m_user;
  QString m_password;
  QString m_serverDirectory;
  QString m_localDirectory;
  QString m_fileName;
  qint64 m_maxFileBytes = kMaxFileBytes;
  bool m_copiesNamedWhileArriving = false;
  int m_timeoutMs = 60'000;
  // The proxy of the environment, chosen at each logon.
  ftpkit::ProxyChoice m_proxy;
};

namespace ftpkit {

// Splits a host setting into host and port: "host", "host:port", "[v6]" and "[v6]:port".
// False for a setting that is no plain host name or address (blanks, "/", "@", control
// characters, a bad port...): such a text must never reach the address the session
// connects to.
bool parseHostSetting(const QString& setting, QString* host, int* port);

// A name that stands for one file inside a folder: not empty, not "." or "..", without
// "/", "\", ".." or control characters, not starting with ":" (a Qt resource path). The session fetches only such names, so that a
// name never leads out of the local folder.
bool isPlainFileName(const QString& name);

}  // namespace ftpkit
