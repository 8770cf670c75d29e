#include "editors/OtherSettingsValues.h"

#include "core/Globals.h"
#include "editors/SettingsValues.h"
#include "platform/NumberText.h"

namespace other_settings {
namespace {

constexpr int kPowerOffDigits = 4;
constexpr qsizetype kLongestCalibrationFactor = 5;

}  // namespace

std::optional<QString> powerOffText(const QString& field) {
  return settings::fieldNumberText(field, kPowerOffDigits);
}

std::optional<QString> calibrationText(const QString& field) {
  // The factor goes out as typed, so only its form is checked: one number, which can
  // neither end the command nor start another.
  const QString factor = settings::withoutSurroundingBlanks(field);
  if (!platform::wholeNumber(factor) || factor.size() > kLongestCalibrationFactor) {
    return std::nullopt;
  }
  return factor;
}

QString brightnessText(int index) {
  return QStringLiteral("%1").arg(index, 2, 10, QChar(u'0'));
}

namespace {

// The factor is written only as read from the generator in this opening or edited
// from there: before that the field does not hold the generator's factor.
std::optional<QString> writableCalibration(const OtherSettingsInput& input) {
  if (!input.calibrationFactorRead) {
    return std::nullopt;
  }
  return calibrationText(input.calibrationFactor);
}

}  // namespace

bool countsAsChanged(const OtherSettingsInput& input) {
  if (brightnessText(input.brightness) != Globals.m_LEDbrightness) {
    return true;
  }
  const std::optional<QString> minutes = powerOffText(input.powerOffMinutes);
  if (minutes && *minutes != Globals.m_PowerOffTimer) {
    return true;
  }
  const std::optional<QString> factor = writableCalibration(input);
  return factor && !sameText(*factor, Globals.m_CalibrationFactor);
}

QByteArray calibrationCommand(const OtherSettingsInput& input) {
  const std::optional<QString> factor = writableCalibration(input);
  return factor ? QStringLiteral("B,%1;").arg(*factor).toLatin1() : QByteArray();
}

QByteArray brightnessCommand(const OtherSettingsInput& input) {
  return QStringLiteral("G,%1;").arg(brightnessText(input.brightness)).toLatin1();
}

QByteArray powerOffCommand(const OtherSettingsInput& input) {
  const std::optional<QString> minutes = powerOffText(input.powerOffMinutes);
  return minutes ? QStringLiteral("P,%1;").arg(*minutes).toLatin1() : QByteArray();
}

}  // namespace other_settings
