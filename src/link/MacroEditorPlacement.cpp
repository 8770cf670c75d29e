/*
 * Computes the macro editor's top-left corner from the main window's rectangle and the editor's
 * width.
 */
#include "link/MacroEditorPlacement.h"

namespace {

constexpr int kBelowMainWindowTop = 40;

}  // namespace

QPoint macroEditorPosition(const QRect& mainWindow, int editorWidth) {
  const double left = mainWindow.left() + mainWindow.width() / 2.0 - editorWidth / 2.0;
  return {static_cast<int>(left), mainWindow.top() + kBelowMainWindowTop};
}
