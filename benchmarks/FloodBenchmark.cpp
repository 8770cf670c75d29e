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
// posting to its arrival), read_MB_per_s (what the program took from the port).
#include "FloodSource.h"

#include "core/Globals.h"
#include "mainwindow/Window1.h"
#include "platform/QtSerialLink.h"
#include "platform/controls/TabPanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMouseEvent>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <deque>
#include <memory>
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

// Posts clicks to a widget as the window system would queue them, and measures how long
// each waits until the window takes it. The clicks are consumed: they change nothing.
class ClickProbe : public QObject {
 public:
  explicit ClickProbe(QWidget& target) : m_target(&target) {
    target.installEventFilter(this);
    m_clock.start();
  }

  void click() {
    const QPointF at(5, 5);
    m_postedAt.push_back(m_clock.nsecsElapsed());
    QCoreApplication::postEvent(
        m_target, new QMouseEvent(QEvent::MouseButtonPress, at, m_target->mapToGlobal(at),
                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        m_target, new QMouseEvent(QEvent::MouseButtonRelease, at, m_target->mapToGlobal(at),
                                  Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
  }

  std::vector<double> delaysMs() const { return m_delaysMs; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != m_target) {
      return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && !m_postedAt.empty()) {
      m_delaysMs.push_back(double(m_clock.nsecsElapsed() - m_postedAt.front()) / 1e6);
      m_postedAt.pop_front();
      return true;
    }
    return false;
  }

 private:
  QWidget* m_target;
  QElapsedTimer m_clock;
  std::deque<qint64> m_postedAt;
  std::vector<double> m_delaysMs;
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
    QTimer clicks;
    QObject::connect(&clicks, &QTimer::timeout, &probe, &ClickProbe::click);
    double peak = before;
    QTimer samples;
    QObject::connect(&samples, &QTimer::timeout,
                     [&peak] { peak = std::max(peak, residentMegabytes()); });
    source.start(kFloodRound);
    clicks.start(kClickEveryMs);
    samples.start(kMemorySampleEveryMs);
    runEventsFor(seconds * 1000);
    clicks.stop();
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
