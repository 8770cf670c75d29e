#pragma once

#include <QString>

#include <optional>

// The texts that the settings editors put into the generator's commands. Every one is
// checked here before it can reach the port: a field's number is written only when the
// field holds that number and nothing more, and then only when it is whole, not
// negative and fits its command's digits.
namespace settings {

// A number rounded to whole units (half away from zero) and zero-padded to exactly
// `digits` digits; nothing when it is negative, not finite or too wide.
std::optional<QString> wholeNumberText(double value, int digits);

// The number a field holds: its whole text, blanks around it aside, is one number, and
// an empty field reads as 0. Nothing when the text holds anything more ("14,25",
// "3.5MHz", "1e3x"): reading only its start would write another number than the one
// the user meant.
std::optional<double> fieldNumber(const QString& field);

// A field's number in the form of wholeNumberText; nothing when it holds no number.
std::optional<QString> fieldNumberText(const QString& field, int digits);

// A frequency field (MHz) as whole hertz in 11 digits: "14.25" gives "00014250000",
// "2.021060" gives "00002021060" (rounded, never cut); nothing when it holds no number.
std::optional<QString> hertzText(const QString& mhzField);

// A frequency that a memory or a sweep's start and end can hold: above 1.5 MHz and
// below 1400 MHz, both bounds excluded, judged on the whole hertz that would be written.
bool isStoredFrequency(const QString& hertz);
// A sweep step: below 1400 MHz; 0 is a valid step.
bool isSweepStep(const QString& hertz);

// The text without the blanks (spaces and tabs) around it.
QString withoutSurroundingBlanks(const QString& text);

// Whether `text` is exactly `digits` decimal digits and nothing else.
bool isDigitsOfWidth(const QString& text, int digits);

// Whether a value received from the generator is in its full form: exactly `digits`
// digits, blanks around them aside. The generator pads every number it reports to its
// field's width, so a reply of another form was cut short, lengthened or garbled on the
// line, and the number it makes ("003" for "0030", "0001812000" for "00018120000") is
// not the generator's value.
bool isFullWidthReply(const QString& received, int digits);

// Whether a value received from the generator is the value its field shows: the field
// holds only what it draws (platform::keptOnOneLine), and that changes nothing of the
// received text but blanks around it. A byte the field drops (a soft hyphen) or draws as
// a blank (a no-break space, a control character, a line end) makes the field show a
// value the generator did not send, and the editors take such a reply as not read: what
// the field shows is no reading of the generator's value, and must never be written
// back as one.
bool showsAsReceived(const QString& received);

}  // namespace settings
