#pragma once

#include "link/ReplyParser.h"

#include <QString>

#include <array>

namespace platform {
class CheckBox;
class PushButton;
class RadioButton;
class TextField;
}  // namespace platform

// The Operate tab's controls as the reply parser writes them. The level buttons and the
// output check box are set quietly: a status record shows what the generator does and
// must not raise the Actions that would send it back as "L," or "O," commands.
class OperateReplyTargets : public ReplyTargets {
 public:
  struct Controls {
    platform::TextField* currentFreq = nullptr;
    std::array<platform::RadioButton*, 4> outputLevel{};
    platform::CheckBox* enableOutput = nullptr;
    std::array<platform::PushButton*, 12> freqMemory{};
  };

  explicit OperateReplyTargets(const Controls& controls) : m_controls(controls) {}

  void showFrequency(const QString& mhzText) override;
  void showOutputLevel(int level) override;
  bool outputEnabled() const override;
  void showOutputEnabled(bool on) override;
  void showMemoryCaption(int memory, const QString& mhzText) override;

 private:
  Controls m_controls;
};
