// The Operate and Configuration tabs' actions.
#include "mainwindow/Window1.h"

#include "core/Globals.h"
#include "link/CommandWrite.h"
#include "mainwindow/FrequencyField.h"
#include "mainwindow/FrequencyPress.h"
#include "mainwindow/FrequencyStep.h"
#include "mainwindow/OperateCommands.h"
#include "mainwindow/UnsentFrequency.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/ReasonLine.h"
#include "platform/SerialLink.h"
#include "platform/Services.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/RadioButton.h"
#include "platform/controls/TextField.h"

#include <QByteArray>
#include <QLabel>
#include <QString>
#include <QTimer>

#include <optional>
#include <variant>

namespace {

constexpr qint64 kOutputLevelCount = 4;

// Every command of the tab goes out here. One that finds no port open, or that the port
// refuses, says so in the activity log, naming what it was for. The frequency says so in
// its line beside the field as well, set before the log line: that runs the event loop,
// and a field changed there takes the line away again. True when the port took it.
bool send(Window1& window, const QString& command, const QString& purpose,
          QLabel* reasonLine = nullptr) {
  platform::SerialLink& port = window.Serial1();
  const bool sent = writeCommand(port, command.toUtf8(), purpose);
  const QString logLine = sent ? QString() : portNotSentLine(port, purpose);
  if (reasonLine != nullptr) {
    const bool refused = !port.writeErrorText().isEmpty();
    platform::reason_line::show(reasonLine, sent      ? QString()
                                            : refused ? portRefusedNotSentLine()
                                                      : noPortOpenNotSentLine());
  }
  if (!sent) {
    Globals.SetStatusText(logLine, false);
  }
  return sent;
}

// An arrow only changes what the field shows; the frequency goes out once the mouse
// button is up, so holding an arrow sends one command, not one per step.
void stepShownFrequency(Window1& window, FrequencyPress& press, StepDirection direction) {
  QTimer* timer = window.MouseUpTimer();
  timer->setSingleShot(false);
  if (!timer->isActive()) {
    press.begin();
    timer->start();
  }
  // A frequency the command cannot carry is not shown as if it were set: the field
  // keeps what it shows, and the release says why nothing went out.
  if (const std::optional<QString> stepped = press.step(
          window.CurrentFreq()->value(), window.StepSize()->value(), direction)) {
    window.CurrentFreq()->setValue(*stepped);
  }
  // Lets the field repaint and the timer, the port and other clicks be handled.
  platform::clock().runEventLoopOnce();
}

// Beside the field, then in the log: the log line runs the event loop, and a status
// record handled there refills the field and so takes the line away again.
void reportNotSent(Window1& window, const UnsentFrequency& unsent) {
  platform::reason_line::show(window.FrequencyNotSent(), notSentLine(unsent));
  Globals.SetStatusText(notSentLogLine(unsent), false);
}

}  // namespace

void Window1::FreqMemory_Action(qint64 index) {
  send(*this, memoryRecallCommand(index), memoryRecallPurpose(FreqMemory(index)->text()));
}

void Window1::UpDownArrows1_Up() {
  stepShownFrequency(*this, m_frequencyPress, StepDirection::Up);
}

void Window1::UpDownArrows1_Down() {
  stepShownFrequency(*this, m_frequencyPress, StepDirection::Down);
}

void Window1::MouseUpTimer_Action() {
  if (platform::mouseButtonProbe().isMouseButtonDown()) {
    return;
  }
  MouseUpTimer()->stop();
  const FrequencyFieldReading release = m_frequencyPress.release(CurrentFreq()->value());
  if (const auto* toSend = std::get_if<FrequencyToSend>(&release)) {
    // Without a port the field keeps the frequency the user stepped to, and the line
    // under it says that the generator did not get it.
    const QString purpose = frequencyPurpose(toSend->frequency);
    const bool taken = send(*this, toSend->command, purpose, FrequencyNotSent());
    m_frequencyInField.reset();
    if (taken) {
      m_frequencyInField = FrequencyWrite{toSend->command.toUtf8(), purpose};
    }
  } else {
    reportNotSent(*this, std::get<UnsentFrequency>(release));
  }
}

void Window1::StepSize_TextChange() {
  Globals.m_StepSize = StepSize()->value();
}

void Window1::CurrentFreq_TextChange() {
  // A frequency typed or reported anew replaces the one the line speaks of.
  m_frequencyPress.fieldChanged();
  m_frequencyInField.reset();
  platform::reason_line::show(FrequencyNotSent(), {});
}

void Window1::heldWriteNotSent(const QByteArray& command, const QString& what,
                               const QString& refusal) {
  // The field shows a frequency the generator never got. Beside the field first: the log
  // line runs the event loop, and a field changed there takes the line away again.
  if (m_frequencyInField && m_frequencyInField->command == command &&
      m_frequencyInField->purpose == what) {
    platform::reason_line::show(FrequencyNotSent(), refusal.isEmpty()
                                                        ? portClosedNotSentLine()
                                                        : portRefusedNotSentLine());
  }
  Globals.SetStatusText(heldWriteNotSentLine(Serial1(), command, what, refusal), false);
}

void Window1::OutputLevel_Action(qint64 index) {
  for (qint64 i = 0; i < kOutputLevelCount; ++i) {
    if (i != index && OutputLevel(i)->value()) {
      OutputLevel(i)->setValueQuietly(false);
    }
  }
  // A level selected while a status record is being shown is the generator's own.
  if (Globals.m_processingINFO) {
    Globals.m_processingINFO = false;
    return;
  }
  send(*this, outputLevelCommand(index), outputLevelPurpose(index));
}

void Window1::EnableOutput_Action() {
  const bool on = EnableOutput()->value();
  send(*this, outputEnableCommand(on), outputEnablePurpose(on));
}

void Window1::Sweep1_Action() {
  send(*this, sweepStartCommand(1), sweepStartPurpose(1));
}

void Window1::Sweep2_Action() {
  send(*this, sweepStartCommand(2), sweepStartPurpose(2));
}

void Window1::Info_Action() {
  send(*this, kInfoCommand, kInfoPurpose);
}
