#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The other-settings editor's commands and its test of changed settings.
namespace other_settings {

// Asks for the calibration factor, the power-off time and the LED brightness.
inline constexpr char kReadCommand[] = "B;P;G;";

// The three settings as the window shows them. The brightness is the lowest selected
// button's index, 0 when none is selected.
struct OtherSettingsInput {
  QString powerOffMinutes;
  QString calibrationFactor;
  int brightness = 0;
  // The generator's factor has been read into the window since it opened.
  bool calibrationFactorRead = false;
};

// The power-off time as 4 digits of whole minutes; nothing when negative or too wide.
std::optional<QString> powerOffText(const QString& field);
// The calibration factor without surrounding blanks; nothing unless it is one number
// ("1.25", "-12", not "1,25" nor an empty field) of at most the generator's five
// characters. A number never holds what could end the command or start another.
std::optional<QString> calibrationText(const QString& field);
// The brightness index as two digits.
QString brightnessText(int index);

// Whether any setting is valid and differs from the generator's copy in Globals. The
// calibration factor counts only once it was read, and is compared without regard to
// letter case.
bool countsAsChanged(const OtherSettingsInput& input);

// The write commands, in the order calibration, brightness, power-off time; a setting
// whose value is not valid has none (an empty text), nor has a factor not yet read.
QByteArray calibrationCommand(const OtherSettingsInput& input);
QByteArray brightnessCommand(const OtherSettingsInput& input);
QByteArray powerOffCommand(const OtherSettingsInput& input);

}  // namespace other_settings
