#pragma once

#include "core/Globals.h"
#include "editors/DeviceEditorWindow.h"
#include "editors/FrequencyMemoryValues.h"
#include "editors/ValueSources.h"

#include <QString>

#include <array>
#include <vector>

class QGroupBox;
class QLabel;

namespace platform {
class PushButton;
class TextField;
}  // namespace platform

// "Edit Frequency Memories": the generator's twelve frequency memories in MHz. Opening
// reads them all; the reply parser fills FreqMem(n) from each "M" record. "Apply" writes
// each memory that holds a valid frequency other than the generator's, or one the user
// entered while its reply was lost or garbled, then reads them all again; "Set All to
// Factory Default" has the generator restore its own. Memories the user typed that hold no valid
// frequency are named in a line under that button, and keep "OK" from closing the window.
class EditFrequencyMemoriesWindow : public DeviceEditorWindow<EditFrequencyMemoriesWindow> {
 public:
  EditFrequencyMemoriesWindow();

  QGroupBox* GroupBox1() const;
  // Members 0 to 11; nullptr for any other index.
  platform::TextField* FreqMem(int index) const;
  platform::PushButton* DefaultButton() const;
  // The band label beside FreqMem(index).
  QLabel* BandLabel(int index) const;
  // Which memories the user typed are not written, shown only while there are some.
  QLabel* UnwrittenLine() const;

  // The reply parser's fill of one memory. A field that holds what the user entered and
  // the editor has not sent keeps it; otherwise the fill raises the field's event, as
  // typing does.
  void showMemory(int index, const QString& mhzText);

  // IsDirty(n): field n held a valid frequency other than the generator's copy (or one
  // the user entered while memory n was not read) at its last change, and has not been
  // written since.
  std::array<bool, kFrequencyMemoryCount> IsDirty{};

  void FreqMem_TextChange(int index);
  bool FreqMem_KeyDown(int index, const QString& key);
  void DefaultButton_Action();

 protected:
  bool hasValidChange() const override;
  bool hasUnwrittenChange() const override;
  std::vector<WriteStep> writeSteps() override;
  void setInputsEnabled(bool enabled) override;

 private:
  frequency_memories::MemoryInput input(int index) const;
  void showUnwritten();

  // Each memory: read in this opening, or entered by the user and not yet sent.
  ValueSources m_sources;
};
