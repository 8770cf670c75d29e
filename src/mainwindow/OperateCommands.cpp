/*
 * Builds the generator command texts and the activity-log purposes for the Operate tab, with
 * numbers zero-padded through platform::formatNumber. frequencyFault screens a megahertz value
 * before frequencyCommand is given its rounded hertz.
 */
#include "mainwindow/OperateCommands.h"

#include "platform/NumberText.h"

#include <QStringList>

#include <cmath>

namespace {

const QString kTwoDigits = QStringLiteral("00");
const QString kElevenDigits = QStringLiteral("00000000000");

QString twoDigits(qint64 value) {
  return platform::formatNumber(static_cast<double>(value), kTwoDigits);
}

// The output levels as the labels beside their buttons read, by level number.
const QStringList kOutputLevelNames = {QStringLiteral("0 dBm"), QStringLiteral("-33 dBm"),
                                       QStringLiteral("-73 dBm"), QStringLiteral("-107 dBm")};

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
  // The negated test also refuses negative infinity. -0.0000004 MHz is -0.4 Hz, which rounds to 0
  // and passes, while -0.0000005 MHz is exactly -0.5 Hz and is refused.
  if (!(hertz > -0.5)) {
    return FrequencyFault::kBelowZero;
  }
  // The bound sits half a hertz above the limit, so 99999.9999994 MHz (99,999,999,999.4 Hz) rounds
  // into eleven digits and passes; positive infinity fails here.
  if (!(hertz < static_cast<double>(kLargestCommandHertz) + 0.5)) {
    return FrequencyFault::kTooManyDigits;
  }
  return std::nullopt;
}

QString frequencyCommand(qint64 hertz) {
  return QStringLiteral("F,") + platform::formatNumber(static_cast<double>(hertz), kElevenDigits) +
         QStringLiteral(";I;");
}

QString memoryRecallPurpose(const QString& caption) {
  return QStringLiteral("Recall of memory %1 MHz").arg(caption);
}

QString frequencyPurpose(const QString& frequency) {
  return QStringLiteral("Frequency %1 MHz").arg(frequency);
}

QString outputLevelPurpose(qint64 level) {
  // QStringList::value gives an empty string for a level outside 0 to 3, so the line then ends
  // right after "Output level ".
  return QStringLiteral("Output level ") + kOutputLevelNames.value(level);
}

QString outputEnablePurpose(bool on) {
  return on ? QStringLiteral("Output on") : QStringLiteral("Output off");
}

QString sweepStartPurpose(int sweep) {
  return QStringLiteral("Start of sweep %1").arg(sweep);
}
