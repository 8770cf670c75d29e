/*
 * Wraps QTextEdit as a read-only plain-text log that code fills through selection, append and
 * colour calls. It adds line-based scrolling that counts displayed, wrapped lines. Text changes
 * are raised as TextChange, except inside replaceSelection, which holds them back until the cursor
 * has settled. Key and mouse presses go first to optional handlers, which may consume them.
 */
#include "platform/controls/TextArea.h"

#include "platform/controls/TextField.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QRectF>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace platform {

bool isContextualClick(const QMouseEvent* event) {
  return event->button() == Qt::RightButton;
}

TextArea::TextArea(QWidget* parent) : QTextEdit(parent) {
  // The user can select and copy but not type; all edits come from the methods below.
  setReadOnly(true);
  // Only the program writes here, so nothing can be undone; an undo history would keep
  // every append and every trimmed text in memory for the program's whole life.
  document()->setUndoRedoEnabled(false);
  setAcceptRichText(false);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Each change outside replaceSelection, appends and setText included, raises TextChange at once.
  connect(this, &QTextEdit::textChanged, this, [this] {
    if (m_replacing) {
      m_changedWhileReplacing = true;
      return;
    }
    Q_EMIT textChange();
  });
}

void TextArea::setText(const QString& text) {
  setPlainText(text);
}

int TextArea::textLength() const {
  // The document always counts one closing paragraph separator, so an empty area gives 0.
  return document()->characterCount() - 1;
}

int TextArea::selectionStart() const {
  return textCursor().selectionStart();
}

int TextArea::selectionLength() const {
  const QTextCursor cursor = textCursor();
  return cursor.selectionEnd() - cursor.selectionStart();
}

QString TextArea::selectedText() const {
  // QTextCursor gives line ends as U+2029; the program's text uses "\n".
  return textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

void TextArea::setSelection(int start, int length) {
  const int end = textLength();
  // Both ends are clamped: with 10 characters, start 8 and length 5 selects 8 to 10, and a
  // negative length selects backwards from start.
  start = std::clamp(start, 0, end);
  QTextCursor cursor(document());
  cursor.setPosition(start);
  cursor.setPosition(std::clamp(start + length, 0, end), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

void TextArea::replaceSelection(const QString& text, const QColor& colour) {
  QTextCursor cursor = textCursor();
  // Starts from the format at the insertion point, so an invalid colour inserts in the surrounding
  // style.
  QTextCharFormat format = cursor.charFormat();
  if (colour.isValid()) {
    format.setForeground(colour);
  }
  // TextChange comes once the insertion point has settled after the new text, so that
  // a handler that moves the insertion point has the last word.
  m_replacing = true;
  m_changedWhileReplacing = false;
  // If nothing changed, for example empty text with no selection, no TextChange follows.
  cursor.insertText(text, format);
  setTextCursor(cursor);
  m_replacing = false;
  if (m_changedWhileReplacing) {
    Q_EMIT textChange();
  }
}

void TextArea::appendAtEnd(const QString& text, const QColor& colour) {
  // A separate cursor, so the view's selection and insertion point stay where they are.
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  QTextCharFormat format;
  // Without an explicit colour the text takes the palette's text colour rather than that of the
  // text before it.
  format.setForeground(colour.isValid() ? colour : palette().color(QPalette::Text));
  cursor.insertText(text, format);
}

void TextArea::setRangeColour(int start, int length, const QColor& colour) {
  QTextCursor cursor(document());
  cursor.setPosition(std::clamp(start, 0, textLength()));
  cursor.setPosition(std::clamp(start + length, 0, textLength()), QTextCursor::KeepAnchor);
  QTextCharFormat format;
  format.setForeground(colour);
  // Merging changes only the foreground and keeps the range's other formatting.
  cursor.mergeCharFormat(format);
}

int TextArea::lineOfPosition(int position) const {
  const QTextBlock target = document()->findBlock(std::clamp(position, 0, textLength()));
  int line = 0;
  // Adds up the displayed lines of each block before the target; a block not yet laid out counts
  // as one line. For example, blocks of 3 and 2 lines before a position on the target's second
  // line give 3 + 2 + 1 = 6.
  for (QTextBlock block = document()->begin(); block.isValid() && block != target;
       block = block.next()) {
    const QTextLayout* layout = block.layout();
    line += (layout != nullptr && layout->lineCount() > 0) ? layout->lineCount() : 1;
  }
  if (const QTextLayout* layout = target.layout(); layout != nullptr && layout->lineCount() > 0) {
    const int inBlock = layout->lineForTextPosition(position - target.position()).lineNumber();
    // The line number is -1 when no line matches, so it is floored at 0.
    line += std::max(0, inBlock);
  }
  return line;
}

int TextArea::lineTop(int line) const {
  // Walks the blocks, taking each one's line count off until the line falls inside a block, then
  // adds that line's offset to the block's top.
  int remaining = line;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    const int lines = (layout != nullptr && layout->lineCount() > 0) ? layout->lineCount() : 1;
    if (remaining < lines) {
      const QRectF blockRect = document()->documentLayout()->blockBoundingRect(block);
      const qreal inBlock = (layout != nullptr && layout->lineCount() > 0)
                                ? layout->lineAt(remaining).y()
                                : 0.0;
      return static_cast<int>(blockRect.top() + inBlock);
    }
    remaining -= lines;
  }
  // A line past the end of the text scrolls to the bottom.
  return verticalScrollBar()->maximum();
}

void TextArea::setScrollLine(int line) {
  verticalScrollBar()->setValue(lineTop(std::max(0, line)));
}

void TextArea::keyPressEvent(QKeyEvent* event) {
  // A handler that returns true consumes the key; false lets the area handle it as usual.
  if (m_keyDown && !isModifierKey(event) && m_keyDown(keyText(event), event)) {
    event->accept();
    return;
  }
  QTextEdit::keyPressEvent(event);
}

void TextArea::mousePressEvent(QMouseEvent* event) {
  // A handler that returns true consumes the press, so the area neither moves the selection nor
  // starts one.
  if (m_mouseDown && m_mouseDown(event)) {
    event->accept();
    return;
  }
  QTextEdit::mousePressEvent(event);
}

void TextArea::contextMenuEvent(QContextMenuEvent* event) {
  // With a mouse handler of its own the area offers only the program's context menu.
  if (m_mouseDown) {
    event->accept();
    return;
  }
  QTextEdit::contextMenuEvent(event);
}

}  // namespace platform
