#include "editors/SettingsValues.h"

#include "platform/NumberText.h"

#include <cmath>

namespace settings {
namespace {

constexpr qint64 kLowestFrequencyHz = 1'500'000;      // excluded
constexpr qint64 kHighestFrequencyHz = 1'400'000'000;  // excluded
constexpr int kHertzDigits = 11;
constexpr double kHertzPerMHz = 1'000'000.0;

bool allDigits(const QString& text) {
  for (const QChar c : text) {
    if (c < u'0' || c > u'9') {
      return false;
    }
  }
  return !text.isEmpty();
}

}  // namespace

std::optional<QString> wholeNumberText(double value, int digits) {
  if (!std::isfinite(value)) {
    return std::nullopt;
  }
  const QString text = platform::formatNumber(value, QString(digits, u'0'));
  // A negative value keeps its sign; a value too wide for the pattern keeps its extra
  // digits: both show here, and neither may reach the generator.
  if (text.size() != digits || !allDigits(text)) {
    return std::nullopt;
  }
  return text;
}

std::optional<QString> fieldNumberText(const QString& field, int digits) {
  return wholeNumberText(platform::textToNumber(field), digits);
}

std::optional<QString> hertzText(const QString& mhzField) {
  return wholeNumberText(platform::textToNumber(mhzField) * kHertzPerMHz, kHertzDigits);
}

bool isStoredFrequency(const QString& hertz) {
  const qint64 value = hertz.toLongLong();
  return value > kLowestFrequencyHz && value < kHighestFrequencyHz;
}

bool isSweepStep(const QString& hertz) {
  return hertz.toLongLong() < kHighestFrequencyHz;
}

bool isCommandSafe(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 0x20 || c.unicode() > 0x7e || c == u';' || c == u',') {
      return false;
    }
  }
  return true;
}

}  // namespace settings
