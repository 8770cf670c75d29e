/*
 * Simulates the generator's main firmware on a byte stream. receive collects bytes into ";"-ended
 * commands, kept across calls. It counts runs of empty commands, which answerEmptyCommands
 * answers, and passes each other command to answer. answer runs applyCommand and may then swap the
 * reply for a lost or garbled one. applyCommand splits the command into fields and dispatches
 * through kCommands to a handler. The handlers read and change one GeneratorState and format
 * replies with zeroPadded.
 */
#include "MainFirmware.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

namespace rz7sim {

namespace {

// A command longer than this is no command of the generator's; its bytes are not kept.
constexpr std::size_t kMaxCommandLength = 128;

// The reply to an unknown name, a wrong field count, an overlong command or a field out of range.
const std::string kRefused = "?;";

// Splits at every comma and keeps empty fields, so "V," gives "V" and "", which no one-field entry
// matches.
std::vector<std::string> splitFields(const std::string& command) {
  std::vector<std::string> fields(1);
  for (char c : command) {
    if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// The value of a field of exactly `width` decimal digits.
std::optional<std::uint64_t> digits(const std::string& field, std::size_t width) {
  // Exactly `width` characters, all digits, with no sign or space; eleven digits stay below 10^11,
  // which a uint64 holds.
  if (field.size() != width) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (char c : field) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

// A two-digit field whose value lies in 0..count-1.
std::optional<int> index(const std::string& field, int count) {
  const auto value = digits(field, 2);
  // Only two digits below `count` pass: with count 4, "03" gives 3 and "04" fails.
  if (!value || *value >= static_cast<std::uint64_t>(count)) {
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

// A two-digit sweep number, 01 or 02, as the index 0 or 1.
std::optional<int> sweepIndex(const std::string& field) {
  // Accepts 00 to 02 and then rejects 00, so "01" gives 0 and "02" gives 1.
  const auto value = index(field, kSweepCount + 1);
  if (!value || *value == 0) {
    return std::nullopt;
  }
  return *value - 1;
}

std::string zeroPadded(std::uint64_t value, int width) {
  char text[32];
  // The width is a minimum: 14250000 at width 11 gives "00014250000", and a longer value comes out
  // whole.
  std::snprintf(text, sizeof text, "%0*llu", width, static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

// Matched on name and field count together, so "Q,01" reads sweep 1 and a seven-field "Q" writes
// it; the first entry matching both wins.
const std::vector<MainFirmware::Command> MainFirmware::kCommands = {
    {"V", 1, &MainFirmware::readRevision},
    {"i", 1, &MainFirmware::readInformation},
    {"I", 1, &MainFirmware::readStatus},
    {"m", 2, &MainFirmware::readMemory},
    {"M", 3, &MainFirmware::writeMemory},
    {"Y", 1, &MainFirmware::restoreMemories},
    {"C", 2, &MainFirmware::recallMemory},
    {"F", 2, &MainFirmware::setFrequency},
    {"L", 2, &MainFirmware::setLevel},
    {"O", 2, &MainFirmware::setOutput},
    {"S", 2, &MainFirmware::startSweep},
    {"Q", 2, &MainFirmware::readSweep},
    {"Q", 7, &MainFirmware::writeSweep},
    {"B", 1, &MainFirmware::readCalibration},
    {"B", 2, &MainFirmware::writeCalibration},
    {"P", 1, &MainFirmware::readPowerOff},
    {"P", 2, &MainFirmware::writePowerOff},
    {"G", 1, &MainFirmware::readBrightness},
    {"G", 2, &MainFirmware::writeBrightness},
};

MainFirmware::MainFirmware(std::string revision, MainFirmwareFaults faults,
                           EventSink events)
    : revision_(std::move(revision)), faults_(faults), events_(std::move(events)) {}

std::string MainFirmware::receive(std::string_view chunk) {
  std::string reply;
  // Empty commands are answered per run, so that the speed probe (two of them written
  // together) and the mode probe (one alone) can be told apart by the faults.
  int emptyRun = 0;
  for (char c : chunk) {
    if (c != ';') {
      // Past 128 bytes the rest is dropped and the command is marked, so its ";" gets "?;"
      // whatever it held.
      if (pending_.size() < kMaxCommandLength) {
        pending_ += c;
      } else {
        pendingOverflow_ = true;
      }
      continue;
    }
    // A ";" with nothing before it is only counted; the run is answered just before the next
    // command's reply, keeping stream order.
    if (pending_.empty() && !pendingOverflow_) {
      ++emptyRun;
      continue;
    }
    reply += answerEmptyCommands(emptyRun);
    emptyRun = 0;
    reply += pendingOverflow_ ? kRefused : answer(pending_);
    pending_.clear();
    pendingOverflow_ = false;
  }
  // emptyRun starts at 0 on every call, so ";" and ";" in two chunks are two lone empty commands,
  // while ";;" in one chunk is a run of two.
  reply += answerEmptyCommands(emptyRun);
  return reply;
}

std::string MainFirmware::answerEmptyCommands(int count) const {
  if (count == 0) {
    return {};
  }
  if (count == 1) {
    if (faults_.modeProbeSilent) {
      return {};
    }
    // A lone empty command gets ";", or ";X" with modeProbeExtra, or nothing with modeProbeSilent.
    return faults_.modeProbeExtra ? ";X" : ";";
  }
  // A run of n gets n semicolons, or one with singleSemicolon.
  return faults_.singleSemicolon ? ";" : std::string(static_cast<std::size_t>(count), ';');
}

std::string MainFirmware::answer(const std::string& command) {
  // The command is applied before any fault, so a write whose reply is lost still changes the
  // state.
  std::string reply = applyCommand(command);
  // Each fault matches the whole command text and fires once per object; lose is tested first, so
  // if both name one command, its first occurrence is lost and its second garbled.
  if (!replyLost_ && !faults_.loseReplyTo.empty() && command == faults_.loseReplyTo) {
    replyLost_ = true;
    events_("reply to " + command + " lost");
    return {};
  }
  if (!replyGarbled_ && !faults_.garbleReplyTo.empty() && command == faults_.garbleReplyTo) {
    replyGarbled_ = true;
    events_("reply to " + command + " garbled");
    return faults_.garbledReply;
  }
  return reply;
}

std::string MainFirmware::applyCommand(const std::string& command) {
  const Fields fields = splitFields(command);
  for (const Command& known : kCommands) {
    if (known.name == fields[0] && known.fieldCount == fields.size()) {
      return (this->*known.handler)(fields);
    }
  }
  return kRefused;
}

std::string MainFirmware::readRevision(const Fields&) {
  std::string field = revision_;
  // With "0105", width 3 sends "105" and width 5 sends "01050"; any other width sends it
  // unchanged.
  if (faults_.revisionWidth == 3) {
    field.erase(0, 1);
  } else if (faults_.revisionWidth == 5) {
    field += '0';
  }
  return "V," + field + ";";
}

std::string MainFirmware::readInformation(const Fields&) {
  // Deliberately not a letter the program's reply parser acts on.
  return "RZ7," + revision_ + ";";
}

std::string MainFirmware::readStatus(const Fields&) {
  // Frequency in 11 digits, level in 2, a fixed "00", then 01 or 00 for the output:
  // "I,00014250000,00,00,00;" for the default state.
  return "I," + zeroPadded(state_.frequencyHz, 11) + "," +
         zeroPadded(static_cast<std::uint64_t>(state_.outputLevel), 2) + ",00," +
         (state_.outputOn ? "01" : "00") + ";";
}

std::string MainFirmware::readMemory(const Fields& fields) {
  const auto memory = index(fields[1], kMemoryCount);
  if (!memory) {
    return kRefused;
  }
  // The memory field is echoed as received; index has already checked it is two digits.
  return "M," + fields[1] + "," + zeroPadded(state_.memories[*memory], 11) + ";";
}

std::string MainFirmware::writeMemory(const Fields& fields) {
  const auto memory = index(fields[1], kMemoryCount);
  const auto hertz = digits(fields[2], 11);
  if (!memory || !hertz) {
    return kRefused;
  }
  state_.memories[*memory] = *hertz;
  return {};
}

std::string MainFirmware::restoreMemories(const Fields&) {
  state_.memories = kFactoryMemories;
  return {};
}

std::string MainFirmware::recallMemory(const Fields& fields) {
  const auto memory = index(fields[1], kMemoryCount);
  if (!memory) {
    return kRefused;
  }
  state_.frequencyHz = state_.memories[*memory];
  return {};
}

std::string MainFirmware::setFrequency(const Fields& fields) {
  const auto hertz = digits(fields[1], 11);
  if (!hertz) {
    return kRefused;
  }
  state_.frequencyHz = *hertz;
  return {};
}

std::string MainFirmware::setLevel(const Fields& fields) {
  const auto level = index(fields[1], kLevelCount);
  if (!level) {
    return kRefused;
  }
  state_.outputLevel = *level;
  return {};
}

std::string MainFirmware::setOutput(const Fields& fields) {
  // Only "00" and "01" pass.
  const auto on = index(fields[1], 2);
  if (!on) {
    return kRefused;
  }
  state_.outputOn = *on == 1;
  return {};
}

std::string MainFirmware::startSweep(const Fields& fields) {
  const auto sweep = sweepIndex(fields[1]);
  if (!sweep) {
    return kRefused;
  }
  // Nothing of the state shows a running sweep; the transcript notes it for the tests.
  events_("sweep " + std::to_string(*sweep + 1) + " started");
  return {};
}

std::string MainFirmware::readSweep(const Fields& fields) {
  const auto sweep = sweepIndex(fields[1]);
  return sweep ? sweepRecord(*sweep) : kRefused;
}

std::string MainFirmware::writeSweep(const Fields& fields) {
  const auto sweep = sweepIndex(fields[1]);
  const auto start = digits(fields[2], 11);
  const auto end = digits(fields[3], 11);
  const auto step = digits(fields[4], 11);
  const auto stepTime = digits(fields[5], 5);
  const auto repeat = index(fields[6], 2);
  if (!sweep || !start || !end || !step || !stepTime || !repeat) {
    return kRefused;
  }
  // The step time has at most five digits, 99999, which an int keeps.
  state_.sweeps[*sweep] =
      SweepMemory{*start, *end, *step, static_cast<int>(*stepTime), *repeat == 1};
  return {};
}

std::string MainFirmware::sweepRecord(int sweep) const {
  const SweepMemory& memory = state_.sweeps[sweep];
  return "Q," + zeroPadded(static_cast<std::uint64_t>(sweep + 1), 2) + "," +
         zeroPadded(memory.startHz, 11) + "," + zeroPadded(memory.endHz, 11) + "," +
         zeroPadded(memory.stepHz, 11) + "," +
         zeroPadded(static_cast<std::uint64_t>(memory.stepTimeMs), 5) + "," +
         (memory.repeat ? "01" : "00") + ";";
}

std::string MainFirmware::readCalibration(const Fields&) {
  return "B," + state_.calibrationFactor + ";";
}

std::string MainFirmware::writeCalibration(const Fields& fields) {
  // The program writes the factor as the user typed it, at most five characters.
  if (fields[1].size() > 5) {
    return kRefused;
  }
  state_.calibrationFactor = fields[1];
  return {};
}

std::string MainFirmware::readPowerOff(const Fields&) {
  return "P," + zeroPadded(static_cast<std::uint64_t>(state_.powerOffMinutes), 4) + ";";
}

std::string MainFirmware::writePowerOff(const Fields& fields) {
  const auto minutes = digits(fields[1], 4);
  if (!minutes) {
    return kRefused;
  }
  state_.powerOffMinutes = static_cast<int>(*minutes);
  return {};
}

std::string MainFirmware::readBrightness(const Fields&) {
  return "G," + zeroPadded(static_cast<std::uint64_t>(state_.ledBrightness), 2) + ";";
}

std::string MainFirmware::writeBrightness(const Fields& fields) {
  const auto brightness = index(fields[1], kBrightnessCount);
  if (!brightness) {
    return kRefused;
  }
  state_.ledBrightness = *brightness;
  return {};
}

}  // namespace rz7sim
