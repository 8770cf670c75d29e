// Speed of "Copy New Files from Quillmet": a 50 kB firmware file and the release notes
// from a loopback FTP server (pyftpdlib), timed from the button press to the
// "Copied 2 files ..." line. Every run must stay under 1 s; the counter "worst_ms" is
// the slowest run, "mean_ms" the average.
//
// Measured on an 8-core machine shared with other builds (20 runs each, three rounds):
// mean 57-62 ms, worst 85-178 ms, by address and by name alike. Before the client drove
// its requests in short slices, the same rounds gave means of 310-906 ms and worst runs
// of 2.06-3.11 s: a second lost after an EPSV now and then.
#include "core/Globals.h"
#include "firmware/FTP.h"
#include "mainwindow/Window1.h"
#include "platform/Clock.h"
#include "platform/Notifier.h"
#include "platform/Services.h"
#include "platform/controls/PushButton.h"
#include "support/LoopbackFtpServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int kFirmwareBytes = 50'000;
// The generator is absent here: the link check after the download passes its time-outs
// this much faster, so that a run does not wait seconds for it.
constexpr int kLinkCheckSpeedUp = 100;
// The server by its address, or by the name "localhost", which also names an IPv6
// address where nothing listens: the client then tries both.
enum HostForm { kByAddress = 0, kByName = 1 };

// Intel HEX records of 16 bytes each until the file holds about `bytes`, then the
// end-of-file record.
QByteArray firmwareFile(int bytes) {
  QByteArray file;
  for (quint16 address = 0; file.size() < bytes; address += 16) {
    QByteArray record;
    record.append(char(16));
    record.append(char(address >> 8));
    record.append(char(address & 0xFF));
    record.append('\0');
    for (int i = 0; i < 16; ++i) {
      record.append(char((address + i) * 13));
    }
    quint8 sum = 0;
    for (const char b : record) {
      sum = quint8(sum + quint8(b));
    }
    record.append(char(quint8(0x100 - sum)));
    file += ':' + record.toHex().toUpper() + "\r\n";
  }
  return file + ":00000001FF\r\n";
}

class SilentNotifier : public platform::Notifier {
 public:
  void beep() override {}
  void messageBox(const QString& text) override { messages << text; }
  QStringList messages;
};

void BM_DownloadFirmwareAndNotes(benchmark::State& state) {
  LoopbackFtpServer server;
  if (!server.isRunning()) {
    state.SkipWithError("pyftpdlib did not start (python3-pyftpdlib missing?)");
    return;
  }
  server.addFirmwareFolderFile(QStringLiteral("rz7_0106.hex"), firmwareFile(kFirmwareBytes));
  server.addFirmwareFolderFile(QStringLiteral("rz7fwnotes.rtf"), "{\\rtf1 the release notes}");
  QTemporaryDir folder;

  Globals = GlobalState{};
  SilentNotifier notifier;
  platform::SystemClock fastClock(kLinkCheckSpeedUp);
  platform::setNotifier(&notifier);
  platform::setClock(&fastClock);
  {
    Window1 window;
    window.mStartup = false;
    Globals.m_FolderPath = folder.path() + u'/';
    const QString port = server.hostSetting().section(u':', 1);
    FTP.m_serverHost = (state.range(0) == kByName ? QStringLiteral("localhost:")
                                                  : QStringLiteral("127.0.0.1:")) +
                       port;

    // The time of the summary line, caught on its way to the activity log.
    const auto writeLine = Globals.statusSink;
    QElapsedTimer clock;
    qint64 copiedAtMs = -1;
    Globals.statusSink = [&] {
      if (Globals.m_StatusMsg.startsWith(QStringLiteral("Copied 2 files"))) {
        copiedAtMs = clock.elapsed();
      }
      writeLine();
    };

    double worstMs = 0;
    double totalMs = 0;
    for (auto _ : state) {
      QDir(folder.path()).removeRecursively();
      QDir().mkpath(folder.path());
      copiedAtMs = -1;
      clock.start();
      window.CopyNewFilesButton()->push();
      if (copiedAtMs < 0) {
        state.SkipWithError("the download did not copy both files");
        break;
      }
      const double ms = double(copiedAtMs);
      state.SetIterationTime(ms / 1000.0);
      worstMs = std::max(worstMs, ms);
      totalMs += ms;
    }
    state.counters["worst_ms"] = worstMs;
    state.counters["mean_ms"] = state.iterations() > 0 ? totalMs / double(state.iterations()) : 0;
    FTP.reset();
    FTP = FtpModule{};
    Globals.statusSink = writeLine;
  }
  platform::setClock(nullptr);
  platform::setNotifier(nullptr);
  Globals = GlobalState{};
}
BENCHMARK(BM_DownloadFirmwareAndNotes)
    ->ArgName("byName")
    ->Arg(kByAddress)
    ->Arg(kByName)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
