/*
 * Writes the --log transcript: each line is the monotonic time in microseconds, a two-letter kind
 * and a body, hex for port bytes and plain text for events. writeLine drops every line while no
 * file is open.
 */
#include "Transcript.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

namespace rz7sim {

namespace {

std::string toHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char byte : bytes) {
    // Two lowercase digits per byte, high nibble first: 0x0A becomes "0a".
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0x0F];
  }
  return hex;
}

}  // namespace

std::int64_t monotonicMicros() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // tv_nsec is below one second, so dividing it by 1000 gives the sub-second microseconds; e.g. 3
  // s and 2500000 ns give 3002500.
  return static_cast<std::int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

Transcript::~Transcript() {
  if (fd_ >= 0) {
    close(fd_);
  }
}

bool Transcript::open(const std::string& path) {
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
  return fd_ >= 0;
}

void Transcript::received(std::string_view bytes) {
  writeLine("RX", toHex(bytes));
}

void Transcript::sent(std::string_view bytes) {
  writeLine("TX", toHex(bytes));
}

void Transcript::event(std::string_view text) {
  writeLine("EV", text);
}

void Transcript::writeLine(std::string_view direction, std::string_view body) {
  if (fd_ < 0) {
    return;
  }
  std::string line = std::to_string(monotonicMicros());
  line += ' ';
  line += direction;
  line += ' ';
  line += body;
  line += '\n';
  // One write per line: the file is opened for appending, so the line lands whole.
  ssize_t ignored = ::write(fd_, line.data(), line.size());
  (void)ignored;
}

}  // namespace rz7sim
