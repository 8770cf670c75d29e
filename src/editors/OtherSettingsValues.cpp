#include "editors/OtherSettingsValues.h"

#include "core/Globals.h"
#include "editors/SettingsValues.h"
#include "platform/NumberText.h"

#include <optional>

namespace other_settings {
namespace {

constexpr int kPowerOffDigits = 4;
constexpr int kBrightnessDigits = 2;
constexpr qsizetype kLongestCalibrationFactor = 5;

// Each setting's value as it would be written, or nothing when it is not written.
std::optional<QString> writableCalibration(const OtherSettingsInput& input) {
  if (!input.calibrationFactorRead) {
    return std::nullopt;
  }
  return calibrationText(input.calibrationFactor);
}

std::optional<QString> writableBrightness(const OtherSettingsInput& input) {
  if (!(input.brightnessRead || input.brightnessChosen) || !input.brightness) {
    return std::nullopt;
  }
  return brightnessText(*input.brightness);
}

std::optional<QString> writablePowerOff(const OtherSettingsInput& input) {
  if (!(input.powerOffTimeRead || input.powerOffTimeTyped)) {
    return std::nullopt;
  }
  return powerOffText(input.powerOffMinutes);
}

}  // namespace

std::optional<QString> powerOffText(const QString& field) {
  // An empty field is no time: read as 0, it would erase the generator's time.
  if (settings::withoutSurroundingBlanks(field).isEmpty()) {
    return std::nullopt;
  }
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

bool isPowerOffReply(const QString& deviceText) {
  return settings::isFullWidthReply(deviceText, kPowerOffDigits);
}

bool isBrightnessReply(const QString& deviceText) {
  return settings::isFullWidthReply(deviceText, kBrightnessDigits) &&
         settings::withoutSurroundingBlanks(deviceText).toInt() < kBrightnessSteps;
}

bool countsAsChanged(const OtherSettingsInput& input) {
  const std::optional<QString> brightness = writableBrightness(input);
  if (brightness && (!input.brightnessRead || *brightness != Globals.m_LEDbrightness)) {
    return true;
  }
  const std::optional<QString> minutes = writablePowerOff(input);
  if (minutes && (!input.powerOffTimeRead || *minutes != Globals.m_PowerOffTimer)) {
    return true;
  }
  const std::optional<QString> factor = writableCalibration(input);
  return factor && !sameText(*factor, Globals.m_CalibrationFactor);
}

Unwritten unwrittenPowerOff(const OtherSettingsInput& input) {
  if (!input.powerOffTimeTyped || writablePowerOff(input)) {
    return Unwritten::kNone;
  }
  return Unwritten::kInvalidValue;
}

Unwritten unwrittenCalibration(const OtherSettingsInput& input) {
  if (!input.calibrationFactorTyped || writableCalibration(input)) {
    return Unwritten::kNone;
  }
  // What the user can put back: the generator's factor once read; until then an empty
  // field, for a reply not read holds no factor to put back.
  const QString shown = input.calibrationFactorRead ? Globals.m_CalibrationFactor : QString();
  if (sameText(settings::withoutSurroundingBlanks(input.calibrationFactor),
               settings::withoutSurroundingBlanks(shown))) {
    return Unwritten::kNone;  // the field shows what the generator sent, or nothing
  }
  return input.calibrationFactorRead ? Unwritten::kInvalidValue : Unwritten::kNotRead;
}

QString unwrittenText(Unwritten why) {
  switch (why) {
    case Unwritten::kNotRead:
      return QStringLiteral("Not written: not read from the generator.");
    case Unwritten::kInvalidValue:
      return QStringLiteral("Not written: out of range or not a number.");
    case Unwritten::kNone:
      break;
  }
  return {};
}

QByteArray calibrationCommand(const OtherSettingsInput& input) {
  const std::optional<QString> factor = writableCalibration(input);
  return factor ? QStringLiteral("B,%1;").arg(*factor).toLatin1() : QByteArray();
}

QByteArray brightnessCommand(const OtherSettingsInput& input) {
  const std::optional<QString> brightness = writableBrightness(input);
  return brightness ? QStringLiteral("G,%1;").arg(*brightness).toLatin1() : QByteArray();
}

QByteArray powerOffCommand(const OtherSettingsInput& input) {
  const std::optional<QString> minutes = writablePowerOff(input);
  return minutes ? QStringLiteral("P,%1;").arg(*minutes).toLatin1() : QByteArray();
}

}  // namespace other_settings
