#pragma once

#include "mainwindow/OperateCommands.h"

#include <QString>

// A frequency the Operate tab does not send, because the field holds no one number or
// because the frequency command cannot carry it (whole hertz in eleven digits, from 0 to
// 99999.999999 MHz), named as the user knows it: the field's text as typed, or the
// frequency an arrow step would have shown. A refused frequency is never written into the
// field in the display form, which would show digits nobody typed as if they were set.
struct UnsentFrequency {
  // The frequency in MHz without its unit; a text that is no number as typed.
  QString frequency;
  FrequencyFault fault = FrequencyFault::kNotANumber;
  // The field shows this frequency, so its line beside the field need not repeat it.
  bool inField = true;
};

// The activity-log line for a frequency not sent, saying which and why:
// "Frequency -1 MHz not sent: it is below 0 MHz."
QString notSentLogLine(const UnsentFrequency& unsent);

// The same in short, for the dark-red line beside the frequency field:
// "Not sent: below 0 MHz", or with the frequency when the field does not show it,
// "Not sent: -0.000500 MHz is below 0 MHz", "Not sent: 100000.000000 MHz has too many
// digits".
QString notSentLine(const UnsentFrequency& unsent);

// The line beside the field for a frequency not sent because no serial port is open.
QString noPortOpenNotSentLine();
// The same for one the open port refused; the log line says why.
QString portRefusedNotSentLine();
// The same for one held while the program talked to the generator on its own, when the
// port closed before it could go out.
QString portClosedNotSentLine();
