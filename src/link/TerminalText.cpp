#include "link/TerminalText.h"

#include "platform/controls/TextArea.h"

#include <QTextCursor>

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void dropOldestText(platform::TextArea& terminal) {
  const int length = terminal.textLength();
  if (length <= kTerminalMaxCharacters) {
    return;
  }
  QTextCursor cursor(terminal.document());
  cursor.setPosition(0);
  cursor.setPosition(length - kTerminalKeptCharacters, QTextCursor::KeepAnchor);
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

void appendReceivedToTerminal(platform::TextArea& terminal, const QString& displayText) {
  dropOldestText(terminal);
  terminal.appendAtEnd(displayText, Qt::black);
}

TerminalFeed::TerminalFeed(platform::TextArea& terminal, QObject* parent)
    : QObject(parent), m_terminal(&terminal) {
  m_batchTimer.setSingleShot(true);
  m_batchTimer.setInterval(kTerminalBatchMs);
  connect(&m_batchTimer, &QTimer::timeout, this, &TerminalFeed::flush);
}

void TerminalFeed::receive(const QByteArray& bytes) {
  m_pending += terminalDisplayText(bytes);
  if (!m_batchTimer.isActive()) {
    m_batchTimer.start();
  }
}

void TerminalFeed::flush() {
  m_batchTimer.stop();
  if (m_pending.isEmpty() || m_terminal.isNull()) {
    return;
  }
  appendReceivedToTerminal(*m_terminal, m_pending);
  m_pending.clear();
}
