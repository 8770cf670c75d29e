#include "editors/EditOtherSettingsWindow.h"

#include "core/Globals.h"
#include "editors/EditOtherSettingsLayout.h"
#include "editors/Unwritten.h"
#include "platform/ReasonLine.h"
#include "platform/controls/RadioButton.h"
#include "platform/controls/TextField.h"

#include <QByteArray>
#include <QGroupBox>
#include <QLabel>

#include <optional>
#include <utility>

namespace {

using namespace other_settings;

// After the three writes, so the generator has stored them before the read.
constexpr int kBeforeReadMs = 200;
// The generator answers the opening read within a few tens of milliseconds; a
// brightness reply still missing after this is lost.
constexpr int kLongestOpeningHoldMs = 1000;

DeviceEditorFrame::Settings settings() {
  DeviceEditorFrame::Settings s;
  s.title = QStringLiteral("Edit Other Settings");
  s.controls = othersettingslayout::controls();
  s.keyboardOrder = othersettingslayout::keyboardOrder();
  s.editingFlag = &GlobalState::EditingOtherSettings;
  s.readCommand = kReadCommand;
  // The three replies come one by one; until the last is in, the fields hold a mix.
  s.holdApplyWhileOpening = true;
  s.longestHoldMs = kLongestOpeningHoldMs;
  return s;
}

}  // namespace

EditOtherSettingsWindow::EditOtherSettingsWindow()
    : DeviceEditorWindow(PendingEditorHost::current(), settings()),
      m_sources(this, kValueCount, [this](int) { Settings_Change(); }) {
  for (platform::TextField* field : {PowerOffTime(), CalibrationFactor()}) {
    connect(field, &platform::TextField::textChange, this,
            &EditOtherSettingsWindow::Settings_Change);
    field->setTypedTextFilter([this](const QString& key) { return Settings_KeyDown(key); });
  }
  for (int i = 0; i < kBrightnessSteps; ++i) {
    connect(LEDBrightness(i), &platform::RadioButton::action, this,
            &EditOtherSettingsWindow::Settings_Change);
    m_sources.watchClicks(LEDBrightness(i), kBrightness);
  }
  m_sources.watchTyping(PowerOffTime(), kPowerOffTime);
  m_sources.watchTyping(CalibrationFactor(), kCalibrationFactor);
}

QLabel* EditOtherSettingsWindow::StaticText1() const {
  return control<QLabel>("StaticText1");
}

platform::TextField* EditOtherSettingsWindow::PowerOffTime() const {
  return control<platform::TextField>("PowerOffTime");
}

QLabel* EditOtherSettingsWindow::StaticText2() const {
  return control<QLabel>("StaticText2");
}

platform::TextField* EditOtherSettingsWindow::CalibrationFactor() const {
  return control<platform::TextField>("CalibrationFactor");
}

QLabel* EditOtherSettingsWindow::PowerOffUnwritten() const {
  return control<QLabel>("PowerOffUnwritten");
}

QLabel* EditOtherSettingsWindow::CalibrationUnwritten() const {
  return control<QLabel>("CalibrationUnwritten");
}

QGroupBox* EditOtherSettingsWindow::GroupBox1() const {
  return control<QGroupBox>("GroupBox1");
}

platform::RadioButton* EditOtherSettingsWindow::LEDBrightness(int index) const {
  return control<platform::RadioButton>("LEDBrightness", index);
}

// Each reply is taken as read (or not) before its control changes, so the change the
// control raises sees the setting as this reply leaves it; a control that keeps what the
// user entered raises no change, so the window judges it again itself. A reply its field
// does not show as received is taken as a lost one, whatever the field then shows.

void EditOtherSettingsWindow::showCalibrationFactor(const QString& text) {
  if (m_sources.replyArrived(kCalibrationFactor, Globals.m_CalibrationFactor, true)) {
    CalibrationFactor()->setValue(text);
  }
  Settings_Change();
}

void EditOtherSettingsWindow::showPowerOffTime(const QString& minutesText) {
  // The field shows any reply as a number; only a time can be written back as read.
  const QString& received = Globals.m_PowerOffTimer;
  if (m_sources.replyArrived(kPowerOffTime, received, isPowerOffReply(received))) {
    PowerOffTime()->setValue(minutesText);
  }
  Settings_Change();
}

void EditOtherSettingsWindow::selectLedBrightness(int index) {
  if (platform::RadioButton* button = LEDBrightness(index)) {
    const QString& received = Globals.m_LEDbrightness;
    if (m_sources.replyArrived(kBrightness, received, isBrightnessReply(received))) {
      button->setValue(true);
    }
    Settings_Change();
  }
}

void EditOtherSettingsWindow::Settings_Change() {
  checkForChanges();
  const OtherSettingsInput values = input();
  platform::reason_line::show(PowerOffUnwritten(), unwrittenText(unwrittenPowerOff(values)));
  platform::reason_line::show(CalibrationUnwritten(), unwrittenText(unwrittenCalibration(values)));
}

bool EditOtherSettingsWindow::Settings_KeyDown(const QString& key) {
  return GlobalState::isAlpha(key);
}

OtherSettingsInput EditOtherSettingsWindow::input() const {
  std::optional<int> brightness;
  for (int i = 0; i < kBrightnessSteps; ++i) {
    if (LEDBrightness(i)->value()) {
      brightness = i;
      break;
    }
  }
  return {.powerOffMinutes = PowerOffTime()->value(),
          .calibrationFactor = CalibrationFactor()->value(),
          .brightness = brightness,
          .calibrationFactorRead = m_sources.isRead(kCalibrationFactor),
          .powerOffTimeRead = m_sources.isRead(kPowerOffTime),
          .brightnessRead = m_sources.isRead(kBrightness),
          .powerOffTimeTyped = m_sources.isEntered(kPowerOffTime),
          .brightnessChosen = m_sources.isEntered(kBrightness),
          .calibrationFactorTyped = m_sources.isEntered(kCalibrationFactor)};
}

bool EditOtherSettingsWindow::hasValidChange() const {
  return countsAsChanged(input());
}

bool EditOtherSettingsWindow::hasUnwrittenChange() const {
  const OtherSettingsInput values = input();
  return unwrittenPowerOff(values) != Unwritten::kNone ||
         unwrittenCalibration(values) != Unwritten::kNone;
}

std::vector<WriteStep> EditOtherSettingsWindow::writeSteps() {
  const OtherSettingsInput values = input();
  const QByteArray calibration = calibrationCommand(values);
  const QByteArray brightness = brightnessCommand(values);
  const QByteArray powerOff = powerOffCommand(values);
  // Each is sent as the user left it; what is not writable stays entered.
  for (const auto& [command, value] : {std::pair{calibration, kCalibrationFactor},
                                       std::pair{brightness, kBrightness},
                                       std::pair{powerOff, kPowerOffTime}}) {
    if (!command.isEmpty()) {
      m_sources.sent(value);
    }
  }
  return {
      {[calibration] { return calibration; }, true, 0},
      {[brightness] { return brightness; }, true, 0},
      {[powerOff] { return powerOff; }, true, 0},
      {nullptr, false, kBeforeReadMs},
      {[] { return QByteArray(kReadCommand); }, true, 0},
  };
}

void EditOtherSettingsWindow::setInputsEnabled(bool enabled) {
  GroupBox1()->setEnabled(enabled);
  StaticText1()->setEnabled(enabled);
  StaticText2()->setEnabled(enabled);
  PowerOffTime()->setEnabled(enabled);
  CalibrationFactor()->setEnabled(enabled);
}
