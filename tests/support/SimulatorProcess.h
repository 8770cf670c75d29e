#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Runs the device simulator rz7sim for one test: starts it with the test's flags and a
// transcript in a temporary folder, gives the path of its pseudo-terminal, and reads
// back what it received and sent. The destructor stops it.
class SimulatorProcess {
 public:
  // One line of the transcript: a chunk the simulator read ("received") or wrote.
  struct Chunk {
    qint64 micros = 0;  // monotonic clock, the same as QElapsedTimer's on Linux
    bool received = false;
    QByteArray bytes;
  };

  SimulatorProcess() = default;
  ~SimulatorProcess();
  SimulatorProcess(const SimulatorProcess&) = delete;
  SimulatorProcess& operator=(const SimulatorProcess&) = delete;

  // Starts the simulator with `flags` (plus its transcript) and waits for its pty line.
  bool start(const QStringList& flags = {});
  // Closes its standard input, waits briefly, and kills it if it is still running.
  void stop();

  QString ptyPath() const { return m_ptyPath; }
  // Whether the simulator's process still runs (it ends after stop(), or by itself).
  bool isRunning();
  QString transcriptPath() const;

  // The transcript's chunks after the mark, in order.
  QList<Chunk> chunks() const;
  // One of the simulator's own changes of state, in words ("main firmware 0105").
  struct Event {
    qint64 micros = 0;
    QByteArray text;
  };
  // The transcript's events after the mark, in order.
  QList<Event> events() const;
  // All bytes received from the program (or sent to it) after the mark, in order.
  QByteArray received() const;
  QByteArray sent() const;
  // Sets the mark at the end of the transcript as it stands now: later reads show only
  // what comes after. Wait for what the simulator must still log before marking.
  void clearTranscript();

  // Wait until at least `count` bytes were received (or sent) after the mark; false at
  // the deadline. The simulator notes a write just after making it, so a reply can
  // reach the port a moment before its line reaches the transcript.
  bool waitForReceived(qsizetype count, int timeoutMs = kWaitLimitMs) const;
  bool waitForSent(qsizetype count, int timeoutMs = kWaitLimitMs) const;

  // How long a wait for the simulator's transcript may take before a test fails. A wait
  // ends as soon as the simulator gets there, so the limit costs nothing when it does;
  // it is long so that a busy machine cannot fail a test.
  static constexpr int kWaitLimitMs = 10000;

 private:
  QByteArray transcriptAfterMark() const;
  bool waitForBytes(bool received, qsizetype count, int timeoutMs) const;

  QProcess m_process;
  QTemporaryDir m_folder;
  QString m_ptyPath;
  qint64 m_mark = 0;
};
