#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <thread>

// A device that floods the port: a raw pseudo-terminal whose master side a thread of its
// own writes a pattern to, as fast as the program on the slave side takes it, and reads
// and drops whatever the program writes back.
class FloodSource {
 public:
  FloodSource() = default;
  ~FloodSource();
  FloodSource(const FloodSource&) = delete;
  FloodSource& operator=(const FloodSource&) = delete;

  bool open();
  QString slavePath() const { return m_slavePath; }
  void start(const QByteArray& pattern);
  void stop();
  // Bytes the program has taken from the pseudo-terminal so far.
  long long bytesWritten() const { return m_written.load(); }

 private:
  void run(QByteArray pattern);

  int m_master = -1;
  int m_slave = -1;
  QString m_slavePath;
  std::thread m_thread;
  std::atomic<bool> m_running{false};
  std::atomic<long long> m_written{0};
};
