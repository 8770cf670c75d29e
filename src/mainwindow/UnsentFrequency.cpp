#include "mainwindow/UnsentFrequency.h"

#include "platform/NumberText.h"

namespace {

// The largest frequency the generator takes, in MHz as the field shows frequencies.
QString largestMHz() {
  return platform::formatNumber(static_cast<double>(kLargestFrequencyHertz) / 1'000'000.0,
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
    case FrequencyFault::kAboveLargest:
      return QStringLiteral("above %1 MHz").arg(largestMHz());
  }
  return {};
}

}  // namespace

std::optional<UnsentFrequency> unsentFieldFrequency(const QString& fieldText) {
  const QString typed = fieldText.trimmed();
  if (typed.isEmpty()) {
    return UnsentFrequency{{}, FrequencyFault::kEmpty, true};
  }
  const std::optional<double> mhz = platform::numberWord(fieldText);
  if (!mhz) {
    return UnsentFrequency{typed, FrequencyFault::kNotANumber, true};
  }
  if (const std::optional<FrequencyFault> fault = frequencyFault(*mhz)) {
    // The first word is the number, so the number ends where the word does.
    const qsizetype end = platform::numberAtStart(fieldText)->end;
    return UnsentFrequency{fieldText.left(end).trimmed(), *fault, true};
  }
  return std::nullopt;
}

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
    case FrequencyFault::kAboveLargest:
      return QStringLiteral(
                 "Frequency %1 MHz not sent: it is above %2 MHz, the highest frequency the "
                 "RZ7 takes.")
          .arg(unsent.frequency, largestMHz());
  }
  return {};
}

QString notSentLine(const UnsentFrequency& unsent) {
  if (unsent.inField) {
    return QStringLiteral("Not sent: ") + reason(unsent.fault);
  }
  // The frequency and the limit together would not fit the line beside the field; the
  // log line names the limit.
  if (unsent.fault == FrequencyFault::kAboveLargest) {
    return QStringLiteral("Not sent: %1 MHz is too high").arg(unsent.frequency);
  }
  return QStringLiteral("Not sent: %1 MHz is %2").arg(unsent.frequency, reason(unsent.fault));
}
