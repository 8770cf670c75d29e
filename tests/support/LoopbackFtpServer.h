#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A real FTP server on 127.0.0.1 (pyftpdlib, run by the system's /usr/bin/python3) for
// the life of a test, on a free port. `options` are those of ftp_test_server.py, such
// as "--bad-copies" "2". The server's root is a temporary folder; the firmware
// folder "RZ7/firmware" in it exists only once a test makes it.
class LoopbackFtpServer {
 public:
  explicit LoopbackFtpServer(const QStringList& options = {});
  ~LoopbackFtpServer();
  LoopbackFtpServer(const LoopbackFtpServer&) = delete;
  LoopbackFtpServer& operator=(const LoopbackFtpServer&) = delete;

  bool isRunning() const { return m_port > 0; }
  // Why it did not start, as the script said it; empty when it said nothing.
  QString startError() const { return m_startError; }
  // "127.0.0.1:<port>", the program's host setting that reaches this server.
  QString hostSetting() const;
  QString root() const { return m_root.path(); }
  // Makes RZ7/firmware in the root; its path, ending in "/".
  QString makeFirmwareFolder() const;
  // A file in RZ7/firmware (made on the way).
  void addFirmwareFolderFile(const QString& name, const QByteArray& bytes) const;
  // Makes the server's name list these exact bytes, whatever the folder holds.
  // Only for a server started with kListingOption.
  void setListing(const QByteArray& bytes) const;
  QString listingPath() const { return m_work.filePath(QStringLiteral("listing")); }
  // Lets a fetch that "--pause-after" holds send the rest of its file; later fetches
  // then pause no more.
  void resume() const;
  // The commands the server received so far, PASS without its argument.
  QStringList commands() const;
  // How many times a command line starting with `prefix` came.
  int countCommands(const QString& prefix) const;

  // The option that makes the name list what setListing writes.
  static inline const QStringList kListingOption{QStringLiteral("--listing"),
                                                 QStringLiteral("@listing")};

 private:
  QTemporaryDir m_root;
  QTemporaryDir m_work;
  QProcess m_process;
  int m_port = 0;
  QString m_startError;
};
