/*
 * Decides whether each of the generator's two sweep memories is written, and builds its "Q"
 * command. A memory first passes isKnown: read in this opening, or every value entered. It then
 * passes validSweep, which converts the fields with the settings helpers and checks their ranges;
 * writableSweep joins the two tests. countsAsChanged compares the result with the Globals copy
 * returned by heldSweep. unwrittenChange picks the reason shown when an entry cannot be written.
 */
#include "editors/SweepMemoryValues.h"

#include "core/Globals.h"
#include "editors/SettingsValues.h"

#include <algorithm>

namespace sweep_memories {
namespace {

constexpr int kHertzDigits = 11;
constexpr int kStepTimeDigits = 5;
constexpr int kFlagDigits = 2;
constexpr qint64 kLongestStepTimeMs = 65535;
// The repeat flag is two digits: "01" repeats and "00" runs once.
const QString kRepeat = QStringLiteral("01");
const QString kOnce = QStringLiteral("00");

bool repeatDiffers(bool repeat, const QString& held) {
  // A held flag that is neither "01" nor "00" never counts as differing; only the opposite flag
  // does.
  return (repeat && held == kOnce) || (!repeat && held == kRepeat);
}

bool everyValueEntered(const SweepInput& input) {
  // Every entry must be true, so a memory the user filled only in part stays unknown unless it was
  // read.
  return std::all_of(input.entered.begin(), input.entered.end(), [](bool e) { return e; });
}

bool anyValueEntered(const SweepInput& input) {
  return std::any_of(input.entered.begin(), input.entered.end(), [](bool e) { return e; });
}

// Whether the generator may be given what the fields show: their values were read from
// it in this opening, or the user entered each of them.
bool isKnown(const SweepInput& input) {
  return input.read || everyValueEntered(input);
}

// The memory in the generator's form when every field is valid.
std::optional<SweepTexts> validSweep(const SweepInput& input) {
  const std::optional<QString> start = settings::hertzText(input.startMHz);
  const std::optional<QString> end = settings::hertzText(input.endMHz);
  const std::optional<QString> step = settings::hertzText(input.stepMHz);
  const std::optional<QString> stepTime =
      settings::fieldNumberText(input.stepTimeMs, kStepTimeDigits);
  // Start and end use the memory range, but the step has only an upper bound, so a step of 0
  // passes.
  if (!start || !end || !step || !stepTime || !settings::isStoredFrequency(*start) ||
      !settings::isStoredFrequency(*end) || !settings::isSweepStep(*step)) {
    return std::nullopt;
  }
  // fieldNumberText has already capped the step time at five digits (99999). This check narrows it
  // to 1 through 65535 ms, and an empty field, read as 0, fails here.
  const qint64 ms = stepTime->toLongLong();
  if (ms < 1 || ms > kLongestStepTimeMs) {
    return std::nullopt;
  }
  return SweepTexts{*start, *end, *step, *stepTime, input.repeat ? kRepeat : kOnce};
}

}  // namespace

SweepTexts heldSweep(int sweep) {
  return {Globals.m_SweepStart[sweep], Globals.m_SweepEnd[sweep], Globals.m_SweepStep[sweep],
          Globals.m_SweepStepTime[sweep], Globals.m_SweepRepeat[sweep]};
}

bool isFullReply(const SweepTexts& held) {
  using settings::isDigitsOfWidth;
  // Widths are 11, 11, 11, 5 and 2 digits. Any held text shorter, longer or not all digits marks
  // the reply as not in full form.
  return isDigitsOfWidth(held.start, kHertzDigits) && isDigitsOfWidth(held.end, kHertzDigits) &&
         isDigitsOfWidth(held.step, kHertzDigits) &&
         isDigitsOfWidth(held.stepTime, kStepTimeDigits) &&
         isDigitsOfWidth(held.repeat, kFlagDigits);
}

std::optional<SweepTexts> writableSweep(const SweepInput& input) {
  if (!isKnown(input)) {
    return std::nullopt;
  }
  return validSweep(input);
}

bool countsAsChanged(const SweepInput& input, const SweepTexts& held) {
  const std::optional<SweepTexts> texts = writableSweep(input);
  if (!texts) {
    return false;
  }
  // A writable memory that was not read can only have had every value entered, so it counts as
  // changed. A read memory counts only when a text differs, e.g. a held step time of "00100"
  // against a typed 250.
  return !input.read || texts->start != held.start || texts->end != held.end ||
         texts->step != held.step || texts->stepTime != held.stepTime ||
         repeatDiffers(input.repeat, held.repeat);
}

Unwritten unwrittenChange(const SweepInput& input) {
  if (!anyValueEntered(input) || writableSweep(input)) {
    return Unwritten::kNone;
  }
  // Something was entered but cannot be written. A known memory must hold an invalid value; an
  // unknown one still has values neither read nor entered, hence the advice to type every field.
  return isKnown(input) ? Unwritten::kInvalidValue : Unwritten::kNotRead;
}

QString unwrittenText(Unwritten why) {
  switch (why) {
    case Unwritten::kNotRead:
      return QStringLiteral(
          "Not written: not read from the generator. Type every field and click \"Repeat\".");
    case Unwritten::kInvalidValue:
      return QStringLiteral("Not written: a value is out of range or not a number.");
    case Unwritten::kNone:
      break;
  }
  return {};
}

QByteArray writeCommand(int sweep, const SweepTexts& texts) {
  // The five texts fill %2 to %6 in order. Sweep 1 gives, for example,
  // "Q,01,00014000000,00014350000,00000010000,00100,01;".
  return QStringLiteral("Q,%1,%2,%3,%4,%5,%6;")
      .arg(sweep, 2, 10, QChar(u'0'))
      .arg(texts.start, texts.end, texts.step, texts.stepTime, texts.repeat)
      .toLatin1();
}

}  // namespace sweep_memories
