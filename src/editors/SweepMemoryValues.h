#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The sweep-memory editor's commands and its test of a changed sweep memory.
namespace sweep_memories {

// Asks for sweep memories 1 and 2 in one write; each comes back as a "Q" record.
inline constexpr char kReadCommand[] = "Q,01;Q,02;";

// One sweep memory as its fields show it: MHz, milliseconds and the "Repeat" box.
struct SweepInput {
  QString startMHz;
  QString endMHz;
  QString stepMHz;
  QString stepTimeMs;
  bool repeat = false;
};

// One sweep memory in the generator's text form: 11 hertz digits for the frequencies,
// 5 millisecond digits for the step time, "01" (repeat) or "00" (once).
struct SweepTexts {
  QString start;
  QString end;
  QString step;
  QString stepTime;
  QString repeat;
};

// The generator's copy of sweep memory n (1 or 2) as last received.
SweepTexts heldSweep(int sweep);

// The memory in the generator's form when every field is valid: start and end above
// 1.5 MHz and below 1400 MHz, the step not negative and below 1400 MHz, the step time
// from 1 to 65535 ms once rounded. Nothing when any field is not.
std::optional<SweepTexts> writableSweep(const SweepInput& input);

// Whether the memory is valid as a whole and some field differs from the copy. The
// "Repeat" box differs only from a held flag of "00" or "01".
bool countsAsChanged(const SweepInput& input, const SweepTexts& held);

// "Q," + the memory as two digits + its five fields + ";".
QByteArray writeCommand(int sweep, const SweepTexts& texts);

}  // namespace sweep_memories
