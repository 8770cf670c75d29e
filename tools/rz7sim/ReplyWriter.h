#pragma once

#include <string_view>

#include "Transcript.h"

namespace rz7sim {

// How replies go onto the wire.
struct WireTiming {
  bool splitReplies = false;  // pieces of kSplitPieceBytes, kSplitGapMicros apart
  bool pace9600 = false;      // one byte every kByteMicros, as a 9600 bit/s line would
  long replyDelayMicros = 0;  // before each reply, as a slow or busy generator
};

// Writes the simulator's replies to the master side of the pseudo-terminal and notes
// each write in the transcript. The waits of the delayed, split and paced modes block
// the simulator, as a busy microcontroller would; what the program sends meanwhile
// waits in the pseudo-terminal.
class ReplyWriter {
 public:
  static constexpr int kSplitPieceBytes = 3;
  static constexpr long kSplitGapMicros = 4000;
  static constexpr long kByteMicros = 1042;  // 10 bits at 9600 bit/s

  ReplyWriter(int masterFd, WireTiming timing, Transcript& transcript);

  void send(std::string_view reply);

 private:
  void writeChunk(std::string_view chunk);
  void sendPaced(std::string_view piece);

  int fd_;
  WireTiming timing_;
  Transcript& transcript_;
};

}  // namespace rz7sim
