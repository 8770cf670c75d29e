/*
 * Runs the proxy test script as a child process that logs requests to a file in a temporary
 * folder, and reads that log back line by line.
 */
#include "support/LoopbackProxy.h"

#include "support/LoopbackScript.h"

#include <QByteArray>
#include <QFile>

namespace {

QString logPath(const QTemporaryDir& work) { return work.filePath(QStringLiteral("requests")); }

}  // namespace

LoopbackProxy::LoopbackProxy(const QStringList& options) {
  const QStringList arguments = QStringList{QStringLiteral(RZ7_PROXY_TEST_SERVER),
                                            QStringLiteral("--log"), logPath(m_work)} +
                                options;
  m_port = loopback_script::start(m_process, arguments);
  // A port of 0 means the script did not start; its error output is kept.
  if (m_port == 0) {
    m_startError = loopback_script::errorOutput(m_process);
  }
}

LoopbackProxy::~LoopbackProxy() { loopback_script::stop(m_process); }

QStringList LoopbackProxy::requests() const {
  QFile file(logPath(m_work));
  // Before any request the log may not exist, which gives an empty list.
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}
