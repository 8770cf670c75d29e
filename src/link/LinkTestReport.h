#pragma once

#include <QString>

// What the Port tab's "Test Communications" tells the user about the generator it
// sensed: a notice, and a line for the activity log (either may be empty).
struct LinkTestReport {
  QString notice;
  QString logLine;
};

// By the link state ("BootLoader", "Main" or anything else, letter case ignored), the
// revision as shown, the port's name as the port menu shows it and the speed in bit/s.
LinkTestReport linkTestReport(const QString& status, const QString& revision,
                              const QString& portName, double bitsPerSecond);

// A speed as the messages give it: the whole number, no leading zeros ("9600").
QString speedText(double bitsPerSecond);

// How the link test and the revision check tell of a generator in its main firmware:
// "RZ7 Revision 01.05. " + lineBreak + port + " RS232 speed is 9600 bps", without a
// final full stop; the notice breaks its line where the log line does not.
QString mainFirmwareText(const QString& revision, const QString& lineBreak,
                         const QString& portName, double bitsPerSecond);
