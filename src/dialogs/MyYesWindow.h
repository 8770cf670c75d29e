#pragma once

#include "dialogs/ProgramIcon.h"
#include "platform/SingleInstance.h"

#include <QDialog>
#include <QString>

class QEvent;
class QGroupBox;
class QLabel;

namespace platform {
class LayoutBuilder;
class PushButton;
}  // namespace platform

// The yes/cancel question: a bold question line, a detail line, "Yes" and "Cancel".
// The caller fills both lines, shows it modally and then reads the answer, which the
// window keeps in the flag that `setAnswerFlag` names (the main window's
// m_MyYesWindowResponse): False when the window opens, True only after "Yes". Cancel,
// Escape and the close box answer False; Return answers nothing (no default button).
class MyYesWindow : public platform::SingleInstanceWindow<MyYesWindow, QDialog> {
  Q_OBJECT

 public:
  MyYesWindow();

  // The flag the next window opened answers in; call before the access that opens it.
  static void setAnswerFlag(bool* answer);

  QGroupBox* GroupBox1() const;
  QLabel* LabelText2() const;
  QLabel* LabelText() const;
  IconCanvas* Canvas1() const;
  platform::PushButton* YesButton() const;
  platform::PushButton* CancelButton() const;

  void YesButton_Action();
  void CancelButton_Action();

 protected:
  void eventOpen() override;
  bool event(QEvent* event) override;

 private:
  platform::LayoutBuilder* m_layout;
};

// Asks the question modally and returns the answer, which is also left in `answer`.
bool askYesOrCancel(bool& answer, const QString& question, const QString& detail);
