#pragma once

#include "platform/SingleInstance.h"

#include <QDialog>
#include <QPoint>
#include <QString>

class QLabel;
class Window1;

namespace platform {
class LayoutBuilder;
class PushButton;
class TextField;
}  // namespace platform

// "Edit Macros": the fifteen command macros of the Command Tester tab, each a label
// (the macro button's caption) and the command text the button sends. The texts are
// free: nothing is trimmed, checked or added. "Save" hands all fifteen to the main
// window (its two arrays and the button captions) and closes; "Cancel", Escape and the
// close box close and change nothing.
class CommandMacroWin : public platform::SingleInstanceWindow<CommandMacroWin, QDialog> {
  Q_OBJECT

 public:
  static constexpr int kMacroCount = 15;

  // The open editor, or a new one filled from this main window's macros.
  static CommandMacroWin& open(Window1& mainWindow);

  CommandMacroWin();

  QLabel* StaticText1() const;
  QLabel* StaticText2() const;
  // Members 0 to 14; nullptr for any other index.
  platform::TextField* MacroField(int index) const;
  platform::TextField* MacroCommand(int index) const;
  platform::PushButton* SaveButton() const;
  platform::PushButton* CancelButton() const;

  bool MacroCommand_KeyDown(platform::TextField& field, const QString& key);
  bool MacroCommand_MouseDown(platform::TextField& field, const QPoint& position,
                              bool contextualClick);
  void SaveButton_Action();
  void CancelButton_Action();

 protected:
  void eventOpen() override;

 private:
  template <typename Control>
  Control* control(const char* name, int index = -1) const;

  Window1* m_mainWindow;
  platform::LayoutBuilder* m_layout = nullptr;
};

// Window1.EditMacrosButton1_Action: opens the editor centred across the main window,
// 40 pixels below its top, and shows it modally; returns when it has closed.
void showCommandMacroEditor(Window1& mainWindow);
