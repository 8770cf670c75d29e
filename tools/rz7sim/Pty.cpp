/*
 * Creates a pseudo-terminal pair, opens its slave side in raw mode at 9600 bit/s and makes the
 * master non-blocking. Each failing step closes the descriptors opened so far and reports the step
 * and the errno text through `error`.
 */
#include "Pty.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace rz7sim {

namespace {

// Reads errno, so it must be called right after the failing call, before any close() can change
// errno.
std::string failure(const char* step) {
  return std::string(step) + ": " + std::strerror(errno);
}

}  // namespace

std::optional<Pty> openRawPty(std::string& error) {
  Pty pty;
  pty.master = posix_openpt(O_RDWR | O_NOCTTY);
  if (pty.master < 0) {
    error = failure("posix_openpt");
    return std::nullopt;
  }
  const char* name = nullptr;
  if (grantpt(pty.master) != 0 || unlockpt(pty.master) != 0 ||
      (name = ptsname(pty.master)) == nullptr) {
    error = failure("pseudo-terminal set-up");
    close(pty.master);
    return std::nullopt;
  }
  pty.slavePath = name;
  pty.slave = open(name, O_RDWR | O_NOCTTY);
  if (pty.slave < 0) {
    error = failure("open slave");
    close(pty.master);
    return std::nullopt;
  }
  // Raw on the slave: no echo, no line editing, no CR/LF translation in either
  // direction, so every byte arrives exactly as written.
  termios settings{};
  if (tcgetattr(pty.slave, &settings) != 0) {
    error = failure("tcgetattr");
    close(pty.slave);
    close(pty.master);
    return std::nullopt;
  }
  cfmakeraw(&settings);
  settings.c_cflag |= CLOCAL | CREAD;
  cfsetispeed(&settings, B9600);
  cfsetospeed(&settings, B9600);
  if (tcsetattr(pty.slave, TCSANOW, &settings) != 0) {
    error = failure("tcsetattr");
    close(pty.slave);
    close(pty.master);
    return std::nullopt;
  }
  // Without O_NONBLOCK a full pseudo-terminal would block write() instead of failing with EAGAIN,
  // which ReplyWriter::writeChunk handles by polling for room.
  fcntl(pty.master, F_SETFL, fcntl(pty.master, F_GETFL) | O_NONBLOCK);
  return pty;
}

}  // namespace rz7sim
