#pragma once

#include <QString>

#include <optional>

// The texts that the settings editors put into the generator's commands. Every one is
// checked here before it can reach the port: a number is written only when it is whole,
// not negative and fits its command's digits, and a free text only when it cannot end
// the command or start another one.
namespace settings {

// A number rounded to whole units (half away from zero) and zero-padded to exactly
// `digits` digits; nothing when it is negative, not finite or too wide.
std::optional<QString> wholeNumberText(double value, int digits);

// The leading number of a field's text in the same form; a text without a number is 0.
std::optional<QString> fieldNumberText(const QString& field, int digits);

// A frequency field (MHz) as whole hertz in 11 digits: "14.25" gives "00014250000",
// "2.021060" gives "00002021060" (rounded, never cut).
std::optional<QString> hertzText(const QString& mhzField);

// A frequency that a memory or a sweep's start and end can hold: above 1.5 MHz and
// below 1400 MHz, both bounds excluded, judged on the whole hertz that would be written.
bool isStoredFrequency(const QString& hertz);
// A sweep step: below 1400 MHz; 0 is a valid step.
bool isSweepStep(const QString& hertz);

// A text that may stand in a command field as it is: printable ASCII only, and neither
// ";" (which ends a command) nor "," (which ends a field).
bool isCommandSafe(const QString& text);

}  // namespace settings
