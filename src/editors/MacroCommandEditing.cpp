#include "editors/MacroCommandEditing.h"

#include "link/TextAreaEditing.h"
#include "platform/Keyboard.h"
#include "platform/Services.h"
#include "platform/controls/TextField.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

const QString kCut = QStringLiteral("Cut");
const QString kCopy = QStringLiteral("Copy");
const QString kPaste = QStringLiteral("Paste");
const QString kDelete = QStringLiteral("Delete");
const QString kSelectAll = QStringLiteral("Select All");
const QString kSeparator = QStringLiteral("-");

void copySelection(const platform::TextField& field) {
  if (field.hasSelectedText()) {
    QGuiApplication::clipboard()->setText(field.selectedText());
  }
}

void deleteSelection(platform::TextField& field) {
  if (field.hasSelectedText()) {
    field.insert(QString());
  }
}

void pasteClipboard(platform::TextField& field) {
  const QString text = QGuiApplication::clipboard()->text();
  if (!text.isEmpty()) {
    field.insert(text);
  }
}

// The menu row that a shortcut letter stands for; empty for any other key.
QString shortcutChoice(const QString& key) {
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
  if (letter == u"v") {
    return kPaste;
  }
  return {};
}

}  // namespace

bool handleMacroCommandKey(platform::TextField& field, const QString& key) {
  if (!platform::isMenuShortcutKeyDown()) {
    return false;
  }
  applyMacroCommandChoice(field, shortcutChoice(key));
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
  field.setFocus(Qt::MouseFocusReason);
  const QString choice = platform::contextMenuChooser().choose(macroCommandMenuItems(field),
                                                               field.mapToGlobal(position));
  applyMacroCommandChoice(field, choice);
  return true;
}
