#pragma once

#include "platform/SingleInstance.h"

#include <QDialog>

class IconCanvas;
class QGroupBox;
class QLabel;

namespace platform {
class LayoutBuilder;
class PushButton;
}  // namespace platform

// The About window: the program icon, name and revision, the rights notice and the
// credits, "View License Agreement" and "OK". Shown without waiting; "OK", Return, the
// close box or a click on the window itself close it. Escape does nothing.
class AboutWindow : public platform::SingleInstanceWindow<AboutWindow, QDialog> {
  Q_OBJECT

 public:
  AboutWindow();

  QGroupBox* GroupBox1() const;
  QLabel* StaticText1() const;
  QLabel* StaticText2() const;
  QLabel* StaticText3() const;
  QLabel* StaticText4() const;
  QLabel* StaticText5() const;
  QLabel* StaticText6() const;
  IconCanvas* Canvas1() const;
  platform::PushButton* PushButton1() const;
  platform::PushButton* PushButton2() const;

  void StaticText2_Open();
  void PushButton1_Action();
  void PushButton2_Action();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QLabel* label(const char* name) const;

  platform::LayoutBuilder* m_layout;
  bool m_pressed = false;
};

// The Help menu's About item: shows the one About window, in front, without waiting.
void showAboutWindow();
