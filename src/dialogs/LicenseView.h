#pragma once

#include "platform/SingleInstance.h"

#include <QDialog>

namespace platform {
class LayoutBuilder;
class PushButton;
class TextArea;
}  // namespace platform

// The licence agreement, read only, with "Close" (also Escape). Not modal. It shows the
// document of the help folder that Globals.fileToDisplay names when the window opens;
// when that cannot be read it says so in a message box and is not shown (loaded() is
// false, and its opener closes it).
class LicenseView : public platform::SingleInstanceWindow<LicenseView, QDialog> {
  Q_OBJECT

 public:
  LicenseView();

  platform::TextArea* TextArea1() const;
  platform::PushButton* PushButton1() const;

  void PushButton1_Action();

  bool loaded() const { return m_loaded; }

 protected:
  void eventOpen() override;

 private:
  platform::LayoutBuilder* m_layout;
  bool m_loaded = false;
};
