#pragma once

#include "mainwindow/UnsentFrequency.h"

#include <QString>

#include <variant>

// The frequency field holds a frequency only when it holds one number: blanks around it
// are allowed, and so is the unit "MHz" (in any case) after a blank, since the field is in
// MHz. Anything else is no frequency, however it begins: "1 296.5" and "14 250", as digit
// grouping writes 1296.5 and 14250, are not read as 1 and 14, "3.5 kHz" is not read as
// 3.5 MHz, and "3.5MHz", "14,25" and "0x10" are no numbers.
//
// Every reader of the field goes through here, so the frequency that goes out and the
// reason given when none does come from one reading of the text.

// The number the field holds, in MHz, as typed: without the blanks around it or its unit.
struct FieldNumber {
  double mhz = 0.0;
  QString typed;
};

// The field's number, or why it holds none: kEmpty or kNotANumber, named as typed. The
// number may be one the frequency command cannot carry; the arrows step from it all the
// same ("-1" stepped up by 2 is 1).
std::variant<FieldNumber, UnsentFrequency> readFieldNumber(const QString& fieldText);

// A frequency the field holds that the frequency command carries.
struct FrequencyToSend {
  // "F," + whole hertz in eleven digits + ";I;": 7.020001 MHz gives "F,00007020001;I;".
  QString command;
  // The number as typed, which names the frequency where it was not sent for a reason
  // outside the field (no serial port open).
  QString frequency;
};

// What the field sends: the command that sets its frequency, rounded to whole hertz, or
// the frequency as typed and why it is not sent (empty, not a number, below 0 MHz, or more
// than eleven digits of hertz).
using FrequencyFieldReading = std::variant<FrequencyToSend, UnsentFrequency>;
FrequencyFieldReading readFrequencyField(const QString& fieldText);

// The same for a number the field holds, as readFieldNumber gave it: the arrows name a
// step that leaves a refused frequency as it was as the field does.
FrequencyFieldReading judgedFieldNumber(const FieldNumber& number);
