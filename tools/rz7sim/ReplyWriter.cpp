#include "ReplyWriter.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <poll.h>
#include <time.h>
#include <unistd.h>

namespace rz7sim {

namespace {

// How long one write may wait for room in the pseudo-terminal before the rest of a
// reply is dropped (nobody has read the port for a long time).
constexpr int kWriteRoomTimeoutMs = 200;

void sleepMicros(long micros) {
  if (micros <= 0) {
    return;
  }
  timespec wait{micros / 1000000, (micros % 1000000) * 1000};
  while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

}  // namespace

ReplyWriter::ReplyWriter(int masterFd, WireTiming timing, Transcript& transcript)
    : fd_(masterFd), timing_(timing), transcript_(transcript) {}

void ReplyWriter::send(std::string_view reply) {
  sleepMicros(timing_.replyDelayMicros);
  if (!timing_.splitReplies) {
    sendPaced(reply);
    return;
  }
  for (std::size_t start = 0; start < reply.size(); start += kSplitPieceBytes) {
    if (start > 0) {
      sleepMicros(kSplitGapMicros);
    }
    sendPaced(reply.substr(start, kSplitPieceBytes));
  }
}

void ReplyWriter::sendPaced(std::string_view piece) {
  if (!timing_.pace9600) {
    writeChunk(piece);
    return;
  }
  // Each byte is due at a fixed slot after the first, so sleeping late does not add up.
  const std::int64_t first = monotonicMicros();
  for (std::size_t i = 0; i < piece.size(); ++i) {
    sleepMicros(first + static_cast<std::int64_t>(i) * kByteMicros - monotonicMicros());
    writeChunk(piece.substr(i, 1));
  }
}

void ReplyWriter::writeChunk(std::string_view chunk) {
  while (!chunk.empty()) {
    const ssize_t written = ::write(fd_, chunk.data(), chunk.size());
    if (written > 0) {
      transcript_.sent(chunk.substr(0, static_cast<std::size_t>(written)));
      chunk.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) {
      continue;
    }
    pollfd room{fd_, POLLOUT, 0};
    if (written < 0 && errno == EAGAIN && poll(&room, 1, kWriteRoomTimeoutMs) > 0) {
      continue;
    }
    transcript_.event("output dropped: the port's input is full");
    return;
  }
}

}  // namespace rz7sim
