/*
 * Joins two ways of editing a text area, letters typed with the menu-shortcut key and context-menu
 * rows, by turning both into the same row names. applyEditingChoice then carries out a row name as
 * a clipboard or selection edit. The menu's rows are enabled from the area's current selection and
 * the clipboard as they are at the moment of the click.
 */
#include "link/TextAreaEditing.h"

#include "platform/Keyboard.h"
#include "platform/Services.h"
#include "platform/controls/TextArea.h"

#include <QClipboard>
#include <QGuiApplication>

namespace editingmenu {

const QString kCut = QStringLiteral("Cut");
const QString kCopy = QStringLiteral("Copy");
const QString kPaste = QStringLiteral("Paste");
const QString kDelete = QStringLiteral("Delete");
const QString kSelectAll = QStringLiteral("Select All");
const QString kSeparator = QStringLiteral("-");

QString shortcutChoice(const QString& key, PasteKey paste) {
  // The whole key is lowercased and compared, so "A" matches "a", but a key of more than one
  // character matches nothing.
  const QString letter = key.toLower();
  if (letter == u"a") {
    return kSelectAll;
  }
  if (letter == u"c") {
    return kCopy;
  }
  if (letter == u"x") {
    return kCut;
  }
  // With PasteKey::NotOffered, "v" falls through to the empty choice, and applyEditingChoice
  // ignores an empty choice.
  if (letter == u"v" && paste == PasteKey::Offered) {
    return kPaste;
  }
  return {};
}

}  // namespace editingmenu

using namespace editingmenu;

namespace {

QString clipboardText() {
  // Paste and clipboardHasText both read the clipboard here, so the Paste row is enabled exactly
  // when pasting would insert something.
  return QGuiApplication::clipboard()->text();
}

void selectAll(platform::TextArea& area) {
  area.setSelection(0, area.textLength());
}

// An empty selection leaves the clipboard as it is: copying nothing must not wipe what
// the user put there.
void copySelection(const platform::TextArea& area) {
  if (area.selectionLength() > 0) {
    QGuiApplication::clipboard()->setText(area.selectedText());
  }
}

void deleteSelection(platform::TextArea& area) {
  area.replaceSelection(QString());
}

void cutSelection(platform::TextArea& area) {
  // The copy comes first so that the clipboard receives the text before it is removed from the
  // area.
  copySelection(area);
  deleteSelection(area);
}

// With nothing to paste the selection stays: pasting an empty clipboard would only
// delete it.
void pasteClipboard(platform::TextArea& area) {
  const QString text = clipboardText();
  if (!text.isEmpty()) {
    area.replaceSelection(text);
  }
}

}  // namespace

bool clipboardHasText() {
  return !clipboardText().isEmpty();
}

bool handleEditingKey(platform::TextArea& area, const QString& key) {
  if (!platform::isMenuShortcutKeyDown()) {
    return false;
  }
  applyEditingChoice(area, shortcutChoice(key, PasteKey::Offered));
  return true;
}

void handleLogCopyKey(platform::TextArea& log, const QString& key) {
  if (platform::isMenuShortcutKeyDown()) {
    // Nothing is returned: the caller decides on its own whether the key goes on to the rest of
    // the window.
    applyEditingChoice(log, shortcutChoice(key, PasteKey::NotOffered));
  }
}

QList<platform::ContextMenuItem> editingMenuItems(const platform::TextArea& area) {
  const bool hasSelection = area.selectionLength() > 0;
  return {
      {kCut, hasSelection},
      {kCopy, hasSelection},
      {kPaste, clipboardHasText()},
      {kDelete, hasSelection},
      {kSeparator, true},
      {kSelectAll, area.textLength() > 0},
  };
}

// The choices are matched against the same constants that shortcutChoice and editingMenuItems give
// out; the separator and any unknown text match no branch and do nothing.
void applyEditingChoice(platform::TextArea& area, const QString& choice) {
  if (choice == kCut) {
    cutSelection(area);
  } else if (choice == kCopy) {
    copySelection(area);
  } else if (choice == kPaste) {
    pasteClipboard(area);
  } else if (choice == kDelete) {
    deleteSelection(area);
  } else if (choice == kSelectAll) {
    selectAll(area);
  }
}

bool handleEditingMouseDown(platform::TextArea& area, const QPoint& position,
                            bool contextualClick) {
  if (!contextualClick) {
    return false;
  }
  area.setFocus(Qt::MouseFocusReason);
  // The click position is mapped from viewport coordinates to global ones, because the chooser
  // places the menu on the screen.
  const QString choice = platform::contextMenuChooser().choose(
      editingMenuItems(area), area.viewport()->mapToGlobal(position));
  applyEditingChoice(area, choice);
  return true;
}
