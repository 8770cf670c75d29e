#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

namespace platform {
class TextArea;
}

// The Command Tester's terminal, on its receiving side.

// Received bytes as the terminal shows them: a byte outside the printable range 32 to
// 126 becomes "\x" and its code in upper-case hexadecimal without leading zeros
// (13 gives \xD, 200 gives \xC8); every other byte stands for itself.
QString terminalDisplayText(const QByteArray& bytes);

// The terminal keeps at most about this many characters...
constexpr int kTerminalMaxCharacters = 32000;
// ...and when it has grown beyond, only the newest this many are kept.
constexpr int kTerminalKeptCharacters = 16000;

// The terminal's length after one read's text is appended to a terminal of `length`
// characters: a terminal longer than kTerminalMaxCharacters first loses its oldest
// text, down to the newest kTerminalKeptCharacters.
int terminalLengthAfterRead(int length, qsizetype appended);

// Shows received text in black at the end of the terminal, whatever the user has
// selected there, and leaves the terminal `finalLength` characters long: the terminal
// first loses as much of its oldest text as that needs, and of a text longer than
// `finalLength` only the newest part is shown.
void showReceivedInTerminal(platform::TextArea& terminal, const QString& newestText,
                            int finalLength);

// One read's text shown at the end of the terminal, after the terminal has lost its
// oldest text as terminalLengthAfterRead says.
void appendReceivedToTerminal(platform::TextArea& terminal, const QString& displayText);

// How long received bytes are collected before the terminal shows them together.
constexpr int kTerminalBatchMs = 50;

// Feeds received bytes to the terminal a batch at a time. Every append makes the text
// area lay out its last paragraph again, which costs as much for one byte as for a
// hundred; received text brings no line ends of its own (they show as \xD\xA), so
// that paragraph can be thousands of characters long and one append can take
// milliseconds. Collecting the bytes of kTerminalBatchMs and showing them together
// bounds the appends to a few dozen a second, whatever the reads are like.
//
// The batch ends as the reads would have, one append each: the terminal holds the same
// newest text. Text that those appends would already have dropped again is dropped
// before it is laid out, so a flood costs at most a terminal's worth of layout per
// batch and a terminal's worth of memory. A single read of more than
// kTerminalMaxCharacters bytes shows only its newest kTerminalMaxCharacters characters.
class TerminalFeed : public QObject {
  Q_OBJECT

 public:
  explicit TerminalFeed(platform::TextArea& terminal, QObject* parent = nullptr);

  // Queues bytes for the terminal; they show within kTerminalBatchMs.
  void receive(const QByteArray& bytes);
  // Shows what is queued now. Call it before writing anything else into the terminal
  // (the echo of a sent command), so that received text keeps its place before it.
  void flush();

  bool hasPending() const { return !m_pending.isEmpty(); }
  // The characters waiting for the terminal.
  qsizetype pendingLength() const { return m_pending.size(); }

 private:
  QPointer<platform::TextArea> m_terminal;
  // The newest received text, no more than the terminal will hold after the batch.
  QString m_pending;
  // The terminal's length once the batch's reads have been appended one by one.
  int m_lengthAfterBatch = 0;
  QTimer m_batchTimer;
};
