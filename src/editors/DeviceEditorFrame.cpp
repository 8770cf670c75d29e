#include "editors/DeviceEditorFrame.h"

#include "mainwindow/ProgramWindows.h"
#include "platform/Clock.h"
#include "platform/SerialLink.h"
#include "platform/Services.h"
#include "platform/controls/PushButton.h"
#include "platform/layout/FixedContent.h"
#include "platform/layout/LayoutBuilder.h"

#include <QKeyEvent>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace {

constexpr QSize kContentSize{420, 384};
constexpr QPoint kBesideMainWindow{100, 20};
// Long enough for a command at 9600 bit/s; a port that never sends must not hang the
// window.
constexpr int kSendTimeoutMs = 1000;

const EditorHost* s_pendingHost = nullptr;
const EditorHost kNoHost;

}  // namespace

PendingEditorHost::PendingEditorHost(const EditorHost& host) {
  s_pendingHost = &host;
}

PendingEditorHost::~PendingEditorHost() {
  s_pendingHost = nullptr;
}

const EditorHost& PendingEditorHost::current() {
  return s_pendingHost != nullptr ? *s_pendingHost : kNoHost;
}

DeviceEditorFrame::DeviceEditorFrame(const EditorHost& host, const Settings& settings)
    : QDialog(host.mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      m_host(host),
      m_settings(settings) {
  joinProgram(*this);
  setWindowTitle(settings.title);
  setModal(true);

  QWidget* content = platform::makeFixedContentArea(*this, kContentSize);

  m_layout = new platform::LayoutBuilder(content, kContentSize);
  m_layout->build(settings.controls);
  m_layout->setKeyboardOrder(settings.keyboardOrder);

  connect(OKButton(), &platform::PushButton::action, this, &DeviceEditorFrame::OKButton_Action);
  connect(CancelButton(), &platform::PushButton::action, this,
          &DeviceEditorFrame::CancelButton_Action);
  connect(ApplyButton(), &platform::PushButton::action, this,
          &DeviceEditorFrame::ApplyButton_Action);
}

DeviceEditorFrame::~DeviceEditorFrame() {
  // A window destroyed without closing (the program ends) leaves no editor marked open.
  if (!m_closed && m_settings.editingFlag != nullptr) {
    Globals.*m_settings.editingFlag = false;
  }
}

platform::PushButton* DeviceEditorFrame::OKButton() const {
  return control<platform::PushButton>("OKButton");
}

platform::PushButton* DeviceEditorFrame::CancelButton() const {
  return control<platform::PushButton>("CancelButton");
}

platform::PushButton* DeviceEditorFrame::ApplyButton() const {
  return control<platform::PushButton>("ApplyButton");
}

void DeviceEditorFrame::openEditor() {
  if (m_host.mainWindow != nullptr) {
    // Content beside content: the offset holds whatever frames the system draws.
    setGeometry(QRect(m_host.mainWindow->geometry().topLeft() + kBesideMainWindow, size()));
  }
  m_startup = m_settings.holdApplyWhileOpening;
  if (m_startup && m_settings.longestHoldMs > 0) {
    platform::clock().singleShot(m_settings.longestHoldMs, this, [this] { endStartupHold(); });
  }
  Globals.*m_settings.editingFlag = true;
  write(m_settings.readCommand);
}

void DeviceEditorFrame::editorClosed() {
  m_closed = true;
  Globals.*m_settings.editingFlag = false;
}

void DeviceEditorFrame::endStartupHold() {
  if (!m_startup) {
    return;
  }
  m_startup = false;
  // What was typed during the hold counts now, without waiting for the next key.
  if (!m_closed) {
    checkForChanges();
  }
}

void DeviceEditorFrame::checkForChanges() {
  ApplyButton()->setEnabled(!startup() && !m_applyHeldByWrite && hasValidChange());
}

bool DeviceEditorFrame::beginWrite() {
  if (m_writing || m_closed) {
    return false;
  }
  m_writing = true;
  return true;
}

bool DeviceEditorFrame::endWrite() {
  m_writing = false;
  if (m_closed) {
    // The close box closed the window while the write let events run; it was kept
    // alive until now so that the write never ran on a deleted window.
    deleteLater();
    return false;
  }
  return true;
}

void DeviceEditorFrame::ApplyChanges() {
  runWriteSteps(writeSteps(), ApplyDuringWrite::Disabled);
}

void DeviceEditorFrame::ApplyButton_Action() {
  if (!beginWrite()) {
    return;
  }
  ApplyChanges();
  if (!m_closed && m_settings.applySettleMs > 0) {
    platform::clock().runEventLoopFor(m_settings.applySettleMs);
  }
  if (endWrite()) {
    checkForChanges();
  }
}

void DeviceEditorFrame::OKButton_Action() {
  if (!beginWrite()) {
    return;
  }
  // A change typed during the opening hold counts: closing over it would drop it.
  // Values not yet read are still not written.
  endStartupHold();
  // Judged before the write: what it cannot write is not written by it, whatever its
  // read-back then makes of the fields.
  const bool keepOpen = hasUnwrittenChange();
  if (ApplyButton()->isEnabled()) {
    ApplyChanges();
  }
  if (!endWrite()) {
    return;
  }
  if (keepOpen) {
    // The window stays, as after "Apply", and still shows what was not written.
    checkForChanges();
    return;
  }
  close();
}

void DeviceEditorFrame::CancelButton_Action() {
  close();
}

bool DeviceEditorFrame::runWriteSequence(const std::vector<WriteStep>& steps,
                                         ApplyDuringWrite apply) {
  if (!beginWrite()) {
    return false;
  }
  runWriteSteps(steps, apply);
  return endWrite();
}

void DeviceEditorFrame::runWriteSteps(const std::vector<WriteStep>& steps,
                                      ApplyDuringWrite apply) {
  m_applyHeldByWrite = apply == ApplyDuringWrite::Disabled;
  setInputsEnabled(false);
  setButtonsEnabled(false, apply);
  for (const WriteStep& step : steps) {
    if (step.command) {
      const QByteArray command = step.command();
      if (command.isEmpty()) {
        continue;
      }
      write(command);
      if (step.waitUntilSent && m_host.serial1 != nullptr) {
        m_host.serial1->waitUntilSent(kSendTimeoutMs);
      }
    }
    if (step.settleMs > 0) {
      platform::clock().runEventLoopFor(step.settleMs);
      if (m_closed) {
        break;  // the rest of the write belongs to a window the user has closed
      }
    }
  }
  m_applyHeldByWrite = false;
  if (m_closed) {
    return;
  }
  setInputsEnabled(true);
  setButtonsEnabled(true, ApplyDuringWrite::Kept);
}

void DeviceEditorFrame::setButtonsEnabled(bool enabled, ApplyDuringWrite apply) {
  CancelButton()->setEnabled(enabled);
  OKButton()->setEnabled(enabled);
  if (apply == ApplyDuringWrite::Disabled) {
    ApplyButton()->setEnabled(enabled);
  }
}

void DeviceEditorFrame::write(const QByteArray& command) {
  if (m_host.serial1 != nullptr) {
    m_host.serial1->write(command);
  }
}

void DeviceEditorFrame::keyPressEvent(QKeyEvent* event) {
  // Escape presses "Cancel", and so does nothing while "Cancel" is disabled; Return
  // presses nothing, as no button is the default.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    if (CancelButton()->isEnabled()) {
      CancelButton()->push();
    }
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
