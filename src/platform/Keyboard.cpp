/*
 * Reports whether Ctrl is among the modifiers Qt currently records.
 */
#include "platform/Keyboard.h"

#include <QGuiApplication>

namespace platform {

bool isMenuShortcutKeyDown() {
  return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
}

}  // namespace platform
