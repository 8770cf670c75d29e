#pragma once

#include <QString>

enum class StepDirection { Up, Down };

// The text the frequency field shows after one press of an arrow: the shown frequency
// plus or minus the step, both in MHz as typed (a text without a leading number counts
// as 0), in the display form with six decimals. The sum is taken in hertz and divided
// back to MHz.
QString steppedFrequencyText(const QString& shownMHz, const QString& stepMHz,
                             StepDirection direction);
