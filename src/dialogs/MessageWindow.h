#pragma once

#include "platform/SingleInstance.h"

#include <QDialog>

class QLabel;

namespace platform {
class PushButton;
}

// The notice that the firmware folder holds newer firmware than the generator runs.
// Shown modally; "View Release Notes" opens the notes and leaves the notice open,
// "Close" (also Escape and the close box) closes it. Return presses neither button.
class MessageWindow : public platform::SingleInstanceWindow<MessageWindow, QDialog> {
  Q_OBJECT

 public:
  MessageWindow();

  QLabel* StaticText1() const { return m_text; }
  platform::PushButton* PushButton1() const { return m_viewNotes; }
  platform::PushButton* PushButton2() const { return m_close; }

  void PushButton1_Action();
  void PushButton2_Action();

 private:
  QLabel* m_text;
  platform::PushButton* m_viewNotes;
  platform::PushButton* m_close;
};
