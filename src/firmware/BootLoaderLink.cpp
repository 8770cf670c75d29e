/*
 * Drives the boot loader exchange over the port and clock it is given. enterDownloadMode sends the
 * mode character and waits for its echo. writeBlock then sends each block and, on a wrong or
 * missing answer, calls synchronizeToBlockBoundary before resending. Every wait goes through
 * pollForAnswer, which checks mustEnd before each poll, so a stop request or a closed port ends
 * any wait with an empty answer. Once stopRequested has latched m_stopped, every later exchange
 * fails at its first check.
 */
#include "firmware/BootLoaderLink.h"

#include "platform/Clock.h"
#include "platform/NumberText.h"
#include "platform/SerialLink.h"

#include <utility>

namespace firmware {

namespace {

// Case-insensitive match of a single-byte read; a read of zero or several bytes never matches.
bool isAnswer(const QByteArray& read, char expected) {
  return read.size() == 1 && QChar::fromLatin1(read.at(0)).toUpper() ==
                                 QChar::fromLatin1(expected).toUpper();
}

QString quoted(const QByteArray& character) {
  return u'"' + QString::fromLatin1(character) + u'"';
}

}  // namespace

BootLoaderLink::BootLoaderLink(platform::SerialLink& link, platform::Clock& clock,
                               StatusSink status, StopRequest stopRequest)
    : m_link(link),
      m_clock(clock),
      m_status(std::move(status)),
      m_stopRequest(std::move(stopRequest)) {}

bool BootLoaderLink::enterDownloadMode() {
  // Drops bytes already waiting so that a stale character is not taken for the echo.
  m_link.discardInput();
  m_status(QStringLiteral("Send \"D\""), true);
  m_echoResponse.clear();
  qint64 startMicros = m_clock.microseconds();
  // When the exchange has already ended, nothing is written and the status line reports an empty
  // response.
  if (!mustEnd()) {
    m_link.write(QByteArray(1, kEnterDownloadMode));
    const qint64 startTicks = m_clock.ticks();
    // Taken again after the write so that the reported time covers only the wait for the echo.
    startMicros = m_clock.microseconds();
    // Whatever else the boot loader says while it wakes up is no echo: only "D" counts.
    m_echoResponse = pollForAnswer(startTicks, kEchoTimeoutTicks, [](const QByteArray& read) {
      return isAnswer(read, kEnterDownloadMode);
    });
  }
  m_status(QStringLiteral("Response ") + quoted(m_echoResponse) + QStringLiteral("   ") +
               elapsedMsText(startMicros) + QStringLiteral(" msec"),
           true);
  if (isAnswer(m_echoResponse, kEnterDownloadMode)) {
    return true;
  }
  // A closed port is no silent boot loader: power-cycling the generator would not help.
  if (!m_stopped && m_link.isOpen()) {
    m_status(QStringLiteral("RZ7 Bootstrap Loader did not echo \"D\""), false);
    m_status(QStringLiteral("Remove RZ7 power and retry firmware load"), false);
  }
  return false;
}

bool BootLoaderLink::writeBlock(const QByteArray& block, int count, char expectedAnswer,
                                bool hexDump) {
  const QByteArray bytes = block.left(count);
  const QString dump = hexDump ? QString::fromLatin1(bytes.toHex().toUpper()) : QString();
  m_status(QStringLiteral("Send %1 bytes x").arg(bytes.size()) + dump, true);

  // The counter is a member so that synchronizeToBlockBoundary's status line can quote it. With
  // kMaxSendsPerBlock at 10, the block goes out at most ten times.
  for (m_currentBlockRetries = 0; m_currentBlockRetries < kMaxSendsPerBlock;
       ++m_currentBlockRetries) {
    if (mustEnd()) {
      return false;
    }
    m_link.discardInput();
    m_link.write(bytes);
    const qint64 startTicks = m_clock.ticks();
    const qint64 startMicros = m_clock.microseconds();
    const QByteArray answer = pollForAnswer(startTicks, kBlockAnswerTimeoutTicks,
                                            [](const QByteArray& read) { return !read.isEmpty(); });
    m_status(QStringLiteral("Response ") + quoted(answer) + QStringLiteral("    ") +
                 elapsedMsText(startMicros) + QStringLiteral(" msec"),
             true);
    if (isAnswer(answer, expectedAnswer)) {
      if (m_currentBlockRetries > 0) {
        m_status(QStringLiteral("Retry %1 successful at address %2")
                     .arg(m_currentBlockRetries)
                     .arg(m_address),
                 false);
      }
      return true;
    }
    // Any other answer, or none: the boot loader may be inside a block; bring it back to
    // a boundary, then send the whole block again.
    if (mustEnd() || !synchronizeToBlockBoundary(count)) {
      return false;
    }
  }
  return false;
}

bool BootLoaderLink::synchronizeToBlockBoundary(int count) {
  if (mustEnd()) {
    return false;
  }
  m_clock.sleepMs(kResyncPauseMs);
  m_link.discardInput();
  for (int i = 0; i < count; ++i) {
    if (mustEnd()) {
      return false;
    }
    m_link.write(QByteArray(1, kFillCharacter));
    const QByteArray answer = pollForAnswer(m_clock.ticks(), kFillAnswerTimeoutTicks,
                                            [](const QByteArray& read) { return !read.isEmpty(); });
    if (!answer.isEmpty()) {
      // The answer itself means nothing: that it came shows the boundary.
      m_status(QStringLiteral("Retry %1 successful at addresss x%2, %3 fill bytes")
                   .arg(m_currentBlockRetries + 1)
                   .arg(QString::number(m_address, 16).toUpper())
                   .arg(i),
               false);
      return true;
    }
  }
  return false;
}

QByteArray BootLoaderLink::pollForAnswer(qint64 startTicks, qint64 timeoutTicks,
                                         const std::function<bool(const QByteArray&)>& accept) {
  QByteArray read;
  // A do-while, so at least one poll is made even when the timeout is already spent.
  do {
    if (mustEnd()) {
      return {};
    }
    read = platform::pollOneByte(m_link, m_clock);
    if (accept(read)) {
      break;
    }
    // Keeps the load window painting and its Cancel button answering through long waits.
    m_clock.runEventLoopOnce();
  } while (m_clock.ticks() - startTicks <= timeoutTicks);
  return read;
}

bool BootLoaderLink::stopRequested() {
  // The callback is asked only until it first says yes. After that the latched flag answers, even
  // once ignoreStopRequests clears the callback.
  if (!m_stopped && m_stopRequest && m_stopRequest()) {
    m_stopped = true;
  }
  return m_stopped;
}

bool BootLoaderLink::mustEnd() {
  return stopRequested() || !m_link.isOpen();
}

QString BootLoaderLink::elapsedMsText(qint64 startMicros) const {
  // Integer division truncates to whole milliseconds; for example, 2499 microseconds gives 2.
  const qint64 ms = (m_clock.microseconds() - startMicros) / 1000;
  return platform::formatNumber(static_cast<double>(ms), QStringLiteral("##"));
}

}  // namespace firmware
