#include "platform/controls/TextField.h"

#include "platform/OneLineText.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QValidator>

#include <algorithm>

#include <limits>

namespace platform {

// The field's rules for every edit, whatever brings the text (typing, a paste by key
// or menu, a drop, a middle click, text set by code): the text stays on one line (see
// keptOnOneLine), and with a typing limit an edit may not leave it longer than the limit
// unless it leaves it no longer than it was: a text set by code may be longer, and
// shortening it must work. A text that code sets passes the limit whole.
//
// A validator is the one place that sees every edit before the field takes it. When it
// has to change what came in, the field takes the cleaned text as a new text, which
// ends its undo history.
class FieldRules : public QValidator {
 public:
  explicit FieldRules(QLineEdit* field) : QValidator(field) {
    connect(field, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_lastLength = text.size(); });
  }

  void setLimit(int limit) { m_limit = limit; }
  void letCodeSetText(bool open) { m_open = open; }

  State validate(QString& input, int& position) const override {
    if (std::any_of(input.cbegin(), input.cend(), isDrawnAsBlank)) {
      qsizetype caret = position;
      input = keptOnOneLine(input, caret);
      position = static_cast<int>(caret);
    }
    const bool withinLimit =
        m_limit <= 0 || m_open || input.size() <= std::max<qsizetype>(m_limit, m_lastLength);
    return withinLimit ? Acceptable : Invalid;
  }

 private:
  qsizetype m_limit = 0;
  qsizetype m_lastLength = 0;
  bool m_open = false;
};

QString keyText(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
      return QStringLiteral("\r");
    case Qt::Key_Enter:
      return QString(QChar(3));
    case Qt::Key_Tab:
      return QStringLiteral("\t");
    case Qt::Key_Backspace:
      return QStringLiteral("\b");
    case Qt::Key_Delete:
      return QString(QChar(0x7f));
    default:
      break;
  }
  if ((event->modifiers() & Qt::ControlModifier) && event->key() >= Qt::Key_A &&
      event->key() <= Qt::Key_Z) {
    // Ctrl+letter arrives as a control character, or as nothing; the shortcut handlers
    // want the letter itself.
    return QString(QChar(u'a' + (event->key() - Qt::Key_A)));
  }
  return event->text();
}

QString typedText(const QKeyEvent* event) {
  // The same test as the field's own before it inserts a key's text.
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
    return {};
  }
  const QString text = event->text();
  if (text.isEmpty() || !text.at(0).isPrint()) {
    return {};
  }
  return text;
}

bool isModifierKey(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
      return true;
    default:
      return false;
  }
}

TextField::TextField(QWidget* parent) : QLineEdit(parent) {
  // A field takes text of any length: QLineEdit would silently cut it at 32,767
  // characters, typed or pasted.
  setMaxLength(std::numeric_limits<int>::max());
  m_rules = new FieldRules(this);
  setValidator(m_rules);
  connect(this, &QLineEdit::textEdited, this, &TextField::textChange);
}

void TextField::setValue(const QString& text) {
  m_rules->letCodeSetText(true);
  setText(text);
  m_rules->letCodeSetText(false);
  Q_EMIT textChange();
}

void TextField::setTypingLimit(int characters) {
  m_rules->setLimit(characters);
}

void TextField::keyPressEvent(QKeyEvent* event) {
  if (m_keyDown && !isModifierKey(event) && m_keyDown(keyText(event), event)) {
    event->accept();
    return;
  }
  if (m_typedTextFilter) {
    const QString typed = typedText(event);
    if (!typed.isEmpty() && m_typedTextFilter(typed)) {
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

bool TextField::event(QEvent* event) {
  // Tab normally moves the focus before any key handler sees it; the handlers of this
  // program want to see it first (and let it through by returning false).
  if (event->type() == QEvent::KeyPress && m_keyDown) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      if (m_keyDown(keyText(key), key)) {
        return true;
      }
    }
  }
  return QLineEdit::event(event);
}

void TextField::mousePressEvent(QMouseEvent* event) {
  if (m_mouseDown && m_mouseDown(event)) {
    event->accept();
    return;
  }
  QLineEdit::mousePressEvent(event);
}

void TextField::contextMenuEvent(QContextMenuEvent* event) {
  if (m_mouseDown) {
    event->accept();
    return;
  }
  QLineEdit::contextMenuEvent(event);
}

}  // namespace platform
