#pragma once

#include "platform/Clock.h"
#include "platform/QtSerialLink.h"
#include "support/ClockTimers.h"

#include <QByteArray>
#include <QFile>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <string>

class SimulatorProcess;
class Window1;

// The program's serial port on the simulator's pseudo-terminal, counting what the
// program writes: the bytes that went out, and every write it tried (also on a closed
// port).
class SimulatorPort : public platform::QtSerialLink {
  Q_OBJECT

 public:
  qint64 bytesWritten() const { return m_bytesWritten; }
  int writeAttempts() const { return m_writeAttempts; }
  // The bytes of the last write that went out, for a test's failure message.
  QByteArray lastWrite() const { return m_lastWrite; }

 protected:
  qint64 writeNow(const QByteArray& bytes) override;

 private:
  qint64 m_bytesWritten = 0;
  int m_writeAttempts = 0;
  QByteArray m_lastWrite;
};

// Opens a SimulatorPort on the simulator's pseudo-terminal and puts it in place of the
// window's serial port, which owns it. Null when the port does not open.
SimulatorPort* useSimulatorPort(Window1& window, const SimulatorProcess& sim);
// Puts a closed SimulatorPort in place of the window's serial port, for the window to
// open by name itself, as start-up opens the remembered port.
SimulatorPort* useClosedSimulatorPort(Window1& window);

// The program's clock for tests against the simulator. Its time is fake and moves only
// while the program waits (a sleep or a run of the event loop, in steps of 10 ms, the
// latter handling events after each; a poll of the port), and
// before it moves, the clock waits in real time until the simulator has read every byte
// the watched port wrote, answered it and has nothing due by itself (its transcript's
// "idle"). A time-out therefore means the simulator really had nothing more to say,
// however slow or busy the machine: no verdict depends on how fast it answers, and a
// silence costs no real time.
//
// A poll of the port then looks at what has arrived without waiting: a pseudo-terminal
// hands a reader the bytes written to it before the poll returns.
//
// The clock stands still however late the simulator is, also when a test makes it late
// on purpose (--reply-delay-ms): on this clock a reply held back longer than the
// program's own time-out still comes in time. How the program meets a generator slower
// than its time-out can only be seen on the real clock.
//
// A wait for the simulator that fails (it has not answered within the settle limit)
// fails the test once, with what was awaited and the transcript's last lines. The clock
// then waits for the simulator no more: its time moves at once, so the program's own
// time-outs run out and the test ends quickly instead of meeting the same wait again.
class SimulatorClock : public platform::Clock {
 public:
  // The longest real wait for the simulator; beyond it the test fails.
  static constexpr int kSettleLimitMs = 20000;

  explicit SimulatorClock(SimulatorProcess& sim, int settleLimitMs = kSettleLimitMs);
  ~SimulatorClock() override;
  SimulatorClock(const SimulatorClock&) = delete;
  SimulatorClock& operator=(const SimulatorClock&) = delete;

  // The port whose writes the simulator must have handled before time moves.
  void watch(SimulatorPort* port);

  qint64 ticks() const override;
  qint64 microseconds() const override;
  void sleepMs(int ms) override;
  void runEventLoopOnce() override;
  void runEventLoopFor(int ms) override;
  int pollWaitMs(int ms) override;
  // Its timers run when its event loop runs and its time has reached them.
  void singleShot(int ms, QObject* context, std::function<void()> action) override;

  // Called each time the clock's time has moved: a test acts here at a moment of a wait,
  // as something outside the program would.
  std::function<void()> onTimeMoved;
  // Polls of the port so far.
  int polls = 0;

  // Waits in real time until the simulator has read, and answered, every byte the
  // watched port wrote, as the clock does before its time moves. Its replies are then
  // on the port. Tests on the real clock use it too. Returns at once once a wait has
  // failed.
  void waitUntilSimulatorSettled();
  // Whether a wait for the simulator has failed, so that the clock no longer waits.
  bool gaveUp() const { return m_gaveUp; }

 private:
  bool simulatorSettled();
  // What the failed wait awaited, and the transcript's last lines.
  std::string unansweredReport() const;
  void readTranscript();
  // Sleeps until the simulator writes to its transcript, or for a short while at most.
  void waitForTranscript();
  void advanceMs(int ms);

  SimulatorProcess& m_sim;
  const int m_settleLimitMs;
  bool m_gaveUp = false;
  QPointer<SimulatorPort> m_port;
  QFile m_transcript;
  int m_transcriptWatch = -1;  // inotify descriptor that wakes on a transcript write
  QByteArray m_partialLine;
  QStringList m_transcriptTail;  // its last lines, the bytes shown as text
  qint64 m_bytesReceived = 0;    // by the simulator, from its transcript
  bool m_idleSinceLastRead = true;
  qint64 m_receivedAtWatch = 0;
  qint64 m_writtenAtWatch = 0;
  qint64 m_microseconds = 1'000'000;
  ClockTimers m_timers;
};

// Lets the simulator answer everything `port` wrote and the program take its replies:
// the receive road reads them as the event loop hands them over, and what the program
// writes in return is answered too. Afterwards nothing more will come from the
// simulator until the program writes again; a test may check what was sent and shown.
void letSimulatorAnswer(SimulatorClock& clock, SimulatorPort& port);
