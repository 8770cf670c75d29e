/*
 * Turns field texts and generator replies into the checked digit strings that the settings
 * commands carry. A field goes through fieldNumber, which takes its whole text as one number and
 * an empty field as 0. It then goes through wholeNumberText, which rounds, zero-pads and refuses
 * signed or too-wide results. hertzText scales MHz to hertz on the way. Replies are judged by
 * isFullWidthReply and showsAsReceived, both built on withoutSurroundingBlanks.
 */
#include "editors/SettingsValues.h"

#include "platform/NumberText.h"
#include "platform/OneLineText.h"

#include <algorithm>
#include <cmath>

namespace settings {
namespace {

constexpr qint64 kLowestFrequencyHz = 1'500'000;      // excluded
constexpr qint64 kHighestFrequencyHz = 1'400'000'000;  // excluded
constexpr int kHertzDigits = 11;
constexpr double kHertzPerMHz = 1'000'000.0;

}  // namespace

std::optional<QString> wholeNumberText(double value, int digits) {
  if (!std::isfinite(value)) {
    return std::nullopt;
  }
  // The pattern is `digits` zeros; for 11 digits, 14250000.0 gives "00014250000".
  const QString text = platform::formatNumber(value, QString(digits, u'0'));
  // A negative value keeps its sign; a value too wide for the pattern keeps its extra
  // digits: both show here, and neither may reach the generator.
  if (!isDigitsOfWidth(text, digits)) {
    return std::nullopt;
  }
  return text;
}

std::optional<double> fieldNumber(const QString& field) {
  if (withoutSurroundingBlanks(field).isEmpty()) {
    // Reading empty as 0 leaves the callers' range checks to refuse it: 0 hertz fails
    // isStoredFrequency, and a 0 ms step time fails the sweep's 1 ms minimum.
    return 0.0;
  }
  return platform::wholeNumber(field);
}

std::optional<QString> fieldNumberText(const QString& field, int digits) {
  const std::optional<double> number = fieldNumber(field);
  if (!number) {
    return std::nullopt;
  }
  return wholeNumberText(*number, digits);
}

std::optional<QString> hertzText(const QString& mhzField) {
  const std::optional<double> mhz = fieldNumber(mhzField);
  if (!mhz) {
    return std::nullopt;
  }
  // Scaling comes before the width check, so the width is judged on hertz: 1400000 MHz makes
  // 1.4e12 hertz, 13 digits, and gives nothing.
  return wholeNumberText(*mhz * kHertzPerMHz, kHertzDigits);
}

bool isStoredFrequency(const QString& hertz) {
  // A text that is not a number converts to 0, which the lower bound refuses. "00001500000" equals
  // the bound and is refused; "00001500001" passes.
  const qint64 value = hertz.toLongLong();
  return value > kLowestFrequencyHz && value < kHighestFrequencyHz;
}

bool isSweepStep(const QString& hertz) {
  // There is only an upper bound. The hertzText output this is given has already been refused if
  // negative.
  return hertz.toLongLong() < kHighestFrequencyHz;
}

QString withoutSurroundingBlanks(const QString& text) {
  using platform::isBlank;
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && isBlank(text.at(first))) {
    ++first;
  }
  // Requiring last > first keeps the two scans from crossing, so an all-blank text gives an empty
  // string.
  while (last > first && isBlank(text.at(last - 1))) {
    --last;
  }
  return text.mid(first, last - first);
}

bool isDigitsOfWidth(const QString& text, int digits) {
  // The size test alone would pass "-0001" for 5 digits, so every character must also be an ASCII
  // digit.
  return text.size() == digits &&
         std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool isFullWidthReply(const QString& received, int digits) {
  return isDigitsOfWidth(withoutSurroundingBlanks(received), digits);
}

bool showsAsReceived(const QString& received) {
  // Both sides are trimmed before comparing, so blanks that keptOnOneLine changes only at the ends
  // do not count as a difference.
  return withoutSurroundingBlanks(platform::keptOnOneLine(received)) ==
         withoutSurroundingBlanks(received);
}

}  // namespace settings
