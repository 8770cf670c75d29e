#include "platform/NumberText.h"

#include <QByteArray>
#include <QList>

#include <cmath>
#include <cstdlib>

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

bool isBlank(QChar c) {
  return c == u' ' || c == u'\t';
}

namespace {

bool isDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

qsizetype skipDigits(const QString& text, qsizetype i) {
  while (i < text.size() && isDigit(text.at(i))) {
    ++i;
  }
  return i;
}

bool onlyBlanksFrom(const QString& text, qsizetype i) {
  for (; i < text.size(); ++i) {
    if (!isBlank(text.at(i))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<NumberAtStart> numberAtStart(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && isBlank(text.at(i))) {
    ++i;
  }
  const qsizetype start = i;
  if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
    ++i;
  }
  const qsizetype integerEnd = skipDigits(text, i);
  qsizetype digits = integerEnd - i;
  i = integerEnd;
  if (i < text.size() && text.at(i) == u'.') {
    const qsizetype fractionEnd = skipDigits(text, i + 1);
    digits += fractionEnd - (i + 1);
    i = fractionEnd;
  }
  if (digits == 0) {
    return std::nullopt;
  }
  if (i < text.size() && (text.at(i) == u'e' || text.at(i) == u'E')) {
    qsizetype j = i + 1;
    if (j < text.size() && (text.at(j) == u'+' || text.at(j) == u'-')) {
      ++j;
    }
    if (j < text.size() && isDigit(text.at(j))) {
      i = skipDigits(text, j);
    }
  }
  // QByteArray::toDouble reads in the C locale whatever the process locale is; a value
  // beyond a double's range is no number.
  bool ok = false;
  const double value = text.mid(start, i - start).toLatin1().toDouble(&ok);
  if (!ok) {
    return std::nullopt;
  }
  return NumberAtStart{value, i};
}

double textToNumber(const QString& text) {
  return leadingNumber(text).value_or(0.0);
}

std::optional<double> leadingNumber(const QString& text) {
  const std::optional<NumberAtStart> number = numberAtStart(text);
  if (!number) {
    return std::nullopt;
  }
  return number->value;
}

std::optional<double> wholeNumber(const QString& text) {
  const std::optional<NumberAtStart> number = numberAtStart(text);
  if (!number || !onlyBlanksFrom(text, number->end)) {
    return std::nullopt;
  }
  return number->value;
}

}  // namespace platform
