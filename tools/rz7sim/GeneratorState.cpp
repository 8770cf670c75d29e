#include "GeneratorState.h"

namespace rz7sim {

const std::array<std::uint64_t, kMemoryCount> kFactoryMemories = {
    1820000,  3520000,  5330500,  7020000,  10120000, 14020000,
    18120000, 21020000, 24900000, 28020000, 50120000, 144220000};

GeneratorState::GeneratorState() {
  // Sweep 1 runs once across the 20 m band, sweep 2 repeats across 40 m.
  sweeps[0] = SweepMemory{14000000, 14350000, 1000, 100, false};
  sweeps[1] = SweepMemory{7000000, 7300000, 1000, 50, true};
}

}  // namespace rz7sim
