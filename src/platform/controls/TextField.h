#pragma once

#include <QLineEdit>
#include <QString>

#include <functional>
#include <utility>

class QDropEvent;
class QMouseEvent;

namespace platform {

class FieldRules;

// The key as the key handlers see it: its character, with Return as "\r", Enter as
// "\x03", Tab as "\t", Backspace as "\b" and Delete as "\x7f"; empty for keys without one.
QString keyText(const QKeyEvent* event);
// A press of Shift, Control, Alt, Meta or a lock key alone: no key for the key handlers,
// which see the modifiers with the key they go with.
bool isModifierKey(const QKeyEvent* event);

// The characters a key types into a text field: its text, unless it is a shortcut (a
// key held with Ctrl alone or Ctrl+Shift, which a field never types) or types no
// printable character (Return, Backspace, the arrows). Empty otherwise.
QString typedText(const QKeyEvent* event);

// A one-line text field whose TextChange is raised by typing and by `setValue` from
// code alike, even when the text does not change. A KeyDown handler may consume keys;
// it does not hear modifier keys pressed alone. A typed-text filter may refuse what a
// key types, and a paste or drop that brings what it would refuse. It has no length
// limit. It holds what it shows, however text comes in (keptOnOneLine): never a line
// break (a line end at the end of what came in is dropped and any other becomes a
// blank), every character drawn as a blank as a blank, none drawn as nothing; a field
// holding a path keeps those a name may hold (setHoldsPath).
class TextField : public QLineEdit {
  Q_OBJECT

 public:
  // Returns true to consume the key (the field does nothing more with it).
  using KeyDownHandler = std::function<bool(const QString& key, QKeyEvent* event)>;
  // Returns true to refuse the characters a key types (the field does nothing with it).
  using TypedTextFilter = std::function<bool(const QString& typed)>;
  // Returns true when it has handled the click (the field does nothing more with it).
  using MouseDownHandler = std::function<bool(QMouseEvent* event)>;

  explicit TextField(QWidget* parent = nullptr);

  QString value() const { return text(); }
  void setValue(const QString& text);
  void setKeyDownHandler(KeyDownHandler handler) { m_keyDown = std::move(handler); }
  // Judges what a key types: shortcuts (copy, cut, paste, select all, undo) and editing
  // and arrow keys always reach the field. A paste (by key, by the context menu or by
  // the middle button) and a drop are judged character by character as if each were
  // typed, once their line ends are dealt with, and refused whole, with a beep, when the
  // filter refuses any of them: the field keeps what it held, and never a value nobody
  // typed. Text set by code is not judged, and deleting always works.
  void setTypedTextFilter(TypedTextFilter filter) { m_typedTextFilter = std::move(filter); }
  // With a mouse handler the field offers no context menu of its own.
  void setMouseDownHandler(MouseDownHandler handler) { m_mouseDown = std::move(handler); }
  // The most characters the user can type or paste; 0 for no limit. Unlike a maximum
  // length it never cuts a text that `setValue` sets, and a longer text set so can
  // still be shortened by the user.
  void setTypingLimit(int characters);
  // A field that holds a path of the file system keeps every character a name may hold,
  // even one drawn as a blank of another kind or as nothing, so that the path still
  // names its folder (pathKeptOnOneLine); it still never holds a line break.
  void setHoldsPath(bool path);

 Q_SIGNALS:
  void textChange();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // Whether the typed-text filter refuses a character of a text that comes in other
  // than by typing; beeps when it does.
  bool refusesComingIn(const QString& text) const;

  KeyDownHandler m_keyDown;
  TypedTextFilter m_typedTextFilter;
  MouseDownHandler m_mouseDown;
  FieldRules* m_rules = nullptr;
};

}  // namespace platform
