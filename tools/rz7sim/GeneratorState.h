#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace rz7sim {

constexpr int kMemoryCount = 12;
constexpr int kSweepCount = 2;
constexpr int kLevelCount = 4;       // output levels 00 to 03
constexpr int kBrightnessCount = 4;  // LED brightness 00 to 03

// The factory frequency memories, in hertz: one calling frequency per band from 160 m
// to 2 m, the same frequencies the program's memory buttons show before the generator
// has reported its own.
extern const std::array<std::uint64_t, kMemoryCount> kFactoryMemories;

struct SweepMemory {
  std::uint64_t startHz = 0;
  std::uint64_t endHz = 0;
  std::uint64_t stepHz = 0;
  int stepTimeMs = 0;
  bool repeat = false;
};

// Everything the generator remembers and reports. Values are kept as the commands
// gave them; the replies format them back into fixed-width fields.
struct GeneratorState {
  GeneratorState();

  std::uint64_t frequencyHz = 14250000;
  int outputLevel = 0;
  bool outputOn = false;
  std::array<std::uint64_t, kMemoryCount> memories = kFactoryMemories;
  std::array<SweepMemory, kSweepCount> sweeps;  // sweep 1 at index 0
  std::string calibrationFactor = "0";
  int powerOffMinutes = 30;
  int ledBrightness = 1;
};

}  // namespace rz7sim
