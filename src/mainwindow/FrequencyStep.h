#pragma once

#include "mainwindow/UnsentFrequency.h"

#include <QString>

#include <variant>

enum class StepDirection { Up, Down };

// What one press of an arrow makes of the frequency field: the text it shows next, or
// the frequency that the step would give and the frequency command cannot carry, and
// then the field keeps what it shows.
using SteppedFrequency = std::variant<QString, UnsentFrequency>;

// The shown frequency plus or minus the step, both in MHz as typed, in the display form
// with six decimals. The sum is taken in hertz and divided back to MHz. A step without
// a leading number counts as 0. A field that holds no one number as the frequency field
// reads it ("abc", "", "nan", "0x10", "1 296.5") gives no step: stepping from a made-up 0,
// or from the first group of a grouped number, would send the generator a frequency
// nobody chose. A frequency below 0 or of more than eleven digits of hertz is
// refused; it is named as the field shows it when the step leaves it as it was (a step
// of 0 on "100000" names "100000", not "100000.000000"), otherwise as the step gives it.
SteppedFrequency steppedFrequency(const QString& shownMHz, const QString& stepMHz,
                                  StepDirection direction);
