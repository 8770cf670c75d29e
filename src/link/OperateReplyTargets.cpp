/*
 * Writes parsed replies into the Operate tab's controls; a null control pointer is skipped, so
 * only the controls given are ever written.
 */
#include "link/OperateReplyTargets.h"

#include "platform/controls/CheckBox.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/RadioButton.h"
#include "platform/controls/TextField.h"

void OperateReplyTargets::showFrequency(const QString& mhzText) {
  if (m_controls.currentFreq != nullptr) {
    m_controls.currentFreq->setValue(mhzText);
  }
}

void OperateReplyTargets::showOutputLevel(int level) {
  // Each button but the one at `level` is cleared; a level outside 0..3 clears all four.
  for (int i = 0; i < int(m_controls.outputLevel.size()); ++i) {
    if (platform::RadioButton* button = m_controls.outputLevel[i]) {
      button->setValueQuietly(i == level);
    }
  }
}

// No check box reads as output off.
bool OperateReplyTargets::outputEnabled() const {
  return m_controls.enableOutput != nullptr && m_controls.enableOutput->value();
}

void OperateReplyTargets::showOutputEnabled(bool on) {
  if (m_controls.enableOutput != nullptr) {
    m_controls.enableOutput->setValueQuietly(on);
  }
}

void OperateReplyTargets::showMemoryCaption(int memory, const QString& mhzText) {
  // Indexes outside the twelve memory buttons are ignored.
  if (memory >= 0 && memory < int(m_controls.freqMemory.size()) &&
      m_controls.freqMemory[memory] != nullptr) {
    m_controls.freqMemory[memory]->setText(mhzText);
  }
}
