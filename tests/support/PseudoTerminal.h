#pragma once

#include <QByteArray>
#include <QString>

// A raw pseudo-terminal owned by a test: the program under test opens the slave path
// with its serial port, the test reads and writes the master side.
class PseudoTerminal {
 public:
  PseudoTerminal() = default;
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool open();
  QString slavePath() const { return m_slavePath; }
  void writeToProgram(const QByteArray& bytes);
  // Closes the test's end, as a device that vanishes does: the program's end then fails
  // every read and write.
  void hangUp();
  // Reads until `count` bytes have come or the time is up.
  QByteArray readFromProgram(int count, int timeoutMs);

 private:
  int m_master = -1;
  int m_slave = -1;
  QString m_slavePath;
};
