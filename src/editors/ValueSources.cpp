/*
 * Keeps three flags for each value: read, entered and sent. The controls' signals, replyArrived
 * and sent update them. A reply replaces the control's content unless an entry is waiting that the
 * editor has not yet sent. The line edits are remembered so that a reply can see whether the user
 * emptied the field.
 */
#include "editors/ValueSources.h"

#include "editors/SettingsValues.h"
#include "platform/NumberText.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QObject>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

// Also true for an empty text, since all_of over no characters holds. A field holding only blanks
// counts as emptied.
bool holdsNothing(const QString& text) {
  return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return platform::isBlank(c); });
}

}  // namespace

ValueSources::ValueSources(QObject* context, int valueCount,
                           std::function<void(int value)> onEntry)
    : m_context(context),
      m_read(static_cast<std::size_t>(valueCount), false),
      m_entered(static_cast<std::size_t>(valueCount), false),
      m_sent(static_cast<std::size_t>(valueCount), false),
      m_fields(static_cast<std::size_t>(valueCount), nullptr),
      m_onEntry(std::move(onEntry)) {}

void ValueSources::watchTyping(QLineEdit* field, int value) {
  m_fields.at(static_cast<std::size_t>(value)) = field;
  // The connection is tied to m_context, so it ends when that object is destroyed. textEdited
  // fires only for the user's edits, unlike textChanged.
  QObject::connect(field, &QLineEdit::textEdited, m_context, [this, value] { markEntered(value); });
}

void ValueSources::watchClicks(QAbstractButton* button, int value) {
  QObject::connect(button, &QAbstractButton::clicked, m_context,
                   [this, value] { markEntered(value); });
}

bool ValueSources::replyArrived(int value, const QString& received, bool writable) {
  const auto at = static_cast<std::size_t>(value);
  // Set on every reply, whether or not the control shows it: a reply that fails either test clears
  // an earlier read mark.
  m_read.at(at) = writable && settings::showsAsReceived(received);
  const QLineEdit* field = m_fields.at(at);
  const bool emptied = field != nullptr && holdsNothing(field->text());
  // Example: the user typed, nothing was sent and the field is not blank, so the entry stays and
  // both marks are kept. After sent(), or with a blank field, the reply wins and both marks clear.
  if (m_entered.at(at) && !m_sent.at(at) && !emptied) {
    return false;
  }
  m_entered.at(at) = false;
  m_sent.at(at) = false;
  return true;
}

void ValueSources::sent(int value) {
  m_sent.at(static_cast<std::size_t>(value)) = true;
}

bool ValueSources::isRead(int value) const {
  return m_read.at(static_cast<std::size_t>(value));
}

bool ValueSources::isEntered(int value) const {
  return m_entered.at(static_cast<std::size_t>(value));
}

void ValueSources::markEntered(int value) {
  m_entered.at(static_cast<std::size_t>(value)) = true;
  m_sent.at(static_cast<std::size_t>(value)) = false;
  if (m_onEntry) {
    m_onEntry(value);
  }
}
