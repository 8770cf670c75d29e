// rz7sim: a simulated RZ7 signal generator on a pseudo-terminal, for the tests of the
// program's link, editors and firmware load. See README.md for the flags.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <poll.h>
#include <unistd.h>

#include "Options.h"
#include "Pty.h"
#include "ReplyWriter.h"
#include "Simulator.h"
#include "Transcript.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) {
  stopRequested = 1;
}

void installStopHandlers() {
  struct sigaction action {};
  action.sa_handler = requestStop;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: poll() returns at once with EINTR
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

// Milliseconds poll() may sleep before the simulator has something to do by itself.
int pollTimeoutMs(const rz7sim::Simulator& simulator) {
  const auto deadline = simulator.nextDeadline();
  if (!deadline) {
    return -1;
  }
  const std::int64_t waitMicros = *deadline - rz7sim::monotonicMicros();
  return static_cast<int>(std::clamp<std::int64_t>((waitMicros + 999) / 1000, 0, 60000));
}

// True while standard input is open; what arrives there is read and ignored.
bool drainStandardInput() {
  char buffer[256];
  const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
  return count > 0 || (count < 0 && errno == EINTR);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(rz7sim::usageText(), stdout);
      return 0;
    }
  }
  std::string error;
  const auto options = rz7sim::parseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "rz7sim: %s\n%s", error.c_str(), rz7sim::usageText());
    return 2;
  }

  rz7sim::Transcript transcript;
  if (!options->logPath.empty() && !transcript.open(options->logPath)) {
    std::fprintf(stderr, "rz7sim: cannot write %s: %s\n", options->logPath.c_str(),
                 std::strerror(errno));
    return 1;
  }
  const auto pty = rz7sim::openRawPty(error);
  if (!pty) {
    std::fprintf(stderr, "rz7sim: %s\n", error.c_str());
    return 1;
  }
  installStopHandlers();

  rz7sim::Simulator simulator(*options, transcript);
  rz7sim::ReplyWriter writer(
      pty->master,
      {options->splitReplies, options->pace9600, long(options->replyDelayMs) * 1000},
      transcript);
  std::printf("pty: %s\n", pty->slavePath.c_str());
  std::fflush(stdout);

  pollfd watched[2] = {{pty->master, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  // Whether "idle" stands in the transcript after the last thing the simulator did.
  bool idleNoted = false;
  while (!stopRequested) {
    const int ready = poll(watched, 2, pollTimeoutMs(simulator));
    if (ready < 0 && errno != EINTR) {
      std::fprintf(stderr, "rz7sim: poll: %s\n", std::strerror(errno));
      return 1;
    }
    if (ready > 0 && (watched[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
        !drainStandardInput()) {
      break;
    }
    if (ready > 0 && (watched[0].revents & POLLIN) != 0) {
      char buffer[4096];
      const ssize_t count = read(pty->master, buffer, sizeof buffer);
      if (count > 0) {
        const std::string_view chunk(buffer, static_cast<std::size_t>(count));
        transcript.received(chunk);
        idleNoted = false;
        const std::string reply = simulator.receive(chunk, rz7sim::monotonicMicros());
        if (!reply.empty()) {
          writer.send(reply);
        }
      }
    } else if (ready > 0 && (watched[0].revents & (POLLHUP | POLLERR)) != 0) {
      // Should not happen while our own slave descriptor is open; do not spin on it.
      usleep(10000);
    }
    const bool wasWaiting = simulator.nextDeadline().has_value();
    simulator.advance(rz7sim::monotonicMicros());
    if (wasWaiting || !idleNoted) {
      idleNoted = !simulator.nextDeadline().has_value();
      if (idleNoted) {
        // Everything read so far is answered and nothing is due by itself: a test may
        // take silence from here on as the generator's answer.
        transcript.event("idle");
      }
    }
  }
  close(pty->slave);
  close(pty->master);
  return 0;
}
