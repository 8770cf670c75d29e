#include "editors/EditFrequencyMemoriesWindow.h"

#include "core/Globals.h"
#include "editors/EditFrequencyMemoriesLayout.h"
#include "platform/ReasonLine.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TextField.h"

#include <QByteArray>
#include <QGroupBox>
#include <QLabel>
#include <QString>
#include <QStringList>

#include <optional>

namespace {

using namespace frequency_memories;

// After each memory written, so the generator has stored it before the next comes.
constexpr int kAfterMemoryWriteMs = 100;
// The generator restores its factory memories before it answers the read.
constexpr int kAfterFactoryDefaultMs = 2000;
constexpr int kAfterFactoryReadMs = 200;

DeviceEditorFrame::Settings settings() {
  DeviceEditorFrame::Settings s;
  s.title = QStringLiteral("Edit Frequency Memories");
  s.controls = freqmemorieslayout::controls();
  s.keyboardOrder = freqmemorieslayout::keyboardOrder();
  s.editingFlag = &GlobalState::EditingFrequencyMemories;
  s.readCommand = kReadAllCommand;
  return s;
}

WriteStep readAllStep(int settleMs) {
  return {[] { return QByteArray(kReadAllCommand); }, false, settleMs};
}

}  // namespace

EditFrequencyMemoriesWindow::EditFrequencyMemoriesWindow()
    : DeviceEditorWindow(PendingEditorHost::current(), settings()),
      m_sources(this, kFrequencyMemoryCount, [this](int n) { FreqMem_TextChange(n); }) {
  for (int n = 0; n < kFrequencyMemoryCount; ++n) {
    platform::TextField* field = FreqMem(n);
    connect(field, &platform::TextField::textChange, this, [this, n] { FreqMem_TextChange(n); });
    field->setTypedTextFilter([this, n](const QString& key) { return FreqMem_KeyDown(n, key); });
    m_sources.watchTyping(field, n);
  }
  connect(DefaultButton(), &platform::PushButton::action, this,
          &EditFrequencyMemoriesWindow::DefaultButton_Action);
}

QGroupBox* EditFrequencyMemoriesWindow::GroupBox1() const {
  return control<QGroupBox>("GroupBox1");
}

platform::TextField* EditFrequencyMemoriesWindow::FreqMem(int index) const {
  return control<platform::TextField>("FreqMem", index);
}

platform::PushButton* EditFrequencyMemoriesWindow::DefaultButton() const {
  return control<platform::PushButton>("DefaultButton");
}

QLabel* EditFrequencyMemoriesWindow::BandLabel(int index) const {
  return layout().control<QLabel>(QStringLiteral("StaticText%1").arg(index + 1));
}

QLabel* EditFrequencyMemoriesWindow::UnwrittenLine() const {
  return control<QLabel>("Unwritten");
}

void EditFrequencyMemoriesWindow::showMemory(int index, const QString& mhzText) {
  if (platform::TextField* field = FreqMem(index)) {
    // Judged before the field changes, so the change it raises sees the memory as this
    // reply leaves it: read, or, when the field does not show it as received or it is
    // not in its full form, not read.
    const QString& received = Globals.m_FreqMemories[index];
    if (m_sources.replyArrived(index, received, isFullReply(received))) {
      field->setValue(mhzText);
    }
    // The memory is read now, also where the field kept what the user entered.
    FreqMem_TextChange(index);
  }
}

MemoryInput EditFrequencyMemoriesWindow::input(int index) const {
  return {FreqMem(index)->value(), m_sources.isRead(index), m_sources.isEntered(index)};
}

void EditFrequencyMemoriesWindow::FreqMem_TextChange(int index) {
  IsDirty[index] = countsAsChanged(input(index), Globals.m_FreqMemories[index]);
  checkForChanges();
  showUnwritten();
}

void EditFrequencyMemoriesWindow::showUnwritten() {
  QStringList bands;
  for (int n = 0; n < kFrequencyMemoryCount; ++n) {
    if (isUnwritten(input(n))) {
      bands.append(BandLabel(n)->text());
    }
  }
  platform::reason_line::show(UnwrittenLine(), unwrittenText(bands));
}

bool EditFrequencyMemoriesWindow::FreqMem_KeyDown(int /*index*/, const QString& key) {
  return GlobalState::isAlpha(key);
}

bool EditFrequencyMemoriesWindow::hasValidChange() const {
  for (const bool dirty : IsDirty) {
    if (dirty) {
      return true;
    }
  }
  return false;
}

bool EditFrequencyMemoriesWindow::hasUnwrittenChange() const {
  for (int n = 0; n < kFrequencyMemoryCount; ++n) {
    if (isUnwritten(input(n))) {
      return true;
    }
  }
  return false;
}

std::vector<WriteStep> EditFrequencyMemoriesWindow::writeSteps() {
  std::vector<WriteStep> steps;
  for (int n = 0; n < kFrequencyMemoryCount; ++n) {
    // Judged when its turn comes: a reply during the waits may have refilled it.
    steps.push_back({[this, n]() -> QByteArray {
                       if (!IsDirty[n]) {
                         return {};
                       }
                       IsDirty[n] = false;
                       const std::optional<QString> hertz = writableHertz(FreqMem(n)->value());
                       if (!hertz) {
                         return {};
                       }
                       m_sources.sent(n);
                       return writeCommand(n, *hertz);
                     },
                     false, kAfterMemoryWriteMs});
  }
  steps.push_back(readAllStep(0));
  return steps;
}

void EditFrequencyMemoriesWindow::setInputsEnabled(bool enabled) {
  GroupBox1()->setEnabled(enabled);
}

void EditFrequencyMemoriesWindow::DefaultButton_Action() {
  // "Apply" keeps its state: the refilled fields set it again as their replies come.
  runWriteSequence({{[this] {
                       // The factory's memories replace every one, the user's entries too.
                       for (int n = 0; n < kFrequencyMemoryCount; ++n) {
                         m_sources.sent(n);
                       }
                       return QByteArray(kFactoryDefaultCommand);
                     },
                     false, kAfterFactoryDefaultMs},
                    readAllStep(kAfterFactoryReadMs)},
                   ApplyDuringWrite::Kept);
}
