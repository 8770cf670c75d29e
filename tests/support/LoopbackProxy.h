#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// An HTTP proxy on 127.0.0.1 (proxy_test_server.py, run by the system's /usr/bin/python3)
// for the life of a test, on a free port. `options` are those of the script, such as
// "--answer" "502" or "--tunnel"; a tunnel reaches nothing but the loopback address.
class LoopbackProxy {
 public:
  explicit LoopbackProxy(const QStringList& options);
  ~LoopbackProxy();
  LoopbackProxy(const LoopbackProxy&) = delete;
  LoopbackProxy& operator=(const LoopbackProxy&) = delete;

  bool isRunning() const { return m_port > 0; }
  // Why it did not start, as the script said it; empty when it said nothing.
  QString startError() const { return m_startError; }
  int port() const { return m_port; }
  // The request lines the proxy received so far, each followed by "AUTH OK", "AUTH NONE"
  // or "AUTH WRONG" for the credentials it carried.
  QStringList requests() const;

 private:
  QTemporaryDir m_work;
  QProcess m_process;
  int m_port = 0;
  QString m_startError;
};
