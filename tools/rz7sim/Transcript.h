#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rz7sim {

// Microseconds of the monotonic clock: the time base of the transcript and of every
// delay the simulator keeps.
std::int64_t monotonicMicros();

// The --log file: one line per chunk read ("RX") or written ("TX"), as
// "<monotonic microseconds> <RX|TX> <hex bytes>", plus "EV" lines that name a change
// of the simulator's own state in words. Every line is written whole and at once, so
// a reader never sees half a line except at the very end of the file.
class Transcript {
 public:
  Transcript() = default;
  ~Transcript();
  Transcript(const Transcript&) = delete;
  Transcript& operator=(const Transcript&) = delete;

  // Creates (or empties) the file. Without a call the transcript writes nothing.
  bool open(const std::string& path);

  void received(std::string_view bytes);
  void sent(std::string_view bytes);
  void event(std::string_view text);

 private:
  void writeLine(std::string_view direction, std::string_view body);

  int fd_ = -1;
};

}  // namespace rz7sim
