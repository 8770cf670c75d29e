#pragma once

#include "editors/DeviceEditorWindow.h"
#include "editors/OtherSettingsValues.h"
#include "editors/ValueSources.h"

#include <QString>

#include <vector>

class QGroupBox;
class QLabel;

namespace platform {
class RadioButton;
class TextField;
}  // namespace platform

// "Edit Other Settings": the automatic power-off time, the calibration factor and the
// LED brightness. Opening reads the three and holds "Apply" until a brightness reply is
// in (whatever its value) or a second has passed; the reply parser fills the controls.
// "Apply" writes each setting whose value was read in this opening (or, but for the
// calibration factor, put in by the user) and is valid, then reads the three again. A
// power-off time or factor the user typed that is not written says so under its field,
// and keeps "OK" from closing the window.
class EditOtherSettingsWindow : public DeviceEditorWindow<EditOtherSettingsWindow> {
 public:
  EditOtherSettingsWindow();

  QLabel* StaticText1() const;
  platform::TextField* PowerOffTime() const;
  QLabel* StaticText2() const;
  platform::TextField* CalibrationFactor() const;
  // Why the field's value is not written, shown only while the user has typed into it.
  QLabel* PowerOffUnwritten() const;
  QLabel* CalibrationUnwritten() const;
  QGroupBox* GroupBox1() const;
  // Members 0 (brightest) to 3 (dimmest); nullptr for any other index.
  platform::RadioButton* LEDBrightness(int index) const;

  // The reply parser's fills. A control that holds what the user entered and the editor
  // has not sent keeps it; otherwise each fill raises the control's event, as the user's
  // edit does.
  void showCalibrationFactor(const QString& text);
  void showPowerOffTime(const QString& minutesText);
  void selectLedBrightness(int index);

  void Settings_Change();
  bool Settings_KeyDown(const QString& key);

 protected:
  bool hasValidChange() const override;
  bool hasUnwrittenChange() const override;
  std::vector<WriteStep> writeSteps() override;
  void setInputsEnabled(bool enabled) override;

 private:
  other_settings::OtherSettingsInput input() const;

  // The generator's values read into the window since it opened (the last "B" reply,
  // the last "P" reply when it holds a time, any "G" reply that selected a button, each
  // only when its field shows it as it came), and those the user put in: the power-off
  // time or the factor typed or pasted, a brightness clicked. The user's time and
  // brightness count even when the generator's reply was lost, out of range or not shown
  // as it came; their factor only when it was read.
  enum Value { kCalibrationFactor, kPowerOffTime, kBrightness, kValueCount };
  ValueSources m_sources;
};
