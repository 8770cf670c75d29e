// Speed of a firmware load: a full image (471 blocks and the final block) loaded into
// the simulator's boot loader, which answers at 9600 bit/s (--pace-9600), through a
// port that gives the program's writes the same timing. The load must
// take at most 1.10 times the wire time of the bytes exchanged at 9600 bit/s (ten bits
// a byte, both directions, the link refresh after the restart included), plus the
// fixed 4000 ms restart wait. The counter "ratio" is (load time - 4000 ms) / wire time.
#include "core/Globals.h"
#include "firmware/MCULoader.h"
#include "firmware/RevisionedFilename.h"
#include "mainwindow/Window1.h"
#include "platform/QtSerialLink.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

namespace {

constexpr double kByteMicrosAt9600 = 10.0 * 1e6 / 9600.0;
constexpr qint64 kRestartWaitMs = 4000;

// The program's serial port, counting the bytes that cross it. A pseudo-terminal takes
// a write at once, where a 9600 bit/s line takes ten bits' time a byte before the
// generator has it all: each write is held back for that time, so the load meets the
// wire's timing in both directions (the simulator paces its answers).
class CountingLink : public platform::QtSerialLink {
 public:
  QByteArray readAll() override { return counted(QtSerialLink::readAll()); }
  QByteArray read(qint64 maxBytes) override { return counted(QtSerialLink::read(maxBytes)); }

  qint64 bytesExchanged = 0;

 protected:
  qint64 writeNow(const QByteArray& bytes) override {
    QThread::usleep(static_cast<unsigned long>(static_cast<double>(bytes.size()) * kByteMicrosAt9600));
    const qint64 written = QtSerialLink::writeNow(bytes);
    if (written > 0) {
      bytesExchanged += written;
    }
    return written;
  }

 private:
  QByteArray counted(QByteArray bytes) {
    bytesExchanged += bytes.size();
    return bytes;
  }
};

QByteArray record(quint16 address, const QByteArray& data) {
  QByteArray bytes;
  bytes.append(static_cast<char>(data.size()));
  bytes.append(static_cast<char>(address >> 8));
  bytes.append(static_cast<char>(address & 0xFF));
  bytes.append('\0');
  bytes.append(data);
  quint8 sum = 0;
  for (const char b : bytes) {
    sum = static_cast<quint8>(sum + static_cast<quint8>(b));
  }
  bytes.append(static_cast<char>(static_cast<quint8>(0x100 - sum)));
  return ':' + bytes.toHex().toUpper() + "\r\n";
}

// A firmware file for the whole window 0x0800-0x7DBF whose checksum word the load
// computes.
QByteArray firmwareFile() {
  QByteArray file;
  for (quint32 address = 0x0800; address < 0x7DC0; address += 16) {
    QByteArray data(16, '\0');
    for (int i = 0; i < 16; ++i) {
      data[i] = static_cast<char>((address + i) * 7 & 0xFF);
    }
    if (address == 0x0800) {
      data[0] = data[1] = 0;
    }
    file += record(static_cast<quint16>(address), data);
  }
  return file + ":00000001FF\r\n";
}

void BM_FullLoadAt9600(benchmark::State& state) {
  QTemporaryDir folder;
  QFile file(folder.filePath(QStringLiteral("rz7_0105.hex")));
  file.open(QIODevice::WriteOnly);
  file.write(firmwareFile());
  file.close();

  QProcess simulator;
  simulator.start(QStringLiteral(RZ7SIM_PATH),
                  {QStringLiteral("--boot-loader"), QStringLiteral("--pace-9600")});
  simulator.waitForReadyRead(5000);
  const QString pty = QString::fromLatin1(simulator.readLine()).trimmed().mid(5);

  Globals = GlobalState{};
  Window1 window;
  auto link = std::make_unique<CountingLink>();
  CountingLink* counting = link.get();
  link->setPortName(pty);
  if (!link->open()) {
    state.SkipWithError("the simulator's port does not open");
    return;
  }
  window.setSerial1ForTesting(std::move(link));
  window.MCUavailableText()->setText(QStringLiteral("01.05"));
  Globals.m_FolderPath = folder.path() + u'/';
  RevisionedFilename.m_mstrPath = QStringLiteral("rz7_0105.hex");
  MCULoader.attach(&window);

  bool loaded = false;
  qint64 elapsedMs = 0;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    loaded = MCULoader.Load();
    elapsedMs = timer.elapsed();
  }
  MCULoader.attach(nullptr);
  simulator.closeWriteChannel();
  simulator.waitForFinished(2000);
  if (!loaded) {
    state.SkipWithError("the load failed");
    return;
  }
  const double wireMs = static_cast<double>(counting->bytesExchanged) * kByteMicrosAt9600 / 1000.0;
  state.counters["bytes"] = static_cast<double>(counting->bytesExchanged);
  state.counters["wire_ms"] = wireMs;
  state.counters["load_ms"] = static_cast<double>(elapsedMs);
  state.counters["ratio"] = static_cast<double>(elapsedMs - kRestartWaitMs) / wireMs;
  Globals = GlobalState{};
}
BENCHMARK(BM_FullLoadAt9600)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
