#pragma once

#include <QString>

#include <optional>

// The commands that the Operate tab writes to the generator, as texts.

// Recall of frequency memory 0 to 11, then the status request: "C,07;I;".
QString memoryRecallCommand(qint64 memory);
// Output level 0 (0 dBm) to 3 (-107 dBm): "L,03;".
QString outputLevelCommand(qint64 level);
// RF output on or off: "O,01;" or "O,00;".
QString outputEnableCommand(bool on);
// Start of sweep memory 1 or 2: "S,01;".
QString sweepStartCommand(int sweep);
// The information request.
inline const QString kInfoCommand = QStringLiteral("i;");

// The generator takes a frequency as whole hertz in exactly eleven digits.
constexpr qint64 kLargestFrequencyHertz = 99'999'999'999;

// Why the generator cannot be sent a frequency.
enum class FrequencyFault {
  kEmpty,         // the field holds nothing
  kNotANumber,    // its first word is no number
  kBelowZero,     // below 0 Hz once rounded to whole hertz
  kAboveLargest,  // needs more than eleven digits of hertz
};

// Nothing when the generator takes `mhz`, rounded to whole hertz; otherwise why not.
// A value that is no number (NaN) is kNotANumber, an infinite one below or above.
std::optional<FrequencyFault> frequencyFault(double mhz);

// The command that sets the frequency shown in MHz (as the frequency field holds it)
// and then asks for the status: "F," + whole hertz in eleven digits + ";I;". The hertz
// are rounded, so 7.020001 MHz gives "F,00007020001;I;". Nothing when the text's first
// word is not a number ("abc", "0x10", "3.5MHz"; "3.5 MHz" is 3.5), or when the
// frequency is below 0 or needs more than eleven digits: the generator cannot take
// such a command.
std::optional<QString> frequencyCommand(const QString& shownMHz);
