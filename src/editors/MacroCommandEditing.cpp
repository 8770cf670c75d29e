/*
 * Carries out cut, copy, paste, delete and select-all for one macro command field, whether chosen
 * with a shortcut key or from the context menu. Both handlers turn their input into a menu row
 * name and pass it to applyMacroCommandChoice, so the two paths share one set of actions. Copy and
 * paste go through the application clipboard.
 */
#include "editors/MacroCommandEditing.h"

#include "link/TextAreaEditing.h"
#include "platform/Keyboard.h"
#include "platform/Services.h"
#include "platform/controls/TextField.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace editingmenu;

namespace {

void copySelection(const platform::TextField& field) {
  if (field.hasSelectedText()) {
    QGuiApplication::clipboard()->setText(field.selectedText());
  }
}

void deleteSelection(platform::TextField& field) {
  if (field.hasSelectedText()) {
    // Inserting an empty text over the selection removes it.
    field.insert(QString());
  }
}

void pasteClipboard(platform::TextField& field) {
  const QString text = QGuiApplication::clipboard()->text();
  if (!text.isEmpty()) {
    field.insert(text);
  }
}

}  // namespace

bool handleMacroCommandKey(platform::TextField& field, const QString& key) {
  if (!platform::isMenuShortcutKeyDown()) {
    return false;
  }
  // True is returned for every key while the shortcut key is held. A key that names no row is then
  // consumed without effect, rather than reaching the field as typing.
  applyMacroCommandChoice(field, shortcutChoice(key, PasteKey::Offered));
  return true;
}

QList<platform::ContextMenuItem> macroCommandMenuItems(const platform::TextField& field) {
  const bool hasSelection = field.hasSelectedText();
  return {
      {kCut, hasSelection},
      {kCopy, hasSelection},
      {kPaste, clipboardHasText()},
      {kDelete, hasSelection},
      {kSeparator, true},
      {kSelectAll, true},
  };
}

void applyMacroCommandChoice(platform::TextField& field, const QString& choice) {
  if (choice == kCut) {
    // The copy must come first: once the selection is deleted, there is nothing left to copy.
    copySelection(field);
    deleteSelection(field);
  } else if (choice == kCopy) {
    copySelection(field);
  } else if (choice == kPaste) {
    pasteClipboard(field);
  } else if (choice == kDelete) {
    deleteSelection(field);
  } else if (choice == kSelectAll) {
    field.selectAll();
  }
}

bool handleMacroCommandMouseDown(platform::TextField& field, const QPoint& position,
                                 bool contextualClick) {
  if (!contextualClick) {
    return false;
  }
  // The field takes the focus before the menu opens, as a click into it would give.
  field.setFocus(Qt::MouseFocusReason);
  // mapToGlobal turns the click point from field coordinates into the screen position where the
  // menu pops up.
  const QString choice = platform::contextMenuChooser().choose(macroCommandMenuItems(field),
                                                               field.mapToGlobal(position));
  applyMacroCommandChoice(field, choice);
  return true;
}
