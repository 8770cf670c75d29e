/*
 * Runs the FTP test script as a child process, with its root, command log and resume file in two
 * temporary folders, and reads back what it logged. A port of 0 marks a failed start; the
 * destructor stops the process, and the other methods only touch files in the folders.
 */
#include "support/LoopbackFtpServer.h"

#include "support/LoopbackScript.h"

#include <QDir>
#include <QFile>

namespace {

QString serverScript() { return QStringLiteral(RZ7_FTP_TEST_SERVER); }

}  // namespace

LoopbackFtpServer::LoopbackFtpServer(const QStringList& options) {
  QStringList arguments{serverScript(), QStringLiteral("--root"), m_root.path(),
                        QStringLiteral("--log"), m_work.filePath(QStringLiteral("commands")),
                        QStringLiteral("--resume-file"), m_work.filePath(QStringLiteral("resume"))};
  for (const QString& option : options) {
    // The placeholder "@listing" becomes the listing file's path, so kListingOption points the
    // server at the file setListing writes.
    arguments << (option == QStringLiteral("@listing") ? listingPath() : option);
  }
  m_port = loopback_script::start(m_process, arguments);
  // A port of 0 means the script did not start; its error output is kept for startError().
  if (m_port == 0) {
    m_startError = loopback_script::errorOutput(m_process);
  }
}

LoopbackFtpServer::~LoopbackFtpServer() { loopback_script::stop(m_process); }

QString LoopbackFtpServer::hostSetting() const {
  return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

QString LoopbackFtpServer::makeFirmwareFolder() const {
  const QString folder = m_root.filePath(QStringLiteral("RZ7/firmware"));
  QDir().mkpath(folder);
  return folder + u'/';
}

void LoopbackFtpServer::addFirmwareFolderFile(const QString& name, const QByteArray& bytes) const {
  QFile file(makeFirmwareFolder() + name);
  if (file.open(QIODevice::WriteOnly)) {
    file.write(bytes);
  }
}

void LoopbackFtpServer::setListing(const QByteArray& bytes) const {
  QFile file(listingPath());
  if (file.open(QIODevice::WriteOnly)) {
    file.write(bytes);
  }
}

void LoopbackFtpServer::resume() const {
  QFile file(m_work.filePath(QStringLiteral("resume")));
  // Opening for writing creates the resume file, empty; its appearing is the server's signal to go
  // on.
  file.open(QIODevice::WriteOnly);
}

QStringList LoopbackFtpServer::commands() const {
  QFile file(m_work.filePath(QStringLiteral("commands")));
  // With no log file yet, there are no commands.
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

int LoopbackFtpServer::countCommands(const QString& prefix) const {
  int count = 0;
  for (const QString& command : commands()) {
    if (command.startsWith(prefix)) {
      ++count;
    }
  }
  return count;
}
