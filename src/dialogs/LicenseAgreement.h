#pragma once

#include "platform/SingleInstance.h"

#include <QDialog>
#include <QString>

class QLabel;
class QTimer;

namespace platform {
class LayoutBuilder;
class PushButton;
class TextArea;
}  // namespace platform

// The licence agreement the user must accept at the first start: the agreement's text,
// the question, "Yes" and "No". Shown modally by start-up; it closes itself 250 ms after
// the answer. The first answer is the one that counts: both buttons stay disabled from
// then on. Escape and Return answer nothing.
//
// When the agreement's file cannot be read the dialog opens empty with its buttons
// disabled and closes 250 ms later; whoever showed it then tells the user
// (unreadableAlert) and ends the program.
class LicenseAgreement : public platform::SingleInstanceWindow<LicenseAgreement, QDialog> {
  Q_OBJECT

 public:
  LicenseAgreement();

  // Where "Yes" records the acceptance: the main window's m_Agree.
  void answerInto(bool& agree) { m_agree = &agree; }

  // The agreement's file is missing or unreadable (set when the window opens).
  bool kill = false;

  QLabel* StaticText1() const;
  QLabel* StaticText2() const;
  platform::TextArea* TextArea1() const;
  platform::PushButton* PushButton1() const;
  platform::PushButton* PushButton2() const;
  QTimer* Timer1() const { return m_timer1; }

  void PushButton1_Action();
  void PushButton2_Action();
  void Timer1_Action();

  // The alert for an unreadable agreement, as its three lines.
  static QString unreadableAlert();

 protected:
  void eventOpen() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Takes the first answer (true) and refuses any later one (false).
  bool firstAnswer();

  platform::LayoutBuilder* m_layout;
  QTimer* m_timer1;
  bool* m_agree = nullptr;
  bool m_answered = false;
};
