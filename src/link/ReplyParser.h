#pragma once

#include <QByteArray>
#include <QString>

// One sweep memory as the sweep editor shows it.
struct SweepFields {
  QString startMHz;
  QString endMHz;
  QString stepMHz;
  QString stepTimeMs;  // plain number text: "00050" shows as "50"
  bool repeat = false;
};

// The controls that the reply parser writes. The parser asks for a control only while
// it is there to be written: the Operate tab's while that tab is shown, an editor's
// while its editing flag in Globals is set. Every body does nothing by default, so a
// window implements only the controls it has.
class ReplyTargets {
 public:
  virtual ~ReplyTargets() = default;

  // Operate tab. A status record only shows the generator's state: the level button
  // and the output check box must be set without raising their Actions, or the
  // generator would be sent back the level and output state it has just reported.
  virtual void showFrequency(const QString& /*mhzText*/) {}
  virtual void showOutputLevel(int /*level 0..3*/) {}
  virtual bool outputEnabled() const { return false; }
  virtual void showOutputEnabled(bool /*on*/) {}
  virtual void showMemoryCaption(int /*memory 0..11*/, const QString& /*mhzText*/) {}

  // Frequency-memory editor: the text of FreqMem(memory), set as typing would.
  virtual void showEditorMemory(int /*memory 0..11*/, const QString& /*mhzText*/) {}

  // Other-settings editor.
  virtual void showCalibrationFactor(const QString& /*text*/) {}
  virtual void showPowerOffTime(const QString& /*minutesText*/) {}
  virtual void selectLedBrightness(int /*index 0..3*/) {}
  // The editor's Startup flag := False.
  virtual void endOtherSettingsStartup() {}

  // Sweep editor: sweep 1 or 2, in the order start, end, step, step time, repeat.
  virtual void showSweep(int /*sweep 1..2*/, const SweepFields& /*fields*/) {}
  // The editor's startup flag := False.
  virtual void endSweepStartup() {}
};

constexpr qsizetype kLongestReadRecordBytes = 1024;

// Window1.processRZ7data: cuts Globals.m_RZ7data into records at ";", leaves the
// unfinished tail in the buffer and handles each complete record in order. Records B,
// G, I, M, P and Q, letter case ignored, go into Globals first and then into the
// controls; any other record is skipped. A record cut short is read as far as its text
// reaches (a missing field is empty, and counts as 0); only a record whose index lies
// outside its array (memory 12, sweep 03, level or brightness 04) is skipped whole, save
// that a brightness record still ends the other-settings editor's start-up hold.
//
// Of a record only the first kLongestReadRecordBytes bytes are read, and the unfinished
// tail keeps no more: the generator's longest reply is about fifty bytes, and a device
// that floods the port without ever sending ";" must not grow the buffer without end.
void processRZ7data(ReplyTargets& targets);

// A frequency in whole hertz (text) as the program shows it: MHz with six decimals.
QString hertzToMHzText(const QString& hertz);
