#include "support/LoopbackScript.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <csignal>
#include <sys/prctl.h>

namespace loopback_script {

namespace {

constexpr int kStartTimeoutMs = 15'000;
constexpr int kStopTimeoutMs = 3000;

}  // namespace

int start(QProcess& process, const QStringList& arguments) {
  process.setProcessChannelMode(QProcess::SeparateChannels);
  // A test program that dies (a crash, a sanitizer's report) takes its servers with it,
  // so that none stays behind holding a port and a folder.
  process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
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

QString errorOutput(QProcess& process) {
  return QString::fromUtf8(process.readAllStandardError()).trimmed();
}

void clearProxyEnvironment() {
  for (const char* variable :
       {"ftp_proxy", "FTP_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"}) {
    qunsetenv(variable);
  }
}

}  // namespace loopback_script
