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

// The frequency command carries whole hertz in exactly eleven digits. This is the
// command's limit, not the generator's range: the generator answers a frequency it does
// not set with its status record, which shows what it really set.
constexpr qint64 kLargestCommandHertz = 99'999'999'999;

// Why the frequency command cannot carry a frequency.
enum class FrequencyFault {
  kEmpty,          // the field holds nothing
  kNotANumber,     // it holds no one number
  kBelowZero,      // below 0 Hz once rounded to whole hertz
  kTooManyDigits,  // needs more than eleven digits of hertz
};

// Nothing when the frequency command carries `mhz`, rounded to whole hertz; otherwise
// why not. A value that is no number (NaN) is kNotANumber, an infinite one below or
// above.
std::optional<FrequencyFault> frequencyFault(double mhz);

// The command that sets the frequency to whole hertz from 0 to kLargestCommandHertz and
// then asks for the status: "F," + the hertz in eleven digits + ";I;".
QString frequencyCommand(qint64 hertz);

// What each command is for, as the activity log names one that was not sent.
// "Recall of memory 21.020000 MHz", for the memory button with that caption.
QString memoryRecallPurpose(const QString& caption);
// "Frequency 7.101000 MHz", for the frequency as the field holds it.
QString frequencyPurpose(const QString& frequency);
// "Output level -107 dBm", for level 3.
QString outputLevelPurpose(qint64 level);
// "Output on" or "Output off".
QString outputEnablePurpose(bool on);
// "Start of sweep 1".
QString sweepStartPurpose(int sweep);
inline const QString kInfoPurpose = QStringLiteral("Information request");
