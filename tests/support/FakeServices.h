#pragma once

#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Notifier.h"
#include "platform/SerialLink.h"
#include "platform/Services.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <utility>

// Records what the user would have seen or heard, without any modal box.
class FakeNotifier : public platform::Notifier {
 public:
  void beep() override { ++beeps; }
  void messageBox(const QString& text) override {
    messages << text;
    if (onMessage) {
      onMessage(text);
    }
  }
  int beeps = 0;
  QStringList messages;
  std::function<void(const QString&)> onMessage;
};

// Records what was handed to the system; `opens` false plays a system that found no
// program to open it.
class FakeDesktop : public platform::Desktop {
 public:
  bool openFile(const QString& path) override {
    openedFiles << path;
    return opens;
  }
  bool openUrl(const QUrl& url) override {
    openedUrls << url;
    return opens;
  }
  QStringList openedFiles;
  QList<QUrl> openedUrls;
  bool opens = true;
};

class FakePortLister : public platform::PortLister {
 public:
  QStringList portNames() const override { return ports; }
  QStringList ports;
};

class FakeMouseButtonProbe : public platform::MouseButtonProbe {
 public:
  bool isMouseButtonDown() const override { return down; }
  bool down = false;
};

// Puts a replacement service in for the life of a test and the system's back after.
template <typename Service, void (*Set)(Service*)>
class ScopedService {
 public:
  explicit ScopedService(Service& replacement) { Set(&replacement); }
  ~ScopedService() { Set(nullptr); }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;
};

using ScopedClock = ScopedService<platform::Clock, platform::setClock>;
using ScopedNotifier = ScopedService<platform::Notifier, platform::setNotifier>;
using ScopedDesktop = ScopedService<platform::Desktop, platform::setDesktop>;
using ScopedPortLister = ScopedService<platform::PortLister, platform::setPortLister>;
using ScopedMouseButtonProbe =
    ScopedService<platform::MouseButtonProbe, platform::setMouseButtonProbe>;

// The real clock run `slowDown` times slower, as the program's clock for a scope: for
// tests on a real port where the generator answers every request, so that a busy
// machine gives it that many seconds, not one, before an exchange times out.
class ScopedSlowSystemClock : public platform::Clock {
 public:
  explicit ScopedSlowSystemClock(int slowDown) : m_slowDown(slowDown) {
    platform::setClock(this);
  }
  ~ScopedSlowSystemClock() override { platform::setClock(nullptr); }
  ScopedSlowSystemClock(const ScopedSlowSystemClock&) = delete;
  ScopedSlowSystemClock& operator=(const ScopedSlowSystemClock&) = delete;

  qint64 ticks() const override { return microseconds() * 60 / 1'000'000; }
  qint64 microseconds() const override { return m_real.microseconds() / m_slowDown; }
  void sleepMs(int ms) override { m_real.sleepMs(ms * m_slowDown); }
  void runEventLoopOnce() override { m_real.runEventLoopOnce(); }
  void runEventLoopFor(int ms) override { m_real.runEventLoopFor(ms * m_slowDown); }
  int pollWaitMs(int ms) override { return m_real.pollWaitMs(ms * m_slowDown); }
  void singleShot(int ms, QObject* context, std::function<void()> action) override {
    m_real.singleShot(ms * m_slowDown, context, std::move(action));
  }

 private:
  int m_slowDown;
  platform::SystemClock m_real;
};
