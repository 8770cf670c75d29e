#pragma once

#include <QString>

#include <functional>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QObject;

// Where each of a device editor's values came from since the window opened: read from
// the generator (its reply parsed, in a form the editor can write back, and shown as it
// came), or entered by the user (typed, pasted or clicked). A value that is neither is
// one nobody has seen: the editor must not write it, for the field then shows the
// window's own placeholder, an older copy or a garbled reply, not the generator's value
// nor the user's choice.
//
// Values are the editor's own small numbers, 0 to valueCount - 1; several controls may
// make up one value (the buttons of one choice).
class ValueSources {
 public:
  // `onEntry` runs with the value's number after each entry has been marked: the
  // control's own change event came first and was judged without the mark, so the
  // editor judges it again.
  ValueSources(QObject* context, int valueCount, std::function<void(int value)> onEntry);

  // The user's edits of the field enter the value: typing, pasting, cutting, undoing. A
  // text that code sets (a reply shown) does not.
  void watchTyping(QLineEdit* field, int value);
  // A click on the button (or Space on it) enters the value, even when it leaves the
  // button as it was; code that sets the button does not.
  void watchClicks(QAbstractButton* button, int value);

  // A reply for the value has arrived, `received` as the generator sent it: the value
  // counts as read when the reply holds one the editor can write back (`writable`, the
  // editor's own test of its form) and its field shows it as received
  // (settings::showsAsReceived). A reply that fails either is taken as a lost one. True
  // when the control is to show the reply, which then replaces what the user entered;
  // false while the control holds an entry the editor has not sent, which no reply
  // replaces: what the user typed is either written or still on screen. A field the user
  // emptied holds nothing to keep, and shows the reply.
  bool replyArrived(int value, const QString& received, bool writable);
  // The editor has told the generator what the value is to be (the user's entry, or the
  // factory's): the reply that follows shows the generator's value again.
  void sent(int value);

  bool isRead(int value) const;
  bool isEntered(int value) const;

 private:
  void markEntered(int value);

  QObject* m_context;
  std::vector<bool> m_read;
  std::vector<bool> m_entered;
  std::vector<bool> m_sent;
  std::vector<QLineEdit*> m_fields;  // the value's field; null for buttons
  std::function<void(int value)> m_onEntry;
};
