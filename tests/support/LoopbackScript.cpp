#include "support/LoopbackScript.h"

#include <QByteArray>
#include <QString>

namespace loopback_script {

namespace {

constexpr int kStartTimeoutMs = 15'000;
constexpr int kStopTimeoutMs = 3000;

}  // namespace

int start(QProcess& process, const QStringList& arguments) {
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.start(QStringLiteral("/usr/bin/python3"), arguments);
  if (!process.waitForStarted(kStartTimeoutMs)) {
    return 0;
  }
  QByteArray line;
  while (!line.contains('\n') && process.waitForReadyRead(kStartTimeoutMs)) {
    line += process.readAllStandardOutput();
  }
  return line.trimmed().toInt();
}

void stop(QProcess& process) {
  if (process.state() != QProcess::NotRunning) {
    process.terminate();
    if (!process.waitForFinished(kStopTimeoutMs)) {
      process.kill();
      process.waitForFinished(kStopTimeoutMs);
    }
  }
}

}  // namespace loopback_script
