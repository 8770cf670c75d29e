#pragma once

#include <QColor>
#include <QString>
#include <QTextEdit>

#include <functional>
#include <utility>

class QMouseEvent;

namespace platform {

// A click that asks for a context menu: a press of the right button.
bool isContextualClick(const QMouseEvent* event);

// A styled, multi-line text area that the program writes and the user reads; it keeps
// no undo history. Positions count characters from 0, with one character per line end.
// Key and mouse handlers see events before the area does and may consume them;
// modifier keys pressed alone go straight to the area.
class TextArea : public QTextEdit {
  Q_OBJECT

 public:
  using KeyDownHandler = std::function<bool(const QString& key, QKeyEvent* event)>;
  using MouseDownHandler = std::function<bool(QMouseEvent* event)>;

  explicit TextArea(QWidget* parent = nullptr);

  QString text() const { return toPlainText(); }
  void setText(const QString& text);
  int textLength() const;

  int selectionStart() const;
  int selectionLength() const;
  QString selectedText() const;
  // Puts the insertion point at start and selects length characters from there.
  void setSelection(int start, int length = 0);
  // Replaces the selection (or inserts at the insertion point) and leaves the
  // insertion point after the new text; then raises TextChange if the text changed.
  // An invalid colour keeps the current one.
  void replaceSelection(const QString& text, const QColor& colour = QColor());
  // Appends at the end of the text, whatever is selected; the selection stays.
  void appendAtEnd(const QString& text, const QColor& colour = QColor());
  // Colours the given range of characters.
  void setRangeColour(int start, int length, const QColor& colour);

  // The line (from 0, as displayed) that holds a character position.
  int lineOfPosition(int position) const;
  // Scrolls so that the line is the first in view.
  void setScrollLine(int line);

  void setKeyDownHandler(KeyDownHandler handler) { m_keyDown = std::move(handler); }
  void setMouseDownHandler(MouseDownHandler handler) { m_mouseDown = std::move(handler); }
  // Raises Open: the window calls it once it has made all its controls.
  void raiseOpen() { Q_EMIT open(); }

 Q_SIGNALS:
  void textChange();
  void open();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  int lineTop(int line) const;

  KeyDownHandler m_keyDown;
  MouseDownHandler m_mouseDown;
  bool m_replacing = false;
  bool m_changedWhileReplacing = false;
};

}  // namespace platform
