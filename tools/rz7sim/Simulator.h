#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "BootLoader.h"
#include "MainFirmware.h"
#include "Options.h"
#include "Transcript.h"

namespace rz7sim {

// The whole generator: which firmware runs (main firmware, boot loader, or neither
// while it restarts after a firmware load) and what it answers to each chunk read
// from the port.
class Simulator {
 public:
  Simulator(const Options& options, Transcript& transcript);

  // The reply to one chunk of received bytes, to be written in one go.
  std::string receive(std::string_view chunk, std::int64_t nowMicros);

  // When the simulator next has something to do on its own (the end of a restart).
  std::optional<std::int64_t> nextDeadline() const;
  void advance(std::int64_t nowMicros);

 private:
  enum class Mode { MainFirmware, BootLoader, Restarting };

  void startMainFirmware(const std::string& revision);
  void startBootLoader();

  Options options_;
  Transcript& transcript_;
  Mode mode_ = Mode::MainFirmware;
  std::unique_ptr<MainFirmware> mainFirmware_;
  std::unique_ptr<BootLoader> bootLoader_;
  std::int64_t restartDueMicros_ = 0;
};

}  // namespace rz7sim
