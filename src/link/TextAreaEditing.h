#pragma once

#include "platform/ContextMenu.h"

#include <QList>
#include <QPoint>
#include <QString>

namespace platform {
class TextArea;
}

// The editing that the activity log and the command terminal offer alike: the user
// cannot type into them, but can select, copy, cut, delete, paste and select all, with
// the shortcut key Ctrl and with a context menu.

// The rows of the editing context menu, shared by every editable or selectable text.
namespace editingmenu {
extern const QString kCut;
extern const QString kCopy;
extern const QString kPaste;
extern const QString kDelete;
extern const QString kSelectAll;
extern const QString kSeparator;

enum class PasteKey { Offered, NotOffered };

// The menu row that a letter typed with the menu-shortcut key stands for ("a", "c", "x"
// and, where pasting is offered, "v"; letter case ignored); empty for any other key.
QString shortcutChoice(const QString& key, PasteKey paste);
}  // namespace editingmenu

// Whether the clipboard holds text to paste; an empty text is none.
bool clipboardHasText();

// The area's key handler: with the menu-shortcut key held, "a" selects all, "c"
// copies, "x" cuts and "v" pastes (letter case ignored), and every key is consumed,
// whether it did something or not. Without it nothing happens and the key is left to
// the area.
bool handleEditingKey(platform::TextArea& area, const QString& key);

// The main window's copy keys for the activity log: "a", "c" and "x" with the
// menu-shortcut key held; no paste.
void handleLogCopyKey(platform::TextArea& log, const QString& key);

// The context menu's rows, in order "Cut", "Copy", "Paste", "Delete", a separator and
// "Select All". Cut, Copy and Delete need a selection, Paste text on the clipboard and
// Select All text in the area.
QList<platform::ContextMenuItem> editingMenuItems(const platform::TextArea& area);

// Carries out the chosen row; an empty choice (the menu was dismissed) does nothing.
void applyEditingChoice(platform::TextArea& area, const QString& choice);

// The area's mouse-down handler: a contextual click gives the area the focus and pops
// up the context menu at the click (a position in the area's viewport) through the
// platform's chooser; it is then handled, with or without a choice. Any other click is
// left to the area.
bool handleEditingMouseDown(platform::TextArea& area, const QPoint& position,
                            bool contextualClick);
