#pragma once

#include "platform/SingleInstance.h"

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;

namespace platform {
class PushButton;
}

// "Prepare RZ7 to Receive Firmware": tells the user how to start the generator's boot
// loader by hand. "OK" sets Globals.m_okpressed and closes it; "Cancel" (also Escape)
// and the close box close it with the flag left as it was.
class PrepareRZ7 : public platform::SingleInstanceWindow<PrepareRZ7, QDialog> {
  Q_OBJECT

 public:
  static constexpr int kWidth = 500;
  static constexpr int kHeight = 317;

  PrepareRZ7();

  QGroupBox* GroupBox1() const { return m_groupBox1; }
  QLabel* StaticText1() const { return m_staticText1; }
  platform::PushButton* PushButton1() const { return m_pushButton1; }
  platform::PushButton* PushButton2() const { return m_pushButton2; }

  void PushButton1_Action();
  void PushButton2_Action();

  // The instructions: six steps, two carriage returns between each pair.
  static QString instructions();

 private:
  QGroupBox* m_groupBox1;
  QLabel* m_staticText1;
  platform::PushButton* m_pushButton1;
  platform::PushButton* m_pushButton2;
};
