#pragma once

#include "editors/Unwritten.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The other-settings editor's commands, its test of changed settings, and why a setting
// the user changed is not written.
//
// A setting is written only when its value was read from the generator in this opening
// (its reply parsed, in range, and shown as it came) or, for the power-off time and the
// brightness, put in by the user since it opened, so that a lost or garbled reply never
// lets the write of another setting put a value in its place that nobody read or chose.
// The calibration factor needs its reply whatever is typed: the field is easily emptied
// or half typed, and the generator's factor is not one a user would want to lose. Its
// field must then hold one number, and the brightness needs a selected button. A field
// the user typed into that is not written for these reasons says so, so that the window
// does not close over it as if it had been.
namespace other_settings {

// Asks for the calibration factor, the power-off time and the LED brightness.
inline constexpr char kReadCommand[] = "B;P;G;";

// The three settings as the window shows them, and which of them hold a value read from
// the generator or chosen by the user since the window opened.
struct OtherSettingsInput {
  QString powerOffMinutes;
  QString calibrationFactor;
  // The lowest selected button's index; nothing while no button is selected.
  std::optional<int> brightness;
  bool calibrationFactorRead = false;
  bool powerOffTimeRead = false;
  bool brightnessRead = false;
  // Put in by the user since the window opened (typed, pasted or clicked) and not
  // replaced by a reply since: a reply replaces only an entry the editor has sent.
  bool powerOffTimeTyped = false;
  bool brightnessChosen = false;
  bool calibrationFactorTyped = false;
};

// The power-off time as 4 digits of whole minutes; nothing when the field is empty,
// holds more than one number, or the number is negative or too wide.
std::optional<QString> powerOffText(const QString& field);
// The calibration factor without surrounding blanks; nothing unless it is one number
// ("1.25", "-12", not "1,25" nor an empty field) of at most the generator's five
// characters. A number never holds what could end the command or start another.
std::optional<QString> calibrationText(const QString& field);
// The generator's LED brightness steps, 0 (brightest) to 3.
constexpr int kBrightnessSteps = 4;

// The brightness index as two digits.
QString brightnessText(int index);

// Whether a power-off reply (the text after "P,") holds a time the window can write
// back: four digits, as the generator sends it. The field shows any reply as a number,
// but a fraction ("0.30" for a garbled "0030") would go back rounded, and a reply cut
// short ("003") as another time than the generator holds.
bool isPowerOffReply(const QString& deviceText);
// Whether a brightness reply (the text after "G,") names one of the four steps in the
// generator's two digits; the parser still selects a button for "G,;", "G,x;" (step 0)
// or "G,0;" (cut short), which is no reading of the generator's brightness.
bool isBrightnessReply(const QString& deviceText);

// Whether any writable setting differs from the generator's copy in Globals, or was
// chosen while the generator's value was not read in this opening: the copy may then be
// an older reading, not the generator's value. The calibration factor is compared
// without regard to letter case.
bool countsAsChanged(const OtherSettingsInput& input);

// Why a power-off time or a calibration factor the user typed is not written; kNone when
// it is written, or when the user typed nothing into it or put back the generator's
// factor as it was shown. A typed power-off time counts as read, so only its value can
// keep it from being written; a typed factor is never written unless it was read.
Unwritten unwrittenPowerOff(const OtherSettingsInput& input);
Unwritten unwrittenCalibration(const OtherSettingsInput& input);

// The line the window shows under the field; empty for kNone.
QString unwrittenText(Unwritten why);

// The write commands, in the order calibration, brightness, power-off time; a setting
// that is not writable has none (an empty text).
QByteArray calibrationCommand(const OtherSettingsInput& input);
QByteArray brightnessCommand(const OtherSettingsInput& input);
QByteArray powerOffCommand(const OtherSettingsInput& input);

}  // namespace other_settings
