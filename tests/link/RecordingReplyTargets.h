/*
 * Test double for ReplyTargets that turns each control change into one text line in calls, in the
 * order the parser asks. Every override goes through note. showOutputEnabled also stores its state
 * in output, which outputEnabled reads back, so the parser sees the state it last showed. For
 * frequency, level and output changes, note also records whether Globals.m_processingINFO was set
 * at that moment.
 */
#pragma once

#include "core/Globals.h"
#include "link/ReplyParser.h"

#include <QString>
#include <QStringList>

// Reply targets that write down every control change the parser asks for, one line per
// change, and whether the status flag was set while the Operate controls changed.
class RecordingReplyTargets : public ReplyTargets {
 public:
  void showFrequency(const QString& mhzText) override { note("frequency " + mhzText); }
  void showOutputLevel(int level) override { note(QStringLiteral("level %1").arg(level)); }
  // Reports the state last given to showOutputEnabled, and false before any such call.
  bool outputEnabled() const override { return output; }
  void showOutputEnabled(bool on) override {
    output = on;
    note(QStringLiteral("output %1").arg(on ? "on" : "off"));
  }
  void showMemoryCaption(int memory, const QString& mhzText) override {
    note(QStringLiteral("caption %1 ").arg(memory) + mhzText);
  }
  void showEditorMemory(int memory, const QString& mhzText) override {
    note(QStringLiteral("editor memory %1 ").arg(memory) + mhzText);
  }
  void showCalibrationFactor(const QString& text) override { note("calibration " + text); }
  void showPowerOffTime(const QString& minutesText) override { note("power off " + minutesText); }
  void selectLedBrightness(int index) override { note(QStringLiteral("brightness %1").arg(index)); }
  void endOtherSettingsStartup() override { note("other settings startup off"); }
  // For kSweep1 this gives "sweep 1 14.000000 14.350000 0.001000 100 once".
  void showSweep(int sweep, const SweepFields& f) override {
    note(QStringLiteral("sweep %1 %2 %3 %4 %5 %6")
             .arg(sweep)
             .arg(f.startMHz, f.endMHz, f.stepMHz, f.stepTimeMs, f.repeat ? "repeat" : "once"));
  }
  void endSweepStartup() override { note("sweep startup off"); }

  QStringList calls;
  bool output = false;
  // Starts true, so a run with no Operate change keeps it true; note can only clear it.
  bool flagSetDuringOperateChanges = true;

 private:
  void note(const QString& call) {
    calls << call;
    // Only these three prefixes count; "other settings startup off" begins with "o" but not with
    // "output".
    if (call.startsWith("frequency") || call.startsWith("level") || call.startsWith("output")) {
      // AND keeps it false once any such change came while the flag was clear.
      flagSetDuringOperateChanges = flagSetDuringOperateChanges && Globals.m_processingINFO;
    }
  }
};
