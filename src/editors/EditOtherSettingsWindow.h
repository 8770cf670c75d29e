#pragma once

#include "editors/DeviceEditorWindow.h"
#include "editors/OtherSettingsValues.h"

class QGroupBox;
class QLabel;

namespace platform {
class RadioButton;
class TextField;
}  // namespace platform

// "Edit Other Settings": the automatic power-off time, the calibration factor and the
// LED brightness. Opening reads the three and holds "Apply" until a brightness reply is
// in (whatever its value) or a second has passed; the reply parser fills the controls.
// "Apply" writes each valid setting (the calibration factor only once the generator's
// was read in this opening), then reads the three again.
class EditOtherSettingsWindow : public DeviceEditorWindow<EditOtherSettingsWindow> {
 public:
  EditOtherSettingsWindow();

  QLabel* StaticText1() const;
  platform::TextField* PowerOffTime() const;
  QLabel* StaticText2() const;
  platform::TextField* CalibrationFactor() const;
  QGroupBox* GroupBox1() const;
  // Members 0 (brightest) to 3 (dimmest); nullptr for any other index.
  platform::RadioButton* LEDBrightness(int index) const;

  // The reply parser's fills; each raises the control's event, as the user's edit does.
  void showCalibrationFactor(const QString& text);
  void showPowerOffTime(const QString& minutesText);
  void selectLedBrightness(int index);

  void Settings_Change();
  bool Settings_KeyDown(const QString& key);

 protected:
  bool hasValidChange() const override;
  std::vector<WriteStep> writeSteps() override;
  void setInputsEnabled(bool enabled) override;

 private:
  other_settings::OtherSettingsInput input() const;

  // A "B" reply has filled the calibration factor since the window opened.
  bool m_calibrationFactorRead = false;
};
