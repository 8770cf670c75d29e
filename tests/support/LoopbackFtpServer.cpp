#include "support/LoopbackFtpServer.h"

#include <QDir>
#include <QFile>

namespace {

QString serverScript() { return QStringLiteral(RZ7_FTP_TEST_SERVER); }

constexpr int kStartTimeoutMs = 15'000;

}  // namespace

LoopbackFtpServer::LoopbackFtpServer(const QStringList& options) {
  QStringList arguments{serverScript(), QStringLiteral("--root"), m_root.path(),
                        QStringLiteral("--log"), m_work.filePath(QStringLiteral("commands")),
                        QStringLiteral("--resume-file"), m_work.filePath(QStringLiteral("resume"))};
  for (const QString& option : options) {
    arguments << (option == QStringLiteral("@listing") ? listingPath() : option);
  }
  m_process.setProcessChannelMode(QProcess::SeparateChannels);
  m_process.start(QStringLiteral("/usr/bin/python3"), arguments);
  if (!m_process.waitForStarted(kStartTimeoutMs)) {
    return;
  }
  QByteArray line;
  while (!line.contains('\n') && m_process.waitForReadyRead(kStartTimeoutMs)) {
    line += m_process.readAllStandardOutput();
  }
  m_port = line.trimmed().toInt();
}

LoopbackFtpServer::~LoopbackFtpServer() {
  if (m_process.state() != QProcess::NotRunning) {
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
      m_process.kill();
      m_process.waitForFinished(3000);
    }
  }
}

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
  file.open(QIODevice::WriteOnly);
}

QStringList LoopbackFtpServer::commands() const {
  QFile file(m_work.filePath(QStringLiteral("commands")));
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
