#include "platform/controls/TextField.h"

#include "platform/OneLineText.h"
#include "platform/Notifier.h"
#include "platform/Services.h"

#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QValidator>

#include <algorithm>

#include <limits>

namespace platform {

// The field's rules for every edit, whatever brings the text (typing, a paste by key
// or menu, a drop, a middle click, text set by code): the text stays on one line and
// holds what it shows (see keptOnOneLine, and pathKeptOnOneLine for a path), and with a
// typing limit an edit may not leave it longer than the limit unless it leaves it no
// longer than it was: a text set by code may be longer, and shortening it must work. A
// text that code sets passes the limit whole.
//
// The key filter is not judged here: the validator sees the whole text after an edit,
// not what the edit brought, so the paste, the context menu's Paste, the middle click
// and the drop judge what they bring before the field takes it.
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
  void setHoldsPath(bool path) { m_path = path; }
  void letCodeSetText(bool open) { m_open = open; }

  State validate(QString& input, int& position) const override {
    qsizetype caret = position;
    input = m_path ? pathKeptOnOneLine(input, caret) : keptOnOneLine(input, caret);
    position = static_cast<int>(caret);
    const bool withinLimit =
        m_limit <= 0 || m_open || input.size() <= std::max<qsizetype>(m_limit, m_lastLength);
    return withinLimit ? Acceptable : Invalid;
  }

 private:
  qsizetype m_limit = 0;
  qsizetype m_lastLength = 0;
  bool m_open = false;
  bool m_path = false;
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

void TextField::setHoldsPath(bool path) {
  m_rules->setHoldsPath(path);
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
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
      // As the field pastes: Ctrl+Shift+Insert takes the selection where there is one.
      const bool selection = event->key() == Qt::Key_Insert &&
                             event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                             QGuiApplication::clipboard()->supportsSelection();
      if (refusesComingIn(QGuiApplication::clipboard()->text(
              selection ? QClipboard::Selection : QClipboard::Clipboard))) {
        event->accept();
        return;
      }
    }
  }
  QLineEdit::keyPressEvent(event);
}

bool TextField::refusesComingIn(const QString& text) const {
  if (!m_typedTextFilter) {
    return false;
  }
  // Judged as the field will hold it: a value pasted with its line end counts as typed.
  const QString kept = keptOnOneLine(text);
  for (qsizetype i = 0; i < kept.size();) {
    // One character as a key would type it: a character beyond U+FFFF takes two places.
    const qsizetype length = kept.at(i).isHighSurrogate() && i + 1 < kept.size() ? 2 : 1;
    if (m_typedTextFilter(kept.mid(i, length))) {
      platform::notifier().beep();
      return true;
    }
    i += length;
  }
  return false;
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

void TextField::mouseReleaseEvent(QMouseEvent* event) {
  // Where the system has a selection, the middle button pastes it on release.
  if (event->button() == Qt::MiddleButton && !isReadOnly() &&
      QGuiApplication::clipboard()->supportsSelection() &&
      refusesComingIn(QGuiApplication::clipboard()->text(QClipboard::Selection))) {
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void TextField::dropEvent(QDropEvent* event) {
  // Text dragged within the field is already its own.
  if (event->source() != this && !isReadOnly() && refusesComingIn(event->mimeData()->text())) {
    QDragLeaveEvent leave;
    QLineEdit::dragLeaveEvent(&leave);  // ends the drop caret
    event->ignore();
    return;
  }
  QLineEdit::dropEvent(event);
}

void TextField::contextMenuEvent(QContextMenuEvent* event) {
  if (m_mouseDown) {
    event->accept();
    return;
  }
  // The field's own menu, but its Paste judges the clipboard first.
  QPointer<QMenu> menu = createStandardContextMenu();
  if (menu.isNull()) {
    return;
  }
  for (QAction* action : menu->actions()) {
    if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste()))) {
      connect(action, &QAction::triggered, this, [this] {
        if (!refusesComingIn(QGuiApplication::clipboard()->text())) {
          paste();
        }
      });
    }
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

}  // namespace platform
