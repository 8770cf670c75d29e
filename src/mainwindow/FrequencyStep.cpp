#include "mainwindow/FrequencyStep.h"

#include "mainwindow/FrequencyField.h"
#include "mainwindow/OperateCommands.h"
#include "platform/NumberText.h"

#include <QLocale>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>
#include <variant>

namespace {

// Below this many MHz a double holds every digit of the display form's six decimals;
// above it, the display form would show digits the sum never had.
constexpr double kFaithfulDisplayMHz = 1e9;

// The stepped frequency as a refusal names it: in the display form while that holds
// only the value's own digits, otherwise in the shortest form that reads back as it.
// The display form rounds to whole hertz, and a step of a fraction of a hertz can end
// where that rounding crosses the limit: 0 stepped down by 0.0000005 would be named
// "0.000000", and 99999.999999 stepped up by as much "99999.999999", frequencies the
// command carries. Such a frequency is named with the digits it has.
QString refusedFrequencyText(double mhz, FrequencyFault fault) {
  if (std::abs(mhz) < kFaithfulDisplayMHz) {
    const QString shown = platform::formatNumber(mhz, QStringLiteral("XXXX0.000000"));
    if (frequencyFault(platform::textToNumber(shown)) == fault) {
      return shown;
    }
    return QString::number(mhz, 'f', QLocale::FloatingPointShortest);
  }
  return QString::number(mhz, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

SteppedFrequency steppedFrequency(const QString& shownMHz, const QString& stepMHz,
                                  StepDirection direction) {
  std::variant<FieldNumber, UnsentFrequency> field = readFieldNumber(shownMHz);
  if (auto* unsent = std::get_if<UnsentFrequency>(&field)) {
    return std::move(*unsent);  // empty, or not one number
  }
  const FieldNumber& frequency = std::get<FieldNumber>(field);
  const double step = platform::textToNumber(stepMHz);
  const double hertz = direction == StepDirection::Up
                           ? frequency.mhz * 1'000'000.0 + step * 1'000'000.0
                           : frequency.mhz * 1'000'000.0 - step * 1'000'000.0;
  const double mhz = hertz / 1'000'000.0;
  const std::optional<FrequencyFault> fault = frequencyFault(mhz);
  if (!fault) {
    return platform::formatNumber(mhz, QStringLiteral("XXXX0.000000"));
  }
  // A step that leaves a refused frequency as it was, or one so large that its hertz
  // are no number or lose the digits typed, is the field's own refusal: it names what
  // the user typed.
  const bool unchanged = mhz == frequency.mhz || std::isnan(mhz) ||
                         std::abs(mhz) >= kFaithfulDisplayMHz;
  if (unchanged) {
    FrequencyFieldReading asTyped = judgedFieldNumber(frequency);
    auto* unsentField = std::get_if<UnsentFrequency>(&asTyped);
    if (unsentField != nullptr && (std::isnan(mhz) || unsentField->fault == *fault)) {
      return std::move(*unsentField);
    }
  }
  return UnsentFrequency{refusedFrequencyText(mhz, *fault), *fault, false};
}
