// The program under a device that floods the port at full speed (a pseudo-terminal
// written as fast as the program takes it): resident memory before and after a flood
// on the Port, Operate and Command Tester tabs, and how long a click waits meanwhile.
// The Port tab reads nothing, the Operate tab parses every record, the Command Tester
// shows everything in its terminal.
//
// Each tab floods for 30 seconds (RZ7_FLOOD_SECONDS changes that). Memory that one run
// has taken stays with the process, so run one tab at a time for its own figures:
//   rz7bench --benchmark_filter='BM_Flood/tab:0'   (Port; 2 Operate, 4 Command Tester)
// Counters: rss_before_MB, rss_peak_MB (sampled every 250 ms), rss_after_MB (one second
// after the flood), click_median_ms and click_max_ms (a click posted every 100 ms, from
// posting to its arrival; a click still waiting a second after the flood counts with
// the time it has waited, and clicks_unanswered counts those), read_MB_per_s (what the
// program took from the port).
#include "FloodSource.h"

#include "core/Globals.h"
#include "mainwindow/Window1.h"
#include "platform/QtSerialLink.h"
#include "platform/controls/TabPanel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QMouseEvent>
#include <QObject>
#include <QPointF>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

// What the generator sends while the Operate tab and all editors are open.
const QByteArray kFloodRound =
    "I,00014250000,02,00,01;M,05,00014020000;Q,01,00014000000,00014350000,00000001000,00100,00;"
    "Q,02,00007000000,00007300000,00000001000,00050,01;B,00123;P,0030;G,02;\r\n";

constexpr int kClickEveryMs = 100;
constexpr int kMemorySampleEveryMs = 250;
constexpr int kSettleMs = 1000;

int floodSeconds() {
  const int seconds = qEnvironmentVariableIntValue("RZ7_FLOOD_SECONDS");
  return seconds > 0 ? seconds : 30;
}

double residentMegabytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) {
    return 0.0;
  }
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) {
      return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
  }
  return 0.0;
}

void runEventsFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Posts clicks to a widget as the window system would queue them, from a thread of its
// own every kClickEveryMs whatever the window is doing, and measures how long each
// waits until the window takes it. The clicks are consumed: they change nothing.
class ClickProbe : public QObject {
 public:
  explicit ClickProbe(QWidget& target)
      : m_target(&target), m_global(target.mapToGlobal(kAt)) {
    target.installEventFilter(this);
    m_clock.start();
  }
  ~ClickProbe() override { stop(); }

  void start() {
    m_running = true;
    m_thread = std::thread([this] {
      while (m_running) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kClickEveryMs));
        click();
      }
    });
  }
  void stop() {
    m_running = false;
    if (m_thread.joinable()) {
      m_thread.join();
    }
  }

  // The delays of the clicks taken, and for each click still waiting the time it has
  // waited so far.
  std::vector<double> delaysMs() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<double> delays = m_delaysMs;
    for (const qint64 postedAt : m_postedAt) {
      delays.push_back(double(m_clock.nsecsElapsed() - postedAt) / 1e6);
    }
    return delays;
  }
  int unanswered() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_postedAt.size());
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != m_target) {
      return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      const std::lock_guard<std::mutex> lock(m_mutex);
      if (!m_postedAt.empty()) {
        m_delaysMs.push_back(double(m_clock.nsecsElapsed() - m_postedAt.front()) / 1e6);
        m_postedAt.pop_front();
      }
      return true;
    }
    return false;
  }

 private:
  static constexpr QPointF kAt{5, 5};

  void click() {
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      m_postedAt.push_back(m_clock.nsecsElapsed());
    }
    QCoreApplication::postEvent(m_target,
                                new QMouseEvent(QEvent::MouseButtonPress, kAt, m_global,
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(m_target,
                                new QMouseEvent(QEvent::MouseButtonRelease, kAt, m_global,
                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
  }

  QWidget* m_target;
  QPointF m_global;
  QElapsedTimer m_clock;
  mutable std::mutex m_mutex;
  std::deque<qint64> m_postedAt;
  std::vector<double> m_delaysMs;
  std::thread m_thread;
  std::atomic<bool> m_running{false};
};

void BM_Flood(benchmark::State& state) {
  const int tab = int(state.range(0));
  const int seconds = floodSeconds();
  for (auto _ : state) {
    Globals = GlobalState{};
    FloodSource source;
    if (!source.open()) {
      state.SkipWithError("no pseudo-terminal");
      return;
    }
    auto window = std::make_unique<Window1>();
    auto port = std::make_unique<platform::QtSerialLink>();
    port->setPortName(source.slavePath());
    if (!port->open()) {
      state.SkipWithError("the port does not open");
      return;
    }
    window->setSerial1ForTesting(std::move(port));
    window->mStartup = false;
    window->show();
    window->TabPanel1()->setValue(tab);
    runEventsFor(kSettleMs);
    const double before = residentMegabytes();

    ClickProbe probe(*window->TabPanel1());
    double peak = before;
    QTimer samples;
    QObject::connect(&samples, &QTimer::timeout,
                     [&peak] { peak = std::max(peak, residentMegabytes()); });
    source.start(kFloodRound);
    probe.start();
    samples.start(kMemorySampleEveryMs);
    runEventsFor(seconds * 1000);
    probe.stop();
    samples.stop();
    source.stop();
    const long long taken = source.bytesWritten();
    runEventsFor(kSettleMs);
    const double after = residentMegabytes();
    peak = std::max(peak, after);

    std::vector<double> delays = probe.delaysMs();
    std::sort(delays.begin(), delays.end());
    state.SetIterationTime(seconds);
    state.counters["rss_before_MB"] = before;
    state.counters["rss_peak_MB"] = peak;
    state.counters["rss_after_MB"] = after;
    state.counters["clicks"] = double(delays.size());
    state.counters["clicks_unanswered"] = probe.unanswered();
    state.counters["click_median_ms"] = delays.empty() ? -1.0 : delays[delays.size() / 2];
    state.counters["click_max_ms"] = delays.empty() ? -1.0 : delays.back();
    state.counters["read_MB_per_s"] = double(taken) / 1e6 / seconds;
  }
  Globals = GlobalState{};
}
BENCHMARK(BM_Flood)
    ->ArgName("tab")
    ->Arg(MainTab::Port)
    ->Arg(MainTab::Operate)
    ->Arg(MainTab::CommandTester)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
