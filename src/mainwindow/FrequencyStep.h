#pragma once

#include <QString>

#include <optional>

enum class StepDirection { Up, Down };

// The text the frequency field shows after one press of an arrow: the shown frequency
// plus or minus the step, both in MHz as typed, in the display form with six decimals.
// The sum is taken in hertz and divided back to MHz. A step without a leading number
// counts as 0. Nothing when the field's first word is not a number ("abc", "", "nan",
// "0x10"): stepping from a made-up 0 would send the generator a frequency nobody chose.
std::optional<QString> steppedFrequencyText(const QString& shownMHz, const QString& stepMHz,
                                            StepDirection direction);
