/*
 * Builds the macro editor's fixed layout from compile-time control tables, fills its fifteen label
 * and command fields from the main window when it opens, and writes them back on Save. open hands
 * the main window to the argument-less constructor through a file-static pointer that is set only
 * around the instance() call. Each command field sends its key and mouse presses to the shared
 * macro-command handlers; the label fields get none. Save replaces entries of the main window's
 * two lists in place and re-captions its macro buttons; Cancel only closes.
 */
#include "editors/CommandMacroWin.h"

#include "editors/MacroCommandEditing.h"
#include "link/MacroEditorPlacement.h"
#include "mainwindow/ProgramWindows.h"
#include "mainwindow/Window1.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TextArea.h"
#include "platform/controls/TextField.h"
#include "platform/layout/ControlDecl.h"
#include "platform/layout/FixedContent.h"
#include "platform/layout/LayoutBuilder.h"

#include <QLabel>
#include <QMouseEvent>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <array>

namespace {

using platform::ControlDecl;
using platform::ControlRef;
using enum platform::ControlKind;

// The fixed content area: the bottom buttons, at top 464 and 20 pixels high, end at 484, inside
// the 500-pixel height.
constexpr QSize kContentSize{594, 500};
constexpr int kMacroCount = CommandMacroWin::kMacroCount;

// The rows lie 28 pixels apart, but for the tenth and eleventh, 27 apart.
constexpr std::array<int, kMacroCount> kRowTops{39,  67,  95,  123, 151, 179, 207, 235,
                                                263, 291, 318, 346, 374, 402, 430};

// 34 entries: two heading labels, a label field and a command field for each of the fifteen rows,
// and two buttons. next ends at exactly 34.
constexpr std::array<ControlDecl, 2 + 2 * kMacroCount + 2> makeControls() {
  std::array<ControlDecl, 2 + 2 * kMacroCount + 2> controls{};
  size_t next = 0;
  controls[next++] = {.kind = Label, .name = "StaticText1", .left = 20, .top = 14,
                      .width = 100, .height = 20, .text = "Macro Label"};
  controls[next++] = {.kind = Label, .name = "StaticText2", .left = 129, .top = 14,
                      .width = 193, .height = 20, .text = "Macro Commands"};
  // Row i puts MacroField i at left 20 and MacroCommand i at left 129, both at kRowTops[i]. For
  // example, row 10 lies at top 318.
  for (int i = 0; i < kMacroCount; ++i) {
    controls[next++] = {.kind = TextField, .name = "MacroField", .index = i, .left = 20,
                        .top = kRowTops[size_t(i)], .width = 97, .height = 22};
    controls[next++] = {.kind = TextField, .name = "MacroCommand", .index = i, .left = 129,
                        .top = kRowTops[size_t(i)], .width = 445, .height = 22};
  }
  controls[next++] = {.kind = PushButton, .name = "SaveButton", .left = 382, .top = 464,
                      .width = 90, .height = 20, .anchors = platform::kAnchorLeftTop,
                      .text = "Save"};
  controls[next++] = {.kind = PushButton, .name = "CancelButton", .left = 484, .top = 464,
                      .width = 90, .height = 20, .anchors = platform::kAnchorLeftTop,
                      .text = "Cancel"};
  return controls;
}

// 32 stops: each row's label field and then its command field, row by row, then Save and Cancel.
// The two heading labels are not in it.
constexpr std::array<ControlRef, 2 * kMacroCount + 2> makeKeyboardOrder() {
  std::array<ControlRef, 2 * kMacroCount + 2> order{};
  size_t next = 0;
  for (int i = 0; i < kMacroCount; ++i) {
    order[next++] = {"MacroField", i};
    order[next++] = {"MacroCommand", i};
  }
  order[next++] = {"SaveButton"};
  order[next++] = {"CancelButton"};
  return order;
}

constexpr auto kControls = makeControls();
constexpr auto kKeyboardOrder = makeKeyboardOrder();

// Non-null only while open runs instance(). The constructor reads it as its main window.
Window1* s_pendingMainWindow = nullptr;

}  // namespace

// An editor that is already open is returned as it is, with the main window it was made for, even
// when a different one is passed.
CommandMacroWin& CommandMacroWin::open(Window1& mainWindow) {
  if (CommandMacroWin* current = existing()) {
    return *current;
  }
  // The constructor takes no arguments, so the main window travels in the static. It is cleared
  // right afterwards, so an editor made any other way gets nullptr.
  s_pendingMainWindow = &mainWindow;
  CommandMacroWin& editor = instance();
  s_pendingMainWindow = nullptr;
  return editor;
}

// With a null m_mainWindow, eventOpen fills nothing and Save only closes.
CommandMacroWin::CommandMacroWin()
    : SingleInstanceWindow(s_pendingMainWindow,
                           Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      m_mainWindow(s_pendingMainWindow) {
  joinProgram(*this);
  setWindowTitle(QStringLiteral("Edit Macros"));
  setModal(true);

  QWidget* content = platform::makeFixedContentArea(*this, kContentSize);
  m_layout = new platform::LayoutBuilder(content, kContentSize);
  m_layout->build(kControls);
  m_layout->setKeyboardOrder(kKeyboardOrder);

  // The lambdas capture the field so that the shared handlers know which of the fifteen command
  // fields the event came from.
  for (int i = 0; i < kMacroCount; ++i) {
    platform::TextField* field = MacroCommand(i);
    field->setKeyDownHandler([this, field](const QString& key, QKeyEvent*) {
      return MacroCommand_KeyDown(*field, key);
    });
    field->setMouseDownHandler([this, field](QMouseEvent* event) {
      // The press position is passed on as an integer point, together with the contextual-click
      // test of the event.
      return MacroCommand_MouseDown(*field, event->position().toPoint(),
                                    platform::isContextualClick(event));
    });
  }
  connect(SaveButton(), &platform::PushButton::action, this,
          &CommandMacroWin::SaveButton_Action);
  connect(CancelButton(), &platform::PushButton::action, this,
          &CommandMacroWin::CancelButton_Action);
}

template <typename Control>
Control* CommandMacroWin::control(const char* name, int index) const {
  return m_layout->control<Control>(QString::fromLatin1(name), index);
}

QLabel* CommandMacroWin::StaticText1() const {
  return control<QLabel>("StaticText1");
}

QLabel* CommandMacroWin::StaticText2() const {
  return control<QLabel>("StaticText2");
}

platform::TextField* CommandMacroWin::MacroField(int index) const {
  return control<platform::TextField>("MacroField", index);
}

platform::TextField* CommandMacroWin::MacroCommand(int index) const {
  return control<platform::TextField>("MacroCommand", index);
}

platform::PushButton* CommandMacroWin::SaveButton() const {
  return control<platform::PushButton>("SaveButton");
}

platform::PushButton* CommandMacroWin::CancelButton() const {
  return control<platform::PushButton>("CancelButton");
}

void CommandMacroWin::eventOpen() {
  if (m_mainWindow != nullptr) {
    for (int i = 0; i < kMacroCount; ++i) {
      // QStringList::value gives an empty string for an index past the end, so a list shorter than
      // fifteen leaves the remaining fields empty.
      MacroField(i)->setText(m_mainWindow->mCommandMacroButtonText.value(i));
      MacroCommand(i)->setText(m_mainWindow->mCommandMacroCommandText.value(i));
    }
  }
  // Focus starts on the first label with its text selected, so typing replaces it.
  MacroField(0)->selectAll();
  MacroField(0)->setFocus(Qt::OtherFocusReason);
}

bool CommandMacroWin::MacroCommand_KeyDown(platform::TextField& field, const QString& key) {
  return handleMacroCommandKey(field, key);
}

bool CommandMacroWin::MacroCommand_MouseDown(platform::TextField& field, const QPoint& position,
                                             bool contextualClick) {
  return handleMacroCommandMouseDown(field, position, contextualClick);
}

void CommandMacroWin::SaveButton_Action() {
  if (m_mainWindow != nullptr) {
    QStringList& labels = m_mainWindow->mCommandMacroButtonText;
    QStringList& commands = m_mainWindow->mCommandMacroCommandText;
    // The arrays keep their fifteen elements: each is replaced, none added or removed.
    for (int i = 0; i < kMacroCount; ++i) {
      const QString label = MacroField(i)->value();
      // Entries past a list's end are not stored. For example, with 12 labels, fields 12 to 14
      // still re-caption their buttons but are not kept in the list.
      if (i < labels.size()) {
        labels[i] = label;
      }
      if (i < commands.size()) {
        commands[i] = MacroCommand(i)->value();
      }
      if (platform::PushButton* button = m_mainWindow->CommandMacroButton(i)) {
        button->setText(label);
      }
    }
  }
  // Closes whether or not there was a main window to write to.
  close();
}

void CommandMacroWin::CancelButton_Action() {
  close();
}

// The place is computed from the main window's geometry and the editor's current width. It is set
// before exec, so the modal window appears there with its built size.
void showCommandMacroEditor(Window1& mainWindow) {
  CommandMacroWin& editor = CommandMacroWin::open(mainWindow);
  editor.setGeometry(
      QRect(macroEditorPosition(mainWindow.geometry(), editor.width()), editor.size()));
  editor.exec();
}
