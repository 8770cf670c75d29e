/*
 * Turns an UnsentFrequency into the texts the Operate tab shows: a full activity-log line, a short
 * line beside the field, and fixed lines for port failures. Both fault-driven texts switch on the
 * fault. The short line reuses reason's wording and adds the frequency only when the field does
 * not already show it.
 */
#include "mainwindow/UnsentFrequency.h"

#include "platform/NumberText.h"

namespace {

// The largest frequency the frequency command carries, in MHz as the field shows
// frequencies.
QString largestMHz() {
  // 99,999,999,999 Hz divided by a million is 99999.999999, shown with six decimals as the limit
  // the log line names.
  return platform::formatNumber(static_cast<double>(kLargestCommandHertz) / 1'000'000.0,
                                QStringLiteral("0.000000"));
}

// Why, in the words both lines share.
QString reason(FrequencyFault fault) {
  switch (fault) {
    case FrequencyFault::kEmpty:
      return QStringLiteral("the field is empty");
    case FrequencyFault::kNotANumber:
      return QStringLiteral("not a number");
    case FrequencyFault::kBelowZero:
      return QStringLiteral("below 0 MHz");
    case FrequencyFault::kTooManyDigits:
      return QStringLiteral("more than the command can carry");
  }
  // Reached only for a value outside the four enumerators; the short line then ends after "Not
  // sent: ".
  return {};
}

}  // namespace

QString notSentLogLine(const UnsentFrequency& unsent) {
  switch (unsent.fault) {
    case FrequencyFault::kEmpty:
      return QStringLiteral("No frequency sent: the frequency field is empty.");
    case FrequencyFault::kNotANumber:
      return QStringLiteral("Frequency \"%1\" not sent: it is not a number.")
          .arg(unsent.frequency);
    case FrequencyFault::kBelowZero:
      return QStringLiteral("Frequency %1 MHz not sent: it is below 0 MHz.")
          .arg(unsent.frequency);
    case FrequencyFault::kTooManyDigits:
      return QStringLiteral(
                 "Frequency %1 MHz not sent: it is more than the frequency command can carry "
                 "(eleven digits of hertz, at most %2 MHz).")
          .arg(unsent.frequency, largestMHz());
  }
  return {};
}

QString notSentLine(const UnsentFrequency& unsent) {
  if (unsent.inField) {
    return QStringLiteral("Not sent: ") + reason(unsent.fault);
  }
  // The frequency and the whole reason together would not fit the line beside the
  // field; the log line names the limit.
  if (unsent.fault == FrequencyFault::kTooManyDigits) {
    return QStringLiteral("Not sent: %1 MHz has too many digits").arg(unsent.frequency);
  }
  // A step down to -0.0005 MHz gives "Not sent: -0.000500 MHz is below 0 MHz".
  return QStringLiteral("Not sent: %1 MHz is %2").arg(unsent.frequency, reason(unsent.fault));
}

QString noPortOpenNotSentLine() {
  return QStringLiteral("Not sent: no serial port is open");
}

QString portRefusedNotSentLine() {
  return QStringLiteral("Not sent: the serial port refused it");
}

QString portClosedNotSentLine() {
  return QStringLiteral("Not sent: the serial port closed before it went out");
}
