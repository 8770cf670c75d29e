#include "mainwindow/FrequencyStep.h"

#include "platform/NumberText.h"

std::optional<QString> steppedFrequencyText(const QString& shownMHz, const QString& stepMHz,
                                            StepDirection direction) {
  const std::optional<double> frequency = platform::numberWord(shownMHz);
  if (!frequency) {
    return std::nullopt;
  }
  const double step = platform::textToNumber(stepMHz);
  const double hertz = direction == StepDirection::Up
                           ? *frequency * 1'000'000.0 + step * 1'000'000.0
                           : *frequency * 1'000'000.0 - step * 1'000'000.0;
  return platform::formatNumber(hertz / 1'000'000.0, QStringLiteral("XXXX0.000000"));
}
