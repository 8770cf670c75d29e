/*
 * Runs the generator as a three-state machine: main firmware, boot loader, or restarting after the
 * boot loader accepts an image. Each start function builds the matching firmware object from the
 * option flags, frees the other one and records an event, so only the object for the current mode
 * is set. receive() calls advance() first, so a restart whose time has passed ends before the
 * chunk is handled. While restarting, nextDeadline() gives the moment main's poll loop must wake
 * to call advance().
 */
#include "Simulator.h"

#include <utility>

namespace rz7sim {

Simulator::Simulator(const Options& options, Transcript& transcript)
    : options_(options), transcript_(transcript) {
  if (options_.bootLoader) {
    startBootLoader();
  } else {
    startMainFirmware(options_.revision);
  }
}

void Simulator::startMainFirmware(const std::string& revision) {
  MainFirmwareFaults faults;
  faults.revisionWidth = options_.revisionWidth;
  faults.singleSemicolon = options_.singleSemicolon;
  faults.modeProbeSilent = options_.modeProbeSilent;
  faults.modeProbeExtra = options_.modeProbeExtra;
  faults.loseReplyTo = options_.loseReplyTo;
  faults.garbleReplyTo = options_.garbleReplyTo;
  faults.garbledReply = options_.garbledReply;
  mainFirmware_ = std::make_unique<MainFirmware>(
      revision, faults, [this](const std::string& text) { transcript_.event(text); });
  bootLoader_.reset();
  mode_ = Mode::MainFirmware;
  transcript_.event("main firmware " + revision);
}

void Simulator::startBootLoader() {
  BootLoaderFaults faults;
  faults.noEcho = options_.noEcho;
  faults.nakBlock = options_.nakBlock;
  faults.silentBlock = options_.silentBlock;
  faults.loseBytesBlock = options_.loseBytesBlock;
  faults.repeat = options_.faultRepeat;
  bootLoader_ = std::make_unique<BootLoader>(
      faults, [this](const std::string& text) { transcript_.event(text); });
  mainFirmware_.reset();
  mode_ = Mode::BootLoader;
  transcript_.event("boot loader");
}

std::string Simulator::receive(std::string_view chunk, std::int64_t nowMicros) {
  advance(nowMicros);
  std::string reply;
  switch (mode_) {
    case Mode::MainFirmware:
      reply = mainFirmware_->receive(chunk);
      break;
    case Mode::BootLoader: {
      BootLoader::Result result = bootLoader_->receive(chunk);
      reply = std::move(result.reply);
      if (result.imageAccepted && !options_.noRestart) {
        mode_ = Mode::Restarting;
        // Example: with restartDelayMs 500 and nowMicros 1000000, the restart ends at 1500000; the
        // product is taken in 64 bits, so a large delay cannot overflow int.
        restartDueMicros_ = nowMicros + static_cast<std::int64_t>(options_.restartDelayMs) * 1000;
        transcript_.event("restarting");
      }
      break;
    }
    case Mode::Restarting:
      break;  // a generator that is starting up hears nothing
  }
  // With silent set, the mode still changes as usual; only the reply is dropped.
  return options_.silent ? std::string() : reply;
}

std::optional<std::int64_t> Simulator::nextDeadline() const {
  if (mode_ == Mode::Restarting) {
    return restartDueMicros_;
  }
  return std::nullopt;
}

void Simulator::advance(std::int64_t nowMicros) {
  if (mode_ == Mode::Restarting && nowMicros >= restartDueMicros_) {
    startMainFirmware(options_.loadedRevision);
  }
}

}  // namespace rz7sim
