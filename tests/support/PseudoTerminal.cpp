/*
 * Opens a raw pseudo-terminal, hands the program its slave path and lets the test write and read
 * the master descriptor; hangUp() closes only the master, the destructor whichever end is still
 * open.
 */
#include "support/PseudoTerminal.h"

#include <QElapsedTimer>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PseudoTerminal::~PseudoTerminal() {
  if (m_master >= 0) {
    ::close(m_master);
  }
  if (m_slave >= 0) {
    ::close(m_slave);
  }
}

bool PseudoTerminal::open() {
  char name[256] = {};
  if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
    return false;
  }
  // Raw mode passes every byte unchanged, with no echo or line editing.
  termios raw{};
  ::tcgetattr(m_slave, &raw);
  ::cfmakeraw(&raw);
  ::tcsetattr(m_slave, TCSANOW, &raw);
  m_slavePath = QString::fromLocal8Bit(name);
  return true;
}

void PseudoTerminal::hangUp() {
  if (m_master >= 0) {
    ::close(m_master);
    m_master = -1;
  }
}

void PseudoTerminal::writeToProgram(const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(m_master, bytes.constData() + done, bytes.size() - done);
    // A failed or empty write gives up and drops the bytes still left.
    if (n <= 0) {
      return;
    }
    done += n;
  }
}

QByteArray PseudoTerminal::readFromProgram(int count, int timeoutMs) {
  QByteArray result;
  QElapsedTimer timer;
  timer.start();
  while (result.size() < count && timer.elapsed() < timeoutMs) {
    pollfd fd{m_master, POLLIN, 0};
    // The 10 ms poll keeps the deadline checked; a read takes up to 256 bytes, so the result can
    // exceed count.
    if (::poll(&fd, 1, 10) > 0 && (fd.revents & POLLIN)) {
      char buffer[256];
      const ssize_t n = ::read(m_master, buffer, sizeof buffer);
      if (n > 0) {
        result.append(buffer, n);
      }
    }
  }
  return result;
}
