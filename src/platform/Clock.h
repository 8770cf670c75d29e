#pragma once

#include <QtGlobal>

#include <functional>

class QObject;

namespace platform {

// Time as the program's long operations see it. Every wait, time-out and event-loop
// run goes through one Clock, so tests replace seconds of time-outs with a fake.
class Clock {
 public:
  virtual ~Clock() = default;

  // Ticks of 1/60 s since an arbitrary start.
  virtual qint64 ticks() const = 0;
  // Microseconds since an arbitrary start.
  virtual qint64 microseconds() const = 0;
  // Blocks the thread; no events are handled meanwhile.
  virtual void sleepMs(int ms) = 0;
  // Handles the events that are waiting, then returns.
  virtual void runEventLoopOnce() = 0;
  // Keeps handling events for the given time.
  virtual void runEventLoopFor(int ms) = 0;
  // How long a blocking poll really waits for bytes when the protocol asks for `ms`.
  // A fake clock moves its own time on instead and asks for no real wait.
  virtual int pollWaitMs(int ms) = 0;
  // Runs `action` once, from the event loop, when `ms` have passed on this clock; never
  // once `context` is gone.
  virtual void singleShot(int ms, QObject* context, std::function<void()> action) = 0;
};

// How many event-loop runs started by waits are under way, one inside the other: 0 in a
// handler the event loop raised directly, 1 in a handler raised while a wait ran the
// loop, and so on. A blocking exchange tells its own writes from those of handlers that
// run during its waits by it.
int eventRunDepth();

// Counts one event-loop run for its scope; every Clock that runs the loop holds one.
class EventRunScope {
 public:
  EventRunScope();
  ~EventRunScope();
  EventRunScope(const EventRunScope&) = delete;
  EventRunScope& operator=(const EventRunScope&) = delete;
};

// The real clock. A speed-up above 1 runs time that much faster (a 1 s time-out passes
// in 1/speedUp s); tests that must wait out a silent device on a real port use it.
class SystemClock : public Clock {
 public:
  explicit SystemClock(int speedUp = 1);

  qint64 ticks() const override;
  qint64 microseconds() const override;
  void sleepMs(int ms) override;
  void runEventLoopOnce() override;
  void runEventLoopFor(int ms) override;
  int pollWaitMs(int ms) override;
  void singleShot(int ms, QObject* context, std::function<void()> action) override;

 private:
  int realMs(int ms) const;
  int m_speedUp;
};

}  // namespace platform
