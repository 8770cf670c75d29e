/*
 * Runs the sweep-memory editor. Both sweeps' values are tracked in one ValueSources, with slots
 * numbered by valueOf, as either read from the generator or entered by the user. Replies arrive
 * through showSweep, which marks every value before touching any control. Each edit or fill ends
 * in Sweep_Change, which rejudges Apply and both reason lines. writeSteps builds one deferred
 * write per sweep and then a read that refills both groups.
 */
#include "editors/EditSweepMemoriesWindow.h"

#include "core/Globals.h"
#include "editors/EditSweepMemoriesLayout.h"
#include "editors/Unwritten.h"
#include "platform/ReasonLine.h"
#include "link/ReplyParser.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/TextField.h"

#include <QByteArray>
#include <QGroupBox>
#include <QLabel>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>

namespace {

using namespace sweep_memories;

// After each write, once it has left the port, so the generator has stored it.
constexpr int kAfterWriteMs = 200;
// The generator's two replies to the opening read take about a tenth of a second at
// 9600 bit/s; a reply for memory 2 still missing after this is lost, and must not hold "Apply" off for good.
constexpr int kLongestOpeningHoldMs = 1000;

DeviceEditorFrame::Settings settings() {
  DeviceEditorFrame::Settings s;
  s.title = QStringLiteral("Edit Programmable Sweep Memories");
  s.controls = sweepmemorieslayout::controls();
  s.keyboardOrder = sweepmemorieslayout::keyboardOrder();
  s.editingFlag = &GlobalState::EditingSweepMemories;
  s.readCommand = kReadCommand;
  s.holdApplyWhileOpening = true;
  s.longestHoldMs = kLongestOpeningHoldMs;
  // This is the same wait that each write step and the closing read use.
  s.applySettleMs = kAfterWriteMs;
  return s;
}

// Any sweep other than 1 gets the second name.
const char* sweepName(int sweep, const char* sweep1Name, const char* sweep2Name) {
  return sweep == 1 ? sweep1Name : sweep2Name;
}

}  // namespace

// m_sources holds kSweepValueCount slots per sweep. Its callback ignores which slot changed,
// because Sweep_Change rejudges both sweeps anyway.
EditSweepMemoriesWindow::EditSweepMemoriesWindow()
    : DeviceEditorWindow(PendingEditorHost::current(), settings()),
      m_sources(this, 2 * kSweepValueCount, [this](int) { Sweep_Change(); }) {
  for (const int sweep : {1, 2}) {
    for (platform::TextField* field :
         {StartFreq(sweep), EndFreq(sweep), StepFreq(sweep), StepTime(sweep)}) {
      connect(field, &platform::TextField::textChange, this,
              &EditSweepMemoriesWindow::Sweep_Change);
      field->setTypedTextFilter([this](const QString& key) { return Sweep_KeyDown(key); });
    }
    connect(Repeat(sweep), &platform::CheckBox::action, this,
            &EditSweepMemoriesWindow::Sweep_Change);
    // Each control is registered under its own slot, so the user's typing or clicking marks that
    // value as entered.
    m_sources.watchTyping(StartFreq(sweep), valueOf(sweep, kStart));
    m_sources.watchTyping(EndFreq(sweep), valueOf(sweep, kEnd));
    m_sources.watchTyping(StepFreq(sweep), valueOf(sweep, kStep));
    m_sources.watchTyping(StepTime(sweep), valueOf(sweep, kStepTime));
    m_sources.watchClicks(Repeat(sweep), valueOf(sweep, kRepeat));
  }
}

// Sweep 1 takes slots 0 to kSweepValueCount - 1 and sweep 2 takes the next block. For example,
// sweep 2's kEnd is slot kSweepValueCount + kEnd.
int EditSweepMemoriesWindow::valueOf(int sweep, SweepValue value) {
  return (sweep - 1) * kSweepValueCount + value;
}

QGroupBox* EditSweepMemoriesWindow::GroupBox1() const {
  return control<QGroupBox>("GroupBox1");
}

QGroupBox* EditSweepMemoriesWindow::GroupBox2() const {
  return control<QGroupBox>("GroupBox2");
}

platform::TextField* EditSweepMemoriesWindow::StartFreq(int sweep) const {
  return control<platform::TextField>(sweepName(sweep, "Sweep1StartFreq", "Sweep2StartFreq"));
}

platform::TextField* EditSweepMemoriesWindow::EndFreq(int sweep) const {
  return control<platform::TextField>(sweepName(sweep, "Sweep1EndFreq", "Sweep2EndFreq"));
}

platform::TextField* EditSweepMemoriesWindow::StepFreq(int sweep) const {
  return control<platform::TextField>(sweepName(sweep, "Sweep1StepFreq", "Sweep2StepFreq"));
}

platform::TextField* EditSweepMemoriesWindow::StepTime(int sweep) const {
  return control<platform::TextField>(sweepName(sweep, "Sweep1StepTime", "Sweep2StepTime"));
}

platform::CheckBox* EditSweepMemoriesWindow::Repeat(int sweep) const {
  return control<platform::CheckBox>(sweepName(sweep, "Sweep1Repeat", "Sweep2Repeat"));
}

QLabel* EditSweepMemoriesWindow::UnwrittenLine(int sweep) const {
  return control<QLabel>(sweepName(sweep, "Sweep1Unwritten", "Sweep2Unwritten"));
}

void EditSweepMemoriesWindow::showSweep(int sweep, const SweepFields& fields) {
  // Any other number would fall through sweepName to sweep 2's controls, so the reply is dropped
  // here.
  if (sweep != 1 && sweep != 2) {
    return;
  }
  // Every value is marked before the first field changes, so the changes they raise
  // judge the memory as this reply leaves it. The fields show whatever the reply held,
  // but only a reply in the generator's full form makes the memory read: one cut short
  // or garbled leaves it as if the reply were lost.
  const SweepTexts held = heldSweep(sweep);
  // One verdict covers the whole reply and is applied to every value below, so a single reply
  // never leaves the memory partly read.
  const bool full = isFullReply(held);
  const std::array<QString, kSweepValueCount> received{held.start, held.end, held.step,
                                                        held.stepTime, held.repeat};
  std::array<bool, kSweepValueCount> shows{};
  for (int value = 0; value < kSweepValueCount; ++value) {
    shows[value] = m_sources.replyArrived(valueOf(sweep, static_cast<SweepValue>(value)),
                                          received[value], full);
  }
  // These arrays index the text values by their SweepValue, up to kRepeat; the Repeat box is set
  // separately below.
  const std::array<platform::TextField*, kRepeat> textFields{StartFreq(sweep), EndFreq(sweep),
                                                            StepFreq(sweep), StepTime(sweep)};
  const std::array<QString, kRepeat> replies{fields.startMHz, fields.endMHz, fields.stepMHz,
                                             fields.stepTimeMs};
  for (int value = 0; value < kRepeat; ++value) {
    if (shows[value]) {
      textFields[value]->setValue(replies[value]);
    }
  }
  if (shows[kRepeat]) {
    Repeat(sweep)->setValue(fields.repeat);
  }
  // The memory is judged anew, also where a field kept what the user entered.
  Sweep_Change();
}

// Edits and replies in either group land here with no sweep given, so both reason lines are
// refreshed each time.
void EditSweepMemoriesWindow::Sweep_Change() {
  checkForChanges();
  showUnwritten(1);
  showUnwritten(2);
}

bool EditSweepMemoriesWindow::Sweep_KeyDown(const QString& key) {
  return GlobalState::isAlpha(key);
}

SweepInput EditSweepMemoriesWindow::input(int sweep) const {
  SweepInput in{StartFreq(sweep)->value(), EndFreq(sweep)->value(), StepFreq(sweep)->value(),
                StepTime(sweep)->value(), Repeat(sweep)->value()};
  // read stays true only if every value of the sweep was read, so one lost reply leaves the whole
  // memory unread. entered, by contrast, is kept per value.
  in.read = true;
  for (int value = 0; value < kSweepValueCount; ++value) {
    const int number = valueOf(sweep, static_cast<SweepValue>(value));
    in.read = in.read && m_sources.isRead(number);
    in.entered[static_cast<std::size_t>(value)] = m_sources.isEntered(number);
  }
  return in;
}

void EditSweepMemoriesWindow::showUnwritten(int sweep) {
  platform::reason_line::show(UnwrittenLine(sweep), unwrittenText(unwrittenChange(input(sweep))));
}

// A difference from the held texts in either sweep is enough.
bool EditSweepMemoriesWindow::hasValidChange() const {
  for (const int sweep : {1, 2}) {
    if (countsAsChanged(input(sweep), heldSweep(sweep))) {
      return true;
    }
  }
  return false;
}

bool EditSweepMemoriesWindow::hasUnwrittenChange() const {
  for (const int sweep : {1, 2}) {
    if (unwrittenChange(input(sweep)) != Unwritten::kNone) {
      return true;
    }
  }
  return false;
}

// Each lambda is built now but runs at its turn. So sweep 2 is judged only after sweep 1 has been
// sent and kAfterWriteMs has passed, and it includes any reply that arrived in between.
std::vector<WriteStep> EditSweepMemoriesWindow::writeSteps() {
  std::vector<WriteStep> steps;
  for (const int sweep : {1, 2}) {
    // Built from the controls as they are when its turn comes.
    steps.push_back({[this, sweep]() -> QByteArray {
                       const std::optional<SweepTexts> texts = writableSweep(input(sweep));
                       // When the sweep is not writable, the step yields an empty command and
                       // marks nothing as sent, so the user's entries stay entered.
                       if (!texts) {
                         return {};
                       }
                       // The whole sweep is marked as sent, matching the one command that carries
                       // all of its values.
                       for (int value = 0; value < kSweepValueCount; ++value) {
                         m_sources.sent(valueOf(sweep, static_cast<SweepValue>(value)));
                       }
                       return writeCommand(sweep, *texts);
                     },
                     true, kAfterWriteMs});
  }
  // This closing read refills both groups with what the generator stored.
  steps.push_back({[] { return QByteArray(kReadCommand); }, true, kAfterWriteMs});
  return steps;
}

// Only the two groups are switched here; the buttons have no parent group in the layout and are
// not touched.
void EditSweepMemoriesWindow::setInputsEnabled(bool enabled) {
  GroupBox1()->setEnabled(enabled);
  GroupBox2()->setEnabled(enabled);
}
