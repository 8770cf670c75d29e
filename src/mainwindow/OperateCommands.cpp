#include "mainwindow/OperateCommands.h"

#include "platform/NumberText.h"

#include <cmath>

namespace {

const QString kTwoDigits = QStringLiteral("00");
const QString kElevenDigits = QStringLiteral("00000000000");

QString twoDigits(qint64 value) {
  return platform::formatNumber(static_cast<double>(value), kTwoDigits);
}

}  // namespace

QString memoryRecallCommand(qint64 memory) {
  return QStringLiteral("C,") + twoDigits(memory) + QStringLiteral(";I;");
}

QString outputLevelCommand(qint64 level) {
  return QStringLiteral("L,") + twoDigits(level) + u';';
}

QString outputEnableCommand(bool on) {
  return on ? QStringLiteral("O,01;") : QStringLiteral("O,00;");
}

QString sweepStartCommand(int sweep) {
  return QStringLiteral("S,") + twoDigits(sweep) + u';';
}

std::optional<FrequencyFault> frequencyFault(double mhz) {
  if (std::isnan(mhz)) {
    return FrequencyFault::kNotANumber;
  }
  // Judged before rounding, so that no value out of range reaches llround.
  const double hertz = mhz * 1'000'000.0;
  if (!(hertz > -0.5)) {
    return FrequencyFault::kBelowZero;
  }
  if (!(hertz < static_cast<double>(kLargestFrequencyHertz) + 0.5)) {
    return FrequencyFault::kAboveLargest;
  }
  return std::nullopt;
}

std::optional<QString> frequencyCommand(const QString& shownMHz) {
  const std::optional<double> mhz = platform::numberWord(shownMHz);
  if (!mhz || frequencyFault(*mhz)) {
    return std::nullopt;
  }
  const auto wholeHertz = static_cast<double>(std::llround(*mhz * 1'000'000.0));
  return QStringLiteral("F,") + platform::formatNumber(wholeHertz, kElevenDigits) +
         QStringLiteral(";I;");
}
