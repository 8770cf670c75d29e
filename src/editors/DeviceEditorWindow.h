#pragma once

#include "editors/DeviceEditorFrame.h"
#include "platform/SingleInstance.h"

// A device editor window class: one open window at a time on the shared frame. The
// window is made, and its Open handler run, by the first `open` (or `instance`); the
// window deletes itself once closed, but never while one of its writes is running.
//
//   class EditSweepMemoriesWindow : public DeviceEditorWindow<EditSweepMemoriesWindow> {...};
//   EditSweepMemoriesWindow::open(host).exec();
template <typename Derived>
class DeviceEditorWindow : public platform::SingleInstanceWindow<Derived, DeviceEditorFrame> {
  using Base = platform::SingleInstanceWindow<Derived, DeviceEditorFrame>;

 public:
  // The open editor, or a new one made beside the host's main window.
  static Derived& open(const EditorHost& host) {
    if (Derived* current = Base::existing()) {
      return *current;
    }
    const PendingEditorHost pending(host);
    return Base::instance();
  }

 protected:
  using Base::Base;

  void eventOpen() override { this->openEditor(); }
  void eventClose() override { this->editorClosed(); }
  bool deleteWhenClosed() const override { return !this->isWriting(); }
};

// The openers' way: opens the editor and shows it modally; returns when it has closed.
template <typename Editor>
void showDeviceEditor(const EditorHost& host) {
  Editor::open(host).exec();
}
