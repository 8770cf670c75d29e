#include "link/TerminalText.h"

#include "platform/controls/TextArea.h"

#include <QTextCursor>

#include <algorithm>

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Removes the oldest characters so that `keep` remain.
void keepNewestText(platform::TextArea& terminal, int keep) {
  const int length = terminal.textLength();
  if (length <= keep) {
    return;
  }
  QTextCursor cursor(terminal.document());
  cursor.setPosition(0);
  cursor.setPosition(length - std::max(keep, 0), QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
}

}  // namespace

QString terminalDisplayText(const QByteArray& bytes) {
  QString text;
  text.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code <= 126) {
      text += QLatin1Char(c);
      continue;
    }
    text += QLatin1String("\\x");
    if (code >= 16) {
      text += QLatin1Char(kHexDigits[code >> 4]);
    }
    text += QLatin1Char(kHexDigits[code & 0x0F]);
  }
  return text;
}

int terminalLengthAfterRead(int length, qsizetype appended) {
  const int kept = length > kTerminalMaxCharacters ? kTerminalKeptCharacters : length;
  return kept + static_cast<int>(appended);
}

void showReceivedInTerminal(platform::TextArea& terminal, const QString& newestText,
                            int finalLength) {
  const QString shown =
      newestText.size() > finalLength ? newestText.right(finalLength) : newestText;
  // One edit: the terminal lays out its last paragraph once, not once for the cut and
  // again for the append.
  QTextCursor edit(terminal.document());
  edit.beginEditBlock();
  keepNewestText(terminal, finalLength - static_cast<int>(shown.size()));
  terminal.appendAtEnd(shown, Qt::black);
  edit.endEditBlock();
}

void appendReceivedToTerminal(platform::TextArea& terminal, const QString& displayText) {
  showReceivedInTerminal(terminal, displayText,
                         terminalLengthAfterRead(terminal.textLength(), displayText.size()));
}

TerminalFeed::TerminalFeed(platform::TextArea& terminal, QObject* parent)
    : QObject(parent), m_terminal(&terminal) {
  m_batchTimer.setSingleShot(true);
  m_batchTimer.setInterval(kTerminalBatchMs);
  connect(&m_batchTimer, &QTimer::timeout, this, &TerminalFeed::flush);
}

void TerminalFeed::receive(const QByteArray& bytes) {
  if (m_pending.isEmpty()) {
    // Nothing else writes into the terminal while a batch waits: writers flush first.
    m_lengthAfterBatch = m_terminal.isNull() ? 0 : m_terminal->textLength();
  }
  // A read longer than the terminal ever holds shows only its newest part.
  const QString text = bytes.size() > kTerminalMaxCharacters
                           ? terminalDisplayText(bytes.right(kTerminalMaxCharacters))
                                 .right(kTerminalMaxCharacters)
                           : terminalDisplayText(bytes);
  m_lengthAfterBatch = terminalLengthAfterRead(m_lengthAfterBatch, text.size());
  m_pending += text;
  // Only what the terminal will still hold after the batch is kept, and laid out.
  if (m_pending.size() > m_lengthAfterBatch) {
    m_pending.remove(0, m_pending.size() - m_lengthAfterBatch);
  }
  if (!m_batchTimer.isActive()) {
    m_batchTimer.start();
  }
}

void TerminalFeed::flush() {
  m_batchTimer.stop();
  if (m_pending.isEmpty() || m_terminal.isNull()) {
    m_pending.clear();
    return;
  }
  showReceivedInTerminal(*m_terminal, m_pending, m_lengthAfterBatch);
  m_pending.clear();
}
