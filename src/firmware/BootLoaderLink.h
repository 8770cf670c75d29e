#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace platform {
class Clock;
class SerialLink;
}  // namespace platform

namespace firmware {

// The exchange with the generator's boot loader: it puts the boot loader into download
// mode, sends 68-byte blocks one at a time and waits for each block's one-character
// answer; when an answer is missing or wrong it brings the boot loader back to a block
// boundary with fill characters and sends the block again.
//
// Block layout: bytes 0-63 the firmware bytes, 64-66 the block address (least
// significant first; 2 in byte 66 marks the final block), 67 the checksum that makes
// all 68 bytes sum to 0 modulo 256.
//
// It talks to the port and the clock it is given, and reports through a status sink,
// so its waits and retries can be run on a scripted port in no time. Every wait polls
// in 5 ms slices and lets the user interface run between them; a stop request (the
// user cancelled) ends a wait at once, and the exchange then counts as failed. A closed
// port (the device went away, or the program is quitting) does the same: nothing is
// written to it and nothing waits on it.
class BootLoaderLink {
 public:
  // A status line; verbose-only lines are Trace lines.
  using StatusSink = std::function<void(const QString& text, bool verboseOnly)>;
  using StopRequest = std::function<bool()>;

  static constexpr int kBlockBytes = 68;
  static constexpr char kEnterDownloadMode = 'D';
  static constexpr char kBlockAccepted = 'A';
  static constexpr char kFinalBlockAccepted = 'B';
  static constexpr char kFillCharacter = 'N';

  // The echo of "D" may take a while: the user starts the boot loader by hand (20 s).
  static constexpr qint64 kEchoTimeoutTicks = 1200;
  // A block's answer, and a fill character's, each get 2.5 s.
  static constexpr qint64 kBlockAnswerTimeoutTicks = 150;
  static constexpr qint64 kFillAnswerTimeoutTicks = 150;
  // Lets the boot loader finish with a broken block before the fill characters go out.
  static constexpr int kResyncPauseMs = 100;
  // One block is sent at most this often: the first send and nine more.
  static constexpr quint32 kMaxSendsPerBlock = 10;

  BootLoaderLink(platform::SerialLink& link, platform::Clock& clock, StatusSink status,
                 StopRequest stopRequest = {});

  // Sends "D" and waits for its echo ("D", either case). False, after telling the user
  // to power the generator off and on, when no echo came.
  bool enterDownloadMode();
  // Sends the first `count` bytes of the block until the boot loader answers
  // `expectedAnswer` (either case). `hexDump` puts the bytes into the Trace line.
  bool writeBlock(const QByteArray& block, int count, char expectedAnswer, bool hexDump);
  // Sends fill characters one at a time, at most `count`, until any answer comes: the
  // boot loader is at a block boundary again. False when none was answered.
  bool synchronizeToBlockBoundary(int count);

  // The address the retry lines quote: the last firmware address the load has read.
  void setAddress(quint32 address) { m_address = address; }
  quint32 address() const { return m_address; }
  // The last character read while waiting for the echo of "D"; empty when none came.
  const QByteArray& echoResponse() const { return m_echoResponse; }
  // How often the block now being sent has been sent again; 0 during its first send.
  quint32 currentBlockRetries() const { return m_currentBlockRetries; }
  // From now on stop requests are not heeded: once the final block is on its way, the
  // load sees it through.
  void ignoreStopRequests() { m_stopRequest = {}; }
  // A stop request ended a wait; every exchange after it fails at once.
  bool stopped() const { return m_stopped; }

 private:
  // Polls for single characters until `accept` takes one, or until more than
  // `timeoutTicks` have passed since `startTicks`. Returns the last character read
  // (empty when the last poll brought none, or when a stop request ended the wait).
  QByteArray pollForAnswer(qint64 startTicks, qint64 timeoutTicks,
                           const std::function<bool(const QByteArray&)>& accept);
  bool stopRequested();
  // A stop request, or a port that is no longer open: the exchange ends here.
  bool mustEnd();
  QString elapsedMsText(qint64 startMicros) const;

  platform::SerialLink& m_link;
  platform::Clock& m_clock;
  StatusSink m_status;
  StopRequest m_stopRequest;
  QByteArray m_echoResponse;
  quint32 m_currentBlockRetries = 0;
  quint32 m_address = 0;
  bool m_stopped = false;
};

}  // namespace firmware
