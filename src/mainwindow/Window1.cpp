/*
 * Builds the main window and ties its controls, timers and serial port to the handlers declared in
 * the header. The constructor lays out the content from the window1layout table, creates the port
 * and both timers, hands the Operate controls to the reply targets, and then binds every control
 * event and menu item. Every accessor used here looks its control up in m_layout, so the layout
 * must be built before any of them is called. The serial link is attached to RadioState while the
 * window binds it, and is detached on destruction only if it is still the attached link. Open and
 * close events reach the controls first and then the window's own Event_Open and Event_Close.
 */
#include "mainwindow/Window1.h"

#include "core/Globals.h"
#include "editors/EditorReplyTargets.h"
#include "link/OperateReplyTargets.h"
#include "link/PortChoice.h"
#include "link/RadioState.h"
#include "link/ReplyParser.h"
#include "link/TerminalText.h"
#include "mainwindow/MenuBar1.h"
#include "mainwindow/Window1Layout.h"
#include "platform/QtSerialLink.h"
#include "platform/SerialLink.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/PopupMenu.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/RadioButton.h"
#include "platform/controls/TabPanel.h"
#include "platform/controls/TextArea.h"
#include "platform/controls/TextField.h"
#include "platform/controls/UpDownArrows.h"
#include "platform/layout/ControlDecl.h"
#include "platform/layout/ControlRegistry.h"
#include "platform/layout/LayoutBuilder.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <utility>

using platform::CheckBox;
using platform::PopupMenu;
using platform::PushButton;
using platform::RadioButton;
using platform::TabPanel;
using platform::TextArea;
using platform::TextField;
using platform::UpDownArrows;

namespace {

// Interval of the mouse-up timer; the constructor sets it but never starts the timer.
constexpr int kMouseUpTimerMs = 20;
// Interval of the kill timer; nothing in this file starts it or connects its timeout.
constexpr int kKillTimerMs = 250;

}  // namespace

// The order of steps matters: controls are built before the accessors are used, the port exists
// before bindHandlers binds it, and the reply targets are made before any handler can fire.
Window1::Window1() {
  // The menu bar is put on before resizing, because the resize adds the menu bar's height.
  MenuBar1::instance().setOn(*this);
  applyWindowSettings();

  auto* content = new QWidget(this);
  setCentralWidget(content);
  // Creates every control of the layout table on the content widget; from here on each accessor
  // can find its control by name.
  m_layout = new platform::LayoutBuilder(content, window1layout::kContentSize);
  m_layout->build(window1layout::controls());
  m_layout->setKeyboardOrder(window1layout::keyboardOrder());
  content->setMinimumSize(window1layout::kMinimumContentSize);
  content->setMaximumSize(window1layout::kMaximumContentSize);
  // The window is the content size plus the menu bar's height, so the content area starts at
  // kContentSize. For example, 600x400 content under a 22-pixel bar gives a 600x422 window.
  resize(window1layout::kContentSize.width(),
         window1layout::kContentSize.height() + menuBar()->sizeHint().height());

  // This is the real port; setSerial1ForTesting may later put a scripted one in its place.
  m_serial1 = std::make_unique<platform::QtSerialLink>();
  // Both timers are children of the window, so Qt deletes them with it; both are created stopped.
  m_mouseUpTimer = new QTimer(this);
  m_mouseUpTimer->setInterval(kMouseUpTimerMs);
  m_killTimer = new QTimer(this);
  m_killTimer->setInterval(kKillTimerMs);

  // The reply targets get the Operate page's controls: the frequency field, the output check box,
  // the 4 level buttons and the 12 memory buttons, with array slot i holding member i.
  OperateReplyTargets::Controls operate;
  operate.currentFreq = CurrentFreq();
  operate.enableOutput = EnableOutput();
  for (int i = 0; i < 4; ++i) {
    operate.outputLevel[i] = OutputLevel(i);
  }
  for (int i = 0; i < 12; ++i) {
    operate.freqMemory[i] = FreqMemory(i);
  }
  m_replyTargets = std::make_unique<EditorReplyTargets>(operate);
  // The terminal feed writes received text into TesterTermField and is a child of the window.
  m_terminalFeed = new TerminalFeed(*TesterTermField(), this);

  // bindHandlers also binds the serial port and attaches it to RadioState, so the port is live
  // once this returns.
  bindHandlers();
  AddMenuHandlers();

  // The sink holds a QPointer, so a status update that arrives after the window is gone does
  // nothing instead of touching a deleted window.
  Globals.statusSink = [window = QPointer<Window1>(this)] {
    if (!window.isNull()) {
      window->SetStatus();
    }
  };
}

// Detaches only when RadioState still holds this window's port, so a link attached elsewhere is
// left alone. Without this, RadioState would keep a pointer to the port that m_serial1 is about to
// delete.
Window1::~Window1() {
  if (RadioState.link() == m_serial1.get()) {
    RadioState.attach(nullptr);
  }
}

void Window1::applyWindowSettings() {
  setWindowTitle(window1layout::kTitle);
  // A document window: title bar, close, minimise and zoom boxes, no full-screen box.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowCloseButtonHint);
}

void Window1::eventOpen() {
  // The controls hear Open before the window does.
  StatusField()->raiseOpen();
  Event_Open();
}

void Window1::eventClose() {
  // The controls hear Close before the window does, so the port menu's last choice is
  // recorded before the window saves it.
  SerialPortMenu()->raiseClose();
  Event_Close();
  // The program ends with its main window, whatever else is open; the port goes first,
  // so its lock is released even if the process is then cut short. A start-up that is
  // cut short ends the program itself once it has stopped.
  Serial1().close();
  if (!m_closedDuringStartup) {
    QCoreApplication::quit();
  }
}

void Window1::keyPressEvent(QKeyEvent* event) {
  // A modifier key pressed alone never reaches Event_KeyDown. A key that Event_KeyDown consumes is
  // accepted and stops here; any other key goes to QMainWindow's default handling.
  if (!platform::isModifierKey(event) && Event_KeyDown(platform::keyText(event))) {
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

// --- Binding -------------------------------------------------------------------------------

void Window1::bindHandlers() {
  // Wraps a handler of (point, contextual) so it can take a QMouseEvent. The event's fractional
  // position is rounded to whole pixels, so (10.6, 4.2) becomes (11, 4).
  auto mouseDown = [](auto handler) {
    return [handler](QMouseEvent* event) {
      return handler(event->position().toPoint(), platform::isContextualClick(event));
    };
  };
  // Every member of an array calls the array's handler with its own index.
  auto forEachMember = [this](const char* name, const auto& bind) {
    // Scans the whole registry on each call, so every member of the name is bound whatever its
    // order. Entries with a negative index are single controls and are skipped.
    for (const platform::ControlEntry& entry : m_layout->registry().entries()) {
      if (qstrcmp(entry.decl.name, name) == 0 && entry.decl.index >= 0) {
        // The index is widened to qint64 to match the handlers' index parameter.
        bind(entry.widget, static_cast<qint64>(entry.decl.index));
      }
    }
  };

  connect(TabPanel1(), &TabPanel::change, this, &Window1::TabPanel1_Change);
  connect(SerialPortMenu(), &PopupMenu::change, this, &Window1::SerialPortMenu_Change);
  connect(SerialPortMenu(), &PopupMenu::closing, this, &Window1::SerialPortMenu_Close);
  FolderPath()->setHoldsPath(true);
  FolderPath()->setKeyDownHandler(
      [this](const QString& key, QKeyEvent*) { return FolderPath_KeyDown(key); });
  connect(DefaultButton(), &PushButton::action, this, &Window1::DefaultButton_Action);
  connect(BrowseButton(), &PushButton::action, this, &Window1::BrowseButton_Action);
  connect(StatusField(), &TextArea::textChange, this, &Window1::StatusField_TextChange);
  connect(StatusField(), &TextArea::open, this, &Window1::StatusField_Open);
  StatusField()->setKeyDownHandler(
      [this](const QString& key, QKeyEvent*) { return StatusField_KeyDown(key); });
  StatusField()->setMouseDownHandler(mouseDown(
      [this](const QPoint& at, bool contextual) { return StatusField_MouseDown(at, contextual); }));
  forEachMember("CommandMacroButton", [this](QWidget* member, qint64 index) {
    // The index is captured by value, so each button keeps its own number: member 3 calls
    // CommandMacroButton_Action(3).
    connect(static_cast<PushButton*>(member), &PushButton::action, this,
            [this, index] { CommandMacroButton_Action(index); });
  });
  TesterTermField()->setKeyDownHandler(
      [this](const QString& key, QKeyEvent*) { return TesterTermField_KeyDown(key); });
  TesterTermField()->setMouseDownHandler(mouseDown([this](const QPoint& at, bool contextual) {
    return TesterTermField_MouseDown(at, contextual);
  }));
  TesterField()->setKeyDownHandler(
      [this](const QString& key, QKeyEvent*) { return TesterField_KeyDown(key); });
  forEachMember("FreqMemory", [this](QWidget* member, qint64 index) {
    connect(static_cast<PushButton*>(member), &PushButton::action, this,
            [this, index] { FreqMemory_Action(index); });
  });
  connect(Edit(), &PushButton::action, this, &Window1::Edit_Action);
  connect(UpDownArrows1(), &UpDownArrows::up, this, &Window1::UpDownArrows1_Up);
  connect(UpDownArrows1(), &UpDownArrows::down, this, &Window1::UpDownArrows1_Down);
  connect(StepSize(), &TextField::textChange, this, &Window1::StepSize_TextChange);
  connect(CurrentFreq(), &TextField::textChange, this, &Window1::CurrentFreq_TextChange);
  forEachMember("OutputLevel", [this](QWidget* member, qint64 index) {
    connect(static_cast<RadioButton*>(member), &RadioButton::action, this,
            [this, index] { OutputLevel_Action(index); });
  });
  connect(EnableOutput(), &CheckBox::action, this, &Window1::EnableOutput_Action);
  connect(RefreshPortButton(), &PushButton::action, this, &Window1::RefreshPortButton_Action);
  connect(TestCommunicationsButton(), &PushButton::action, this,
          &Window1::TestCommunicationsButton_Action);
  connect(GetRevButton(), &PushButton::action, this, &Window1::GetRevButton_Action);
  connect(CopyNewFilesButton(), &PushButton::action, this, &Window1::CopyNewFilesButton_Action);
  connect(SendRZ7Button(), &PushButton::action, this, &Window1::SendRZ7Button_Action);
  connect(Sweep1(), &PushButton::action, this, &Window1::Sweep1_Action);
  connect(Sweep2(), &PushButton::action, this, &Window1::Sweep2_Action);
  connect(Sweep21(), &PushButton::action, this, &Window1::Sweep21_Action);
  connect(Info(), &PushButton::action, this, &Window1::Info_Action);
  connect(EditFrequencyMemories(), &PushButton::action, this,
          &Window1::EditFrequencyMemories_Action);
  connect(EditSweepMemories(), &PushButton::action, this, &Window1::EditSweepMemories_Action);
  connect(EditOtherSettings(), &PushButton::action, this, &Window1::EditOtherSettings_Action);
  connect(EditMacrosButton1(), &PushButton::action, this, &Window1::EditMacrosButton1_Action);
  connect(ClearButton(), &PushButton::action, this, &Window1::ClearButton_Action);
  // The serial port is bound after all the controls, and the mouse-up timer's timeout is bound
  // last.
  bindSerial1();
  connect(m_mouseUpTimer, &QTimer::timeout, this, &Window1::MouseUpTimer_Action);
}

void Window1::bindSerial1() {
  // RadioState is pointed at whichever link is being bound, a test's replacement included.
  RadioState.attach(m_serial1.get());
  connect(m_serial1.get(), &platform::SerialLink::dataAvailable, this,
          &Window1::Serial1_DataAvailable);
  // Named as it was opened, as the lines of writes it refused name it: the remembered name
  // finds its port whatever the letters' case, so at start-up it may be spelt otherwise.
  connect(m_serial1.get(), &platform::SerialLink::lost, this, [this](const QString& reason) {
    Globals.SetStatusText(portLostLine(Serial1().portName(), reason), false);
  });
  connect(m_serial1.get(), &platform::SerialLink::heldWriteNotSent, this,
          &Window1::heldWriteNotSent);
  // Raised while the port closes, before another name is set: the name is the closed port's.
  connect(m_serial1.get(), &platform::SerialLink::closedWithBytesUnsent, this,
          [this](qint64 count) {
            Globals.SetStatusText(portClosedUnsentLine(Serial1().portName(), count), false);
          });
}

// The move assignment deletes the old link, and its connections go with it; the new link is then
// bound from scratch, so the handlers hear only its signals.
void Window1::setSerial1ForTesting(std::unique_ptr<platform::SerialLink> link) {
  m_serial1 = std::move(link);
  bindSerial1();
}
