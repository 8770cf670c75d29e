#pragma once

#include "platform/ContextMenu.h"

#include <QList>
#include <QPoint>
#include <QString>

namespace platform {
class TextField;
}

// The editing a macro command field offers with the menu-shortcut key (Ctrl) and with
// its context menu: select all, copy, cut, paste and delete. It acts on that one field.

// The key handler: with the menu-shortcut key held, "a" selects all, "c" copies, "x"
// cuts and "v" pastes (letter case ignored) and every key is consumed, whether it did
// something or not; without it the key is left to the field.
bool handleMacroCommandKey(platform::TextField& field, const QString& key);

// The context menu's rows: "Cut", "Copy", "Paste", "Delete", a separator, "Select All".
// Cut, Copy and Delete need a selection, Paste text on the clipboard; Select All is
// always offered.
QList<platform::ContextMenuItem> macroCommandMenuItems(const platform::TextField& field);

// Carries out a chosen row; an empty choice (the menu was dismissed) does nothing.
// Copying or cutting nothing leaves the clipboard alone, and pasting an empty clipboard
// leaves the selection alone.
void applyMacroCommandChoice(platform::TextField& field, const QString& choice);

// The mouse-down handler: a contextual click gives the field the focus and pops up the
// menu at the click; it is then handled, chosen or not. Any other click is the field's.
bool handleMacroCommandMouseDown(platform::TextField& field, const QPoint& position,
                                 bool contextualClick);
