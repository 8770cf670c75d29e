#pragma once

#include "core/Globals.h"
#include "platform/layout/ControlDecl.h"
#include "platform/layout/LayoutBuilder.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <functional>
#include <span>
#include <vector>

namespace platform {
class PushButton;
class SerialLink;
}  // namespace platform

// What a device editor needs of the main window: its place, to stand beside it and
// belong to it, and its serial port, the one link to the generator.
struct EditorHost {
  QWidget* mainWindow = nullptr;
  platform::SerialLink* serial1 = nullptr;
};

// One step of a write sequence: a command, then the waits that follow it.
struct WriteStep {
  // Built when the step runs, from the fields as they are then; an empty command skips
  // the step, waits and all. A step without a command is a pause.
  std::function<QByteArray()> command;
  // Waits until the port has sent it.
  bool waitUntilSent = false;
  // Then lets the event loop run this long, so replies are parsed meanwhile.
  int settleMs = 0;
};

// The frame the three device-settings editors share: a modal window of 420 x 384 beside
// the main window, with "OK", "Cancel" (Escape) and "Apply" (enabled exactly while the
// editor has a change it can write: a valid value that differs from the generator's
// copy, or one the user entered while the generator's reply was lost). "OK" writes as "Apply" does
// when "Apply" is enabled, then closes, unless the editor shows a change of the user's
// that it could not write: closing would drop it as if it had been written.
//
// Opening sets the editor's editing flag in Globals, so the reply parser fills its
// fields, and writes its read command without waiting. A write disables the inputs,
// runs its steps, and re-enables everything but "Apply". While a write runs, a second
// "Apply" or "OK" does nothing; the close box still closes the window, and then the
// rest of the write is dropped without touching a control.
class DeviceEditorFrame : public QDialog {
  Q_OBJECT

 public:
  struct Settings {
    QString title;
    // The controls, among them "OKButton", "CancelButton" and "ApplyButton".
    std::span<const platform::ControlDecl> controls;
    std::span<const platform::ControlRef> keyboardOrder;
    // The editing flag in Globals.
    bool GlobalState::*editingFlag = nullptr;
    QByteArray readCommand;
    // Hold "Apply" disabled from opening until the reply parser ends the hold,
    bool holdApplyWhileOpening = false;
    // or, when above 0, until this long has passed on the program's clock: a reply
    // that never comes must not keep "Apply" off for the whole opening. The hold's end
    // checks again, so a change typed meanwhile enables "Apply" then.
    int longestHoldMs = 0;
    // How long "Apply" lets the event loop run after the write before checking again.
    int applySettleMs = 0;
  };

  DeviceEditorFrame(const EditorHost& host, const Settings& settings);
  ~DeviceEditorFrame() override;

  platform::PushButton* OKButton() const;
  platform::PushButton* CancelButton() const;
  platform::PushButton* ApplyButton() const;

  // "Apply" := enabled exactly when the editor has a valid change and nothing holds it.
  void checkForChanges();
  // The start-up hold (the editor's `startup` flag): ended by the reply parser once
  // the opening replies are in, or by a timer once its longest time has passed. Its end
  // runs checkForChanges.
  bool startup() const { return m_startup; }
  void endStartupHold();

  void ApplyButton_Action();
  void OKButton_Action();
  void CancelButton_Action();

  // A handler that writes is running; the window is not deleted before it ends.
  bool isWriting() const { return m_writing; }
  bool isClosed() const { return m_closed; }

 protected:
  // The editor's own part.
  virtual bool hasValidChange() const = 0;
  // A change the user made that cannot be written, which the window shows as such.
  virtual bool hasUnwrittenChange() const { return false; }
  // The write steps of an apply, ending with the read command.
  virtual std::vector<WriteStep> writeSteps() = 0;
  // Enables or disables the editor's inputs (not the three buttons).
  virtual void setInputsEnabled(bool enabled) = 0;

  enum class ApplyDuringWrite { Disabled, Kept };
  // Runs a write sequence of the editor's own (the factory default) as "Apply" runs
  // its write: nothing when a write is already running. False when nothing ran or the
  // window closed meanwhile.
  bool runWriteSequence(const std::vector<WriteStep>& steps, ApplyDuringWrite apply);

  // The window's Open and Close events.
  void openEditor();
  void editorClosed();

  platform::LayoutBuilder& layout() const { return *m_layout; }
  template <typename Control>
  Control* control(const char* name, int index = -1) const {
    return m_layout->control<Control>(QString::fromLatin1(name), index);
  }

  void keyPressEvent(QKeyEvent* event) override;

 private:
  // A write handler's bounds: begin refuses while another runs (or the window has
  // closed); end says whether the window is still open, and deletes a window that was
  // closed meanwhile.
  bool beginWrite();
  bool endWrite();
  // The editor's changes, then the read command.
  void ApplyChanges();
  // The inputs, "OK" and "Cancel" disabled ("Apply" too unless kept), the steps, and
  // everything but "Apply" enabled again; stops when the window closes meanwhile.
  void runWriteSteps(const std::vector<WriteStep>& steps, ApplyDuringWrite apply);
  void write(const QByteArray& command);
  void setButtonsEnabled(bool enabled, ApplyDuringWrite apply);

  EditorHost m_host;
  Settings m_settings;
  platform::LayoutBuilder* m_layout = nullptr;
  bool m_startup = false;
  bool m_writing = false;
  // "Apply" stays disabled until the running write ends.
  bool m_applyHeldByWrite = false;
  bool m_closed = false;
};

// The host for the editor being made: the editors are made by their single-instance
// accessor, which passes no arguments, so the opener puts the host here for the
// duration of that access.
class PendingEditorHost {
 public:
  explicit PendingEditorHost(const EditorHost& host);
  ~PendingEditorHost();
  PendingEditorHost(const PendingEditorHost&) = delete;
  PendingEditorHost& operator=(const PendingEditorHost&) = delete;

  static const EditorHost& current();
};
