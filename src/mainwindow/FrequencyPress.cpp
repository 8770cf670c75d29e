/*
 * Tracks one arrow press. begin clears its state; each step either records a refusal or marks that
 * a step went through; fieldChanged drops the refusal; release reads and resets both, so the next
 * press starts clean.
 */
#include "mainwindow/FrequencyPress.h"

#include <utility>
#include <variant>

void FrequencyPress::begin() {
  m_refusedStep.reset();
  m_stepped = false;
}

std::optional<QString> FrequencyPress::step(const QString& shownMHz, const QString& stepMHz,
                                            StepDirection direction) {
  SteppedFrequency stepped = steppedFrequency(shownMHz, stepMHz, direction);
  if (auto* unsent = std::get_if<UnsentFrequency>(&stepped)) {
    m_refusedStep = std::move(*unsent);
    return std::nullopt;
  }
  m_refusedStep.reset();
  m_stepped = true;
  return std::get<QString>(std::move(stepped));
}

void FrequencyPress::fieldChanged() {
  m_refusedStep.reset();
}

FrequencyFieldReading FrequencyPress::release(const QString& shownMHz) {
  const std::optional<UnsentFrequency> refusedStep = std::exchange(m_refusedStep, {});
  const bool stepped = std::exchange(m_stepped, false);
  // Only a press with no step that went through reports its refusal. After any step that went
  // through, the field's text, the last stepped frequency, is judged instead.
  if (refusedStep && !stepped) {
    return *refusedStep;
  }
  return readFrequencyField(shownMHz);
}
