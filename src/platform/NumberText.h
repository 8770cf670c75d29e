#pragma once

#include <QString>

#include <optional>

namespace platform {

// Formats a number by a picture pattern, always in the C locale.
//   "0"  a digit that is always shown (leading zeros pad the number)
//   "#"  a digit shown only when the number has it; zero still shows as "0"
//   "."  the decimal point; the count of "0" and "#" after it gives the decimals
//   "\c" the character c taken literally, wherever it stands among the digits
// Any other character is ignored: "XXXX0.000000" gives six decimals and at least one
// digit before the point. Values are rounded half away from zero to the last digit the
// pattern shows; digits beyond the pattern's width are never cut off.
QString formatNumber(double value, const QString& pattern);

// A blank, as typed numbers may have around them: a space or a tab.
bool isBlank(QChar c);

// The number a text begins with, and where it ends: after blanks, an optional sign,
// digits with an optional decimal point (at least one digit) and an optional exponent;
// `end` is the index of the first character after it. Nothing when the text does not
// begin with a number. Every reading of a typed number below, and the frequency field's,
// is this one, and they differ only in what may follow the number.
struct NumberAtStart {
  double value = 0.0;
  qsizetype end = 0;
};
std::optional<NumberAtStart> numberAtStart(const QString& text);

// The leading number of a text, read as the generator's tools read typed numbers:
// whatever follows it is ignored ("12.7x" is 12.7); a text without a leading number is 0.
double textToNumber(const QString& text);

// The same leading number, or nothing when the text does not begin with one, for the
// callers that must tell "no number" from 0.
std::optional<double> leadingNumber(const QString& text);

// The number that the whole text is: the leading number, followed by nothing but
// blanks. A field holds that number or none. Nothing for "14,25", "3.5MHz", "1e3x",
// "1 2" or "3.5 MHz", and nothing for a text without any number; "1e3" is 1000.
std::optional<double> wholeNumber(const QString& text);

}  // namespace platform
