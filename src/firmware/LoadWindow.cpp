/*
 * Runs one firmware load inside a fixed-size modal dialog that holds a log, a progress bar and a
 * Close/Cancel button. Opening sets the global loading flag, clears any earlier cancel and starts
 * a 250 ms single-shot timer. Its timeout calls BeginLoad, which runs the load function
 * synchronously inside the dialog's modal loop and then sets the end state. The button and a close
 * both stop a load only through Globals.m_cancelling, which the loader reads. m_closed keeps the
 * steps after the load from touching a window that is already closed.
 */
#include "firmware/LoadWindow.h"

#include "core/Globals.h"
#include "firmware/MCULoader.h"
#include "link/TextAreaEditing.h"
#include "mainwindow/ProgramWindows.h"
#include "platform/ContextMenu.h"
#include "platform/Keyboard.h"
#include "platform/Services.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TextArea.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

using editingmenu::kCopy;
using editingmenu::kCut;
using editingmenu::kDelete;
using editingmenu::kSelectAll;

namespace {

// The load starts a moment after the window has come up, inside its modal show.
constexpr int kStartDelayMs = 250;
// The range used before and after a load; the loader sets its own maximum while blocks are being
// sent.
constexpr int kFullBar = 100;

const QString kClose = QStringLiteral("Close");
const QString kCancel = QStringLiteral("Cancel");

}  // namespace

LoadWindow::LoadWindow()
    : SingleInstanceWindow(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowCloseButtonHint),
      m_groupBox1(new QGroupBox(this)),
      m_activityLog(new platform::TextArea(m_groupBox1)),
      m_progressBar1(new QProgressBar(this)),
      m_closeIt(new platform::PushButton(this)),
      m_timer1(new QTimer(this)) {
  joinProgram(*this);
  setWindowTitle(QStringLiteral("Loading RZ7 Firmware"));
  setFixedSize(kWidth, kHeight);
  setModal(true);

  m_groupBox1->setObjectName(QStringLiteral("GroupBox1"));
  m_groupBox1->setGeometry(12, 14, 476, 242);

  // Placed in window coordinates (20, 23), inside the group box.
  m_activityLog->setObjectName(QStringLiteral("ActivityLog"));
  // Child coordinates are relative to the group box at (12, 14), so window point (20, 23) becomes
  // (8, 9).
  m_activityLog->setGeometry(20 - 12, 23 - 14, 460, 225);
  m_activityLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_activityLog->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_activityLog->setLineWrapMode(QTextEdit::NoWrap);
  m_activityLog->setTabChangesFocus(true);
  m_activityLog->setStyleSheet(QStringLiteral("color: black; background: white;"));
  // A long load writes many lines; the log keeps no undo history of them.
  m_activityLog->document()->setUndoRedoEnabled(false);

  m_progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  m_progressBar1->setGeometry(12, 275, 360, 20);
  m_progressBar1->setRange(0, kFullBar);
  m_progressBar1->setValue(0);
  m_progressBar1->setTextVisible(false);

  m_closeIt->setObjectName(QStringLiteral("CloseIt"));
  m_closeIt->setGeometry(390, 273, 90, 20);
  m_closeIt->setText(kClose);
  // Neither default nor auto-default, so Enter never presses Cancel or Close.
  m_closeIt->setAutoDefault(false);
  m_closeIt->setDefault(false);

  m_timer1->setObjectName(QStringLiteral("Timer1"));
  m_timer1->setInterval(kStartDelayMs);
  m_timer1->setSingleShot(true);

  // Looked up when BeginLoad runs, so a test can replace it after construction.
  load = [] { return MCULoader.Load(); };

  connect(m_timer1, &QTimer::timeout, this, &LoadWindow::Timer1_Action);
  connect(m_closeIt, &platform::PushButton::action, this, &LoadWindow::CloseIt_Action);
  connect(m_activityLog, &platform::TextArea::textChange, this,
          &LoadWindow::ActivityLog_TextChange);
  m_activityLog->setKeyDownHandler(
      [this](const QString& key, QKeyEvent*) { return ActivityLog_KeyDown(key); });
  m_activityLog->setMouseDownHandler([this](QMouseEvent* event) {
    return ActivityLog_MouseDown(event->position().toPoint(),
                                 platform::isContextualClick(event));
  });
}

LoadWindow::~LoadWindow() = default;

void LoadWindow::eventOpen() {
  // The loader draws on the bar and writes its verbose hex dump only while this flag is set.
  Globals.m_loadingfirmware = true;
  // A new load starts uncancelled, whatever the last one was told.
  Globals.m_cancelling = false;
  m_timer1->start();
}

void LoadWindow::eventClose() {
  // Set first, so that BeginLoad, finishLoad and showFinished leave a closed window alone.
  m_closed = true;
  // The start goes with the window: closed before its time, no load runs.
  m_timer1->stop();
  Globals.m_loadingfirmware = false;
  if (m_loading) {
    // Closing the window (the close box, or quitting) stops a running load.
    Globals.m_cancelling = true;
  }
}

void LoadWindow::keyPressEvent(QKeyEvent* event) {
  // Ignoring Escape keeps QDialog from rejecting, and so from closing, the window in the middle of
  // a load.
  if (event->key() == Qt::Key_Escape) {
    event->ignore();
    return;
  }
  QDialog::keyPressEvent(event);
}

void LoadWindow::Timer1_Action() {
  BeginLoad();
}

void LoadWindow::BeginLoad() {
  // Guards against a second timeout, or a timeout that fires after the window has closed.
  if (m_loading || m_closed) {
    return;
  }
  m_loading = true;
  m_closeIt->setText(kCancel);
  m_progressBar1->setValue(0);
  // An empty load function counts as a failed load and is never called.
  m_loadSucceeded = load && load();
  finishLoad();
  // Cleared only after finishLoad, so a close during the end steps still counts as a close of a
  // running load.
  m_loading = false;
}

void LoadWindow::finishLoad() {
  if (!m_loadSucceeded) {
    Globals.SetStatusText(QStringLiteral("RZ7 firmware load failed"), false);
    if (!m_closed) {
      showFinished();
    }
    return;
  }
  // A successful load leaves the window open only when Trace is on, so that the log can be read.
  if (Globals.m_Verbose && Globals.m_loadingfirmware && !m_closed) {
    showFinished();
    return;
  }
  if (!m_closed) {
    close();
  }
}

void LoadWindow::showFinished() {
  // The loader leaves the maximum at 0, which shows a busy bar; the range is restored so that 100
  // shows a full bar.
  m_progressBar1->setRange(0, kFullBar);
  m_progressBar1->setValue(kFullBar);
  Globals.SetStatusText(QStringLiteral("Click \"Close\" to close this window"), true);
  // The status line runs the event loop: the user may have closed the window meanwhile.
  if (!m_closed) {
    m_closeIt->setText(kClose);
    m_closeIt->setEnabled(true);
  }
}

void LoadWindow::CloseIt_Action() {
  // The button reads "Cancel" from the start of the load until showFinished sets it back to
  // "Close".
  if (sameText(m_closeIt->text(), kCancel)) {
    // The load stops at its next block; the button has done its part.
    Globals.m_cancelling = true;
    // The button stays disabled until showFinished enables it again.
    m_closeIt->setEnabled(false);
    return;
  }
  close();
}

bool LoadWindow::ActivityLog_KeyDown(const QString& key) {
  // The shortcuts act only while something is selected. This handler returns false in every case.
  if (platform::isMenuShortcutKeyDown() && m_activityLog->selectionLength() > 0) {
    const QString letter = key.toLower();
    if (letter == u"a") {
      applyEditingChoice(*m_activityLog, kSelectAll);
    } else if (letter == u"c") {
      applyEditingChoice(*m_activityLog, kCopy);
    } else if (letter == u"x") {
      applyEditingChoice(*m_activityLog, kCut);
    }
  }
  return false;
}

bool LoadWindow::ActivityLog_MouseDown(const QPoint& position, bool contextualClick) {
  if (!contextualClick) {
    return false;
  }
  // All three menu entries are enabled only when there is a selection.
  const bool hasSelection = m_activityLog->selectionLength() > 0;
  const QString choice = platform::contextMenuChooser().choose(
      {{kCopy, hasSelection}, {kCut, hasSelection}, {kDelete, hasSelection}},
      m_activityLog->viewport()->mapToGlobal(position));
  applyEditingChoice(*m_activityLog, choice);
  return true;
}

void LoadWindow::ActivityLog_TextChange() {
  // Every change moves the selection to the end of the text.
  m_activityLog->setSelection(m_activityLog->textLength());
}
