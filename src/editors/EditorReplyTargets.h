#pragma once

#include "link/OperateReplyTargets.h"

#include <QString>

// The controls the reply parser writes: the Operate tab's, and those of the settings
// editor that is open. An editor that is not open is not written (the parser asks only
// while its editing flag is set, and a closed editor is gone by then).
class EditorReplyTargets : public OperateReplyTargets {
 public:
  using OperateReplyTargets::OperateReplyTargets;

  void showEditorMemory(int memory, const QString& mhzText) override;
  void showCalibrationFactor(const QString& text) override;
  void showPowerOffTime(const QString& minutesText) override;
  void selectLedBrightness(int index) override;
  void endOtherSettingsStartup() override;
  void showSweep(int sweep, const SweepFields& fields) override;
  void endSweepStartup() override;
};
