#pragma once

#include "editors/Unwritten.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

// The sweep-memory editor's commands and its test of a changed sweep memory.
namespace sweep_memories {

// Asks for sweep memories 1 and 2 in one write; each comes back as a "Q" record.
inline constexpr char kReadCommand[] = "Q,01;Q,02;";

// The five values of a sweep memory, in the order of its fields.
enum SweepValue { kStart, kEnd, kStep, kStepTime, kRepeat, kSweepValueCount };

// One sweep memory as its fields show it: MHz, milliseconds and the "Repeat" box, and
// where its values came from since the window opened.
struct SweepInput {
  QString startMHz;
  QString endMHz;
  QString stepMHz;
  QString stepTimeMs;
  bool repeat = false;
  // The generator's reply for the memory was shown in this opening, in its full form;
  // one reply fills all five values.
  bool read = false;
  // The values the user entered (typed, pasted, the box clicked) that the generator has
  // not yet answered, by SweepValue.
  std::array<bool, kSweepValueCount> entered{};
};

// Why a sweep the user changed is not written: kNotRead when it was not read in this
// opening and some value was not entered either, kInvalidValue when a field holds no
// value the generator can take.
using ::Unwritten;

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

// Whether a received copy is the generator's full reply: three 11-digit frequencies, a
// 5-digit step time and a 2-digit flag, each all digits where the reply is read. A reply
// cut short, garbled or shifted by a missing or extra character still fills the fields
// as far as it goes, but the memory is not read: writing it back would give the
// generator a step time or a flag it never reported.
bool isFullReply(const SweepTexts& held);

// The memory in the generator's form when it may be written: it was read in this
// opening or the user entered every one of its values, and every field is valid: start
// and end above 1.5 MHz and below 1400 MHz, the step not negative and below 1400 MHz,
// the step time from 1 to 65535 ms once rounded. Nothing otherwise.
std::optional<SweepTexts> writableSweep(const SweepInput& input);

// Whether the memory may be written and either some field differs from the copy or it
// was not read in this opening: the copy is then an older reading, not the generator's
// value. The "Repeat" box differs only from a held flag of "00" or "01".
bool countsAsChanged(const SweepInput& input, const SweepTexts& held);

// Why a memory the user entered a value into is not written; kNone when it is, or when
// the user entered nothing.
Unwritten unwrittenChange(const SweepInput& input);

// The line the window shows beside the memory's "Repeat" box; empty for kNone.
QString unwrittenText(Unwritten why);

// "Q," + the memory as two digits + its five fields + ";".
QByteArray writeCommand(int sweep, const SweepTexts& texts);

}  // namespace sweep_memories
