#pragma once

#include "dialogs/ProgramIcon.h"
#include "platform/SingleInstance.h"

#include <QDialog>
#include <QString>

class QLabel;

namespace platform {
class PushButton;
}

// The notice window: one bold text and an "OK" button (also Escape) that closes it.
// It never waits for the user; a second notice while one is open reuses the window.
class MyMsgBoxWin : public platform::SingleInstanceWindow<MyMsgBoxWin, QDialog> {
  Q_OBJECT

 public:
  MyMsgBoxWin();

  IconCanvas& Canvas1() { return *m_canvas1; }
  QLabel& MyMsgBoxText() { return *m_myMsgBoxText; }
  platform::PushButton& PushButton1() { return *m_pushButton1; }

 private:
  IconCanvas* m_canvas1;
  QLabel* m_myMsgBoxText;
  platform::PushButton* m_pushButton1;
};

// Window1.MyMsgBox: shows the text in the notice window and returns at once.
void showNotice(const QString& text);
