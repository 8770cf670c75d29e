/*
 * Floods a program through a raw pseudo-terminal from a thread of its own. open must succeed
 * before start; start hands run its own copy of the pattern; stop clears the flag and joins; the
 * destructor stops the thread before closing both descriptors.
 */
#include "FloodSource.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

FloodSource::~FloodSource() {
  stop();
  if (m_master >= 0) {
    ::close(m_master);
  }
  if (m_slave >= 0) {
    ::close(m_slave);
  }
}

bool FloodSource::open() {
  char name[256] = {};
  if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
    return false;
  }
  // Raw mode on the slave side, so the terminal neither echoes nor edits the bytes passing
  // through.
  termios raw{};
  ::tcgetattr(m_slave, &raw);
  ::cfmakeraw(&raw);
  ::tcsetattr(m_slave, TCSANOW, &raw);
  ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
  m_slavePath = QString::fromLocal8Bit(name);
  return true;
}

void FloodSource::start(const QByteArray& pattern) {
  m_running = true;
  m_thread = std::thread([this, pattern] { run(pattern); });
}

void FloodSource::stop() {
  m_running = false;
  if (m_thread.joinable()) {
    m_thread.join();
  }
}

void FloodSource::run(QByteArray pattern) {
  // A long buffer, so that one write call fills whatever room the terminal has.
  while (pattern.size() < 65536) {
    pattern += pattern;
  }
  qsizetype offset = 0;
  char drain[4096];
  while (m_running) {
    pollfd fd{m_master, POLLIN | POLLOUT, 0};
    // The 20 ms time-out lets the loop notice a cleared flag soon after stop.
    if (::poll(&fd, 1, 20) <= 0) {
      continue;
    }
    if (fd.revents & POLLIN) {
      while (::read(m_master, drain, sizeof drain) > 0) {
      }
    }
    if (fd.revents & POLLOUT) {
      const ssize_t n = ::write(m_master, pattern.constData() + offset, pattern.size() - offset);
      if (n > 0) {
        m_written += n;
        // Wraps at the buffer's end, so the next write goes on where a partial one stopped.
        offset = (offset + n) % pattern.size();
      }
    }
  }
}
