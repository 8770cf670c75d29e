#include "link/RadioState.h"

#include "core/Globals.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"
#include "platform/SerialLink.h"
#include "platform/Services.h"

#include <QByteArray>

#include <algorithm>
#include <functional>
#include <optional>

LinkHelpers RadioState;

namespace {

// Every exchange gives the generator one second (60 ticks of 1/60 s) to answer.
constexpr qint64 kReplyTimeoutTicks = 60;
// Refresh's pause between two attempts.
constexpr int kRefreshRetryPauseMs = 500;
// Pause between two speed probes.
constexpr int kSpeedRetryPauseMs = 30;
// The generator talks at this speed only.
constexpr int kGeneratorBitsPerSecond = 9600;

const QString kUnknown = QStringLiteral("Unknown");
const QString kMain = QStringLiteral("Main");
const QString kBootLoader = QStringLiteral("BootLoader");
const QString kNoRevision = QStringLiteral("--");
const QString kUnreadableRevision = QStringLiteral("99.99");
constexpr double kUnreadableRevisionNumber = 9999;

// Writes a request and polls until `complete` accepts the reply or the time-out.
QByteArray exchange(platform::SerialLink& link, const QByteArray& request,
                    const std::function<bool(const QByteArray&)>& complete) {
  platform::Clock& clock = platform::clock();
  link.write(request);
  return platform::pollUntil(link, clock, clock.ticks(), kReplyTimeoutTicks, complete);
}

// The field of a reply: the text before its first ";", trimmed, less the letter and
// the separator in front ("V,0105;" gives "0105").
QString replyField(const QString& reply) {
  return reply.section(u';', 0, 0).trimmed().mid(2);
}

// Keeps the receive road off the port for the whole of a blocking exchange (a Trace
// line runs the event loop in the middle of one). Without a port there is nothing to
// keep.
class PortHeld {
 public:
  explicit PortHeld(platform::SerialLink* link) {
    if (link != nullptr) {
      m_exclusive.emplace(*link);
    }
  }

 private:
  std::optional<platform::ExclusiveRead> m_exclusive;
};

}  // namespace

bool LinkHelpers::Refresh(qint64 retries, RetryPause pause) {
  const PortHeld held(m_link);
  const auto attempt = [this] {
    return SenseStatus(1) && sameText(Globals.m_FirmwareStatus, kMain) && ReadFirmWareRevisions();
  };
  const auto portOpen = [this] { return m_link != nullptr && m_link->isOpen(); };
  platform::Clock& clock = platform::clock();
  bool succeeded = attempt();
  while (!succeeded && retries > 0 && portOpen()) {
    --retries;
    if (pause == RetryPause::RunEventLoop) {
      platform::runEventLoopWhileOpen(*m_link, clock, kRefreshRetryPauseMs);
    } else {
      clock.sleepMs(kRefreshRetryPauseMs);
    }
    // A port closed during the pause makes this attempt end at once, as "Unknown".
    succeeded = attempt();
  }
  return succeeded;
}

bool LinkHelpers::SenseStatus(qint64 tries) {
  setStatus(kUnknown);
  if (m_link == nullptr || !m_link->isOpen()) {
    return false;
  }
  const PortHeld held(m_link);
  if (SenseBaudRate(tries) == 0) {
    return false;
  }
  // The main firmware answers the mode probe with ";" alone; anything else, or silence,
  // is the boot loader. Bytes that come after the first poll stay in the port.
  const QByteArray reply =
      exchange(*m_link, ";", [](const QByteArray& r) { return !r.isEmpty(); });
  Globals.m_FirmwareStatus = reply == ";" ? kMain : kBootLoader;
  return true;
}

double LinkHelpers::SenseBaudRate(qint64 tries) {
  bool found = false;
  Globals.m_dwBaudRate = 0;
  if (m_link == nullptr) {
    return 0;
  }
  const PortHeld held(m_link);
  // A count below 1 would probe until a generator answers.
  for (qint64 left = std::max<qint64>(1, tries); left > 0; --left) {
    TestBaudRate(kGeneratorBitsPerSecond, kGeneratorBitsPerSecond, found);
    if (found) {
      break;
    }
    platform::clock().sleepMs(kSpeedRetryPauseMs);
  }
  return Globals.m_dwBaudRate;
}

bool LinkHelpers::TestBaudRate(double bitsPerSecond, int portSetting, bool& found) {
  if (m_link == nullptr) {
    return false;
  }
  const PortHeld held(m_link);
  m_link->setBaudRate(portSetting);
  m_link->reset();
  // What the port holds now answers an earlier request: the late reply of an attempt
  // that gave up. Taken for this probe's answer, it would make the next probe's own
  // reply come too late and a slow main firmware read as the boot loader.
  m_link->discardInput();
  // Either firmware answers the speed probe with something that holds ";"; two bytes
  // are enough to stop waiting.
  const QByteArray reply =
      exchange(*m_link, ";;", [](const QByteArray& r) { return r.size() >= 2; });
  m_link->discardInput();
  if (!reply.contains(';')) {
    return false;
  }
  Globals.m_dwBaudRate = bitsPerSecond;
  found = true;
  return true;
}

bool LinkHelpers::setStatus(const QString& status) {
  Globals.m_FirmwareStatus = status;
  if (sameText(status, kBootLoader) || sameText(status, kMain)) {
    return true;
  }
  Globals.m_dwBaudRate = 0;
  Globals.m_dwMcuRevision = 0;
  Globals.m_strMcuRevision = kNoRevision;
  return false;
}

bool LinkHelpers::ReadFirmWareRevisions() {
  const bool written = SendReadRevisionCommand(QStringLiteral("V;"));
  if (written) {
    Globals.m_dwMcuRevision = dwRevisionResult;
    Globals.m_strMcuRevision =
        strRevisionResult == kUnreadableRevision ? QStringLiteral("N/A") : strRevisionResult;
  }
  return written;
}

bool LinkHelpers::SendReadRevisionCommand(const QString& command) {
  const PortHeld held(m_link);
  Globals.SetStatusText(QStringLiteral("Send \"") + command + u'"', true);
  const bool written = SendReadCommand(command);
  if (written && strResult.size() == 4) {
    dwRevisionResult = platform::textToNumber(strResult.left(2)) * 100 +
                       platform::textToNumber(strResult.right(2));
    strRevisionResult = platform::formatNumber(dwRevisionResult, QStringLiteral("00\\.00"));
  } else {
    strRevisionResult = kUnreadableRevision;
    dwRevisionResult = kUnreadableRevisionNumber;
  }
  return written;
}

bool LinkHelpers::SendReadCommand(const QString& command) {
  if (m_link == nullptr) {
    return false;
  }
  const PortHeld held(m_link);
  if (!sameText(Globals.m_FirmwareStatus, kMain) || !m_link->isOpen()) {
    m_link->discardInput();
    return false;
  }
  platform::Clock& clock = platform::clock();
  m_link->discardInput();
  m_link->write(command.toUtf8());
  const qint64 startTicks = clock.ticks();
  const qint64 startMicros = clock.microseconds();
  strResult.clear();
  const QByteArray reply = platform::pollUntil(
      *m_link, clock, startTicks, kReplyTimeoutTicks,
      [](const QByteArray& r) { return r.endsWith(';'); });
  const double elapsedMs = double(clock.microseconds() - startMicros) / 1000.0;
  const QString replyText = QString::fromUtf8(reply);
  Globals.SetStatusText(QStringLiteral("Response \"") + replyText + QStringLiteral("\"   ") +
                            platform::formatNumber(elapsedMs, QStringLiteral("##")) +
                            QStringLiteral(" msec"),
                        true);
  strResult = replyField(replyText);
  m_link->discardInput();
  return true;
}
