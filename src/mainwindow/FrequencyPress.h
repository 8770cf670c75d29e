#pragma once

#include "mainwindow/FrequencyField.h"
#include "mainwindow/FrequencyStep.h"
#include "mainwindow/UnsentFrequency.h"

#include <QString>

#include <optional>

// One press of the frequency arrows, from its first arrow event to the release that
// sends: each event steps the shown frequency, and the release sends one command.
//
// A step to a frequency the command cannot carry leaves the field as it was; the press
// remembers it, so that the release says why nothing went out instead of sending the
// frequency the field still shows, which the user stepped away from. A field changed
// otherwise (typed, or refilled by a status record) is what the release then judges.
// A press that stepped to frequencies the command carries before it met the limit sends
// the last of them: the field shows it, and the generator gets what the field shows.
class FrequencyPress {
 public:
  // The first arrow event of a press.
  void begin();
  // An arrow event: the text to write into the field, or nothing when it keeps its text.
  std::optional<QString> step(const QString& shownMHz, const QString& stepMHz,
                              StepDirection direction);
  // The field's text changed by anything but a step that went through.
  void fieldChanged();

  // At the release, for the field's text then: the command to write, or the frequency
  // not sent and why. The press is over.
  FrequencyFieldReading release(const QString& shownMHz);

 private:
  std::optional<UnsentFrequency> m_refusedStep;
  bool m_stepped = false;
};
