#pragma once

#include <QString>

namespace platform {
class SerialLink;
}

// The link helpers: finds out whether a generator answers on the serial port, at which
// speed and in which firmware (main firmware or boot loader), and reads the main
// firmware's revision. Every exchange blocks the caller: it writes a request and polls
// the port itself until the reply is complete or a second has passed. The results land
// in the link state of `Globals` and in the three result properties below.
class LinkHelpers {
 public:
  // How Refresh spends its pause between two attempts.
  enum class RetryPause {
    // Blocks the thread: nothing else happens meanwhile.
    Sleep,
    // Runs the event loop, so the windows paint and a Quit is heard; ends early once the
    // port is closed.
    RunEventLoop,
  };

  // The port the exchanges use; the main window attaches its serial port. Without a
  // port every probe fails at once.
  void attach(platform::SerialLink* link) { m_link = link; }
  platform::SerialLink* link() const { return m_link; }

  // Senses the generator and, when its main firmware answers, reads the revision; while
  // that fails and retries are left, pauses 500 ms and tries again (1 + retries attempts
  // at most). A closed port ends the attempts: no generator answers there. True when the
  // main firmware answered the revision query.
  bool Refresh(qint64 retries, RetryPause pause = RetryPause::Sleep);
  // Resets the link state, probes the speed, then the firmware mode. True when a
  // generator answered the speed probe; its mode is then in Globals.m_FirmwareStatus.
  // Without an open port it fails at once, with nothing written or waited for.
  bool SenseStatus(qint64 tries);
  // The speed at which the generator answered (9600, the only speed tried), or 0.
  // A count below 1 counts as 1.
  double SenseBaudRate(qint64 tries);
  // Sets the port to `portSetting`, writes the speed probe ";;" and waits for an answer
  // that holds ";". On success stores the speed in Globals.m_dwBaudRate and sets found.
  bool TestBaudRate(double bitsPerSecond, int portSetting, bool& found);
  // Globals.m_FirmwareStatus := status. True for "BootLoader" and "Main"; any other
  // state clears the speed and the revision.
  bool setStatus(const QString& status);
  // Asks the main firmware for its revision ("V;") into Globals.m_dwMcuRevision and
  // Globals.m_strMcuRevision. True when the query was written.
  bool ReadFirmWareRevisions();
  // A read command whose reply is a revision MMmm: fills dwRevisionResult and
  // strRevisionResult (9999 and "99.99" for a reply that is not four characters).
  bool SendReadRevisionCommand(const QString& command);
  // Writes a read command and waits for a reply ending in ";". False, without writing,
  // unless the main firmware is known to answer and the port is open; otherwise true,
  // also without a reply.
  // The reply's field (text after "X," up to ";", trimmed) lands in strResult.
  bool SendReadCommand(const QString& command);

  QString strResult;
  double dwRevisionResult = 0;
  QString strRevisionResult;

 private:
  platform::SerialLink* m_link = nullptr;
};

extern LinkHelpers RadioState;
