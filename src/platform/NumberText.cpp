#include "platform/NumberText.h"

#include <QList>

#include <cctype>
#include <string>

namespace platform {
namespace {

struct Placeholder {
  bool isDigit = false;  // otherwise a literal character
  bool mandatory = false;
  QChar literal;
};

struct ParsedPattern {
  QList<Placeholder> integerPart;
  int decimals = 0;          // digits after the point that are always shown
  int optionalDecimals = 0;  // "#" digits after the point
  bool hasPoint = false;
};

ParsedPattern parsePattern(const QString& pattern) {
  ParsedPattern parsed;
  bool afterPoint = false;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern.at(i);
    if (c == u'\\' && i + 1 < pattern.size()) {
      if (!afterPoint) {
        parsed.integerPart.append({false, false, pattern.at(++i)});
      } else {
        ++i;  // literals among the decimals are not used by this program
      }
      continue;
    }
    if (c == u'.' && !afterPoint) {
      afterPoint = true;
      parsed.hasPoint = true;
      continue;
    }
    if (c == u'0' || c == u'#') {
      if (afterPoint) {
        (c == u'0' ? parsed.decimals : parsed.optionalDecimals)++;
      } else {
        parsed.integerPart.append({true, c == u'0', {}});
      }
    }
  }
  return parsed;
}

// Rounds half away from zero at the given number of decimals (the exact binary value
// decides, so 2.5 gives 3 and 0.125 at two decimals gives 0.13) and gives the digits
// before and after the point, without sign.
void splitRounded(double magnitude, int decimals, QString& whole, QString& fraction) {
  const QString fixed = QString::number(magnitude, 'f', decimals);
  const qsizetype point = fixed.indexOf(u'.');
  whole = point < 0 ? fixed : fixed.left(point);
  fraction = point < 0 ? QString() : fixed.mid(point + 1);
}

}  // namespace

QString formatNumber(double value, const QString& pattern) {
  const ParsedPattern parsed = parsePattern(pattern);
  const int shownDecimals = parsed.decimals + parsed.optionalDecimals;
  QString whole;
  QString fraction;
  splitRounded(std::abs(value), shownDecimals, whole, fraction);
  while (fraction.size() > parsed.decimals && fraction.endsWith(u'0')) {
    fraction.chop(1);
  }

  int mandatoryDigits = 0;
  for (const Placeholder& p : parsed.integerPart) {
    mandatoryDigits += (p.isDigit && p.mandatory) ? 1 : 0;
  }
  if (whole == u"0" && mandatoryDigits > 0) {
    whole.clear();  // the pattern's own zeros stand for it
  }
  while (whole.size() < mandatoryDigits) {
    whole.prepend(u'0');
  }
  if (whole.isEmpty()) {
    whole = QStringLiteral("0");
  }

  // Fill the placeholders from the right; literals stay where the pattern puts them,
  // digits beyond the pattern's width go in front.
  QString integerText;
  qsizetype next = whole.size();
  for (qsizetype i = parsed.integerPart.size() - 1; i >= 0; --i) {
    const Placeholder& p = parsed.integerPart.at(i);
    if (!p.isDigit) {
      if (next > 0) {
        integerText.prepend(p.literal);
      }
      continue;
    }
    if (next > 0) {
      integerText.prepend(whole.at(--next));
    }
  }
  integerText.prepend(whole.left(next));

  QString result = integerText;
  if (!fraction.isEmpty()) {
    result += u'.' + fraction;
  }
  const bool isZero = result.count(u'0') + result.count(u'.') == result.size();
  if (value < 0 && !isZero) {
    result.prepend(u'-');
  }
  return result;
}

double textToNumber(const QString& text) {
  return leadingNumber(text).value_or(0.0);
}

namespace {

struct ScannedNumber {
  double value = 0.0;
  std::size_t end = 0;  // index of the first byte after the number
};

// Reads the number at the start of the text (after blanks), as leadingNumber describes.
std::optional<ScannedNumber> scanLeadingNumber(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) {
    ++i;
  }
  const std::size_t start = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    ++i;
  }
  std::size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
    ++i;
    ++digits;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
      ++i;
      ++digits;
    }
  }
  if (digits == 0) {
    return std::nullopt;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
      ++j;
    }
    if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
      i = j;
      while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        ++i;
      }
    }
  }
  // QByteArray::toDouble reads in the C locale whatever the process locale is.
  bool ok = false;
  const double value = QByteArray::fromStdString(s.substr(start, i - start)).toDouble(&ok);
  if (!ok) {
    return std::nullopt;
  }
  return ScannedNumber{value, i};
}

}  // namespace

std::optional<double> leadingNumber(const QString& text) {
  const std::optional<ScannedNumber> number = scanLeadingNumber(text.toStdString());
  if (!number) {
    return std::nullopt;
  }
  return number->value;
}

std::optional<double> numberWord(const QString& text) {
  const std::string s = text.toStdString();
  const std::optional<ScannedNumber> number = scanLeadingNumber(s);
  if (!number) {
    return std::nullopt;
  }
  if (number->end < s.size() && !std::isspace(static_cast<unsigned char>(s[number->end]))) {
    return std::nullopt;
  }
  return number->value;
}

std::optional<double> wholeNumber(const QString& text) {
  const std::string s = text.toStdString();
  const std::optional<ScannedNumber> number = scanLeadingNumber(s);
  if (!number) {
    return std::nullopt;
  }
  for (std::size_t i = number->end; i < s.size(); ++i) {
    if (s[i] != ' ' && s[i] != '\t') {
      return std::nullopt;
    }
  }
  return number->value;
}

}  // namespace platform
