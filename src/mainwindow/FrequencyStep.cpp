#include "mainwindow/FrequencyStep.h"

#include "mainwindow/OperateCommands.h"
#include "platform/NumberText.h"

#include <QLocale>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

// Below this many MHz a double holds every digit of the display form's six decimals;
// above it, the display form would show digits the sum never had.
constexpr double kFaithfulDisplayMHz = 1e9;

// The stepped frequency as a refusal names it: in the display form while that holds
// only the value's own digits, otherwise in the shortest form that reads back as it.
QString refusedFrequencyText(double mhz) {
  if (std::abs(mhz) < kFaithfulDisplayMHz) {
    return platform::formatNumber(mhz, QStringLiteral("XXXX0.000000"));
  }
  return QString::number(mhz, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

SteppedFrequency steppedFrequency(const QString& shownMHz, const QString& stepMHz,
                                  StepDirection direction) {
  const std::optional<UnsentFrequency> unsentField = unsentFieldFrequency(shownMHz);
  const std::optional<double> frequency = platform::numberWord(shownMHz);
  if (!frequency) {
    return *unsentField;  // empty, or not a number
  }
  const double step = platform::textToNumber(stepMHz);
  const double hertz = direction == StepDirection::Up
                           ? *frequency * 1'000'000.0 + step * 1'000'000.0
                           : *frequency * 1'000'000.0 - step * 1'000'000.0;
  const double mhz = hertz / 1'000'000.0;
  const std::optional<FrequencyFault> fault = frequencyFault(mhz);
  if (!fault) {
    return platform::formatNumber(mhz, QStringLiteral("XXXX0.000000"));
  }
  // A step that leaves a refused frequency as it was, or one so large that its hertz
  // are no number or lose the digits typed, is the field's own refusal: it names what
  // the user typed.
  const bool unchanged = mhz == *frequency || std::isnan(mhz) ||
                         std::abs(mhz) >= kFaithfulDisplayMHz;
  if (unsentField && unchanged && (std::isnan(mhz) || unsentField->fault == *fault)) {
    return *unsentField;
  }
  return UnsentFrequency{refusedFrequencyText(mhz), *fault, false};
}
