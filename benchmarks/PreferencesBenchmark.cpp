// Start-up's read of the preferences file: a usual file (the program's own 41 settings)
// and a 108 MB file from outside, in lines and as one line without end. Reading is
// bounded to the file's first 1 MiB and 4096 settings, so the large files must take
// about as long as a 1 MiB file, and memory must stay small (peak_rss_mb, the process's
// peak, taken after the run). Before the bound, the 108 MB file took 10.5 s and 1.25 GB;
// with it, on the 8-core development machine: 0.05 ms for the usual file, 1.3 ms (lines)
// and 0.6 ms (one line) for the 108 MB file, 24 MB peak for the whole process.
#include "core/EasyPrefs.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

enum FileShape { kUsual = 0, kHugeLines = 1, kHugeOneLine = 2 };

QByteArray usualFile() {
  QByteArray text = "winLEFT\n412\nwinWIDTH\n600\nwinTOP\n80\nwinHEIGHT\n480\nFirst\n1\nTab\n2\n"
                    "FolderPath\n/home/u/.local/share/Quillmet/RZ7 Firmware/\nPort\n0\n"
                    "PortName\n/dev/ttyUSB0\nVerbose\nfalse\nStepSize\n0.001000\n";
  for (int n = 1; n <= 15; ++n) {
    text += QStringLiteral("Macro%1Button\nMacro %1\n").arg(n).toUtf8();
  }
  for (int n = 1; n <= 15; ++n) {
    text += QStringLiteral("Macro%1Command\nI;M,%1;\n").arg(n).toUtf8();
  }
  return text;
}

void writeFile(const QString& path, FileShape shape) {
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(usualFile());
  if (shape == kUsual) {
    return;
  }
  constexpr qint64 kHugeBytes = 108LL * 1000 * 1000;
  const QByteArray block = shape == kHugeLines ? QByteArray("key\nvalue\n").repeated(100'000)
                                               : QByteArray(1'000'000, 'x');
  for (qint64 written = 0; written < kHugeBytes; written += block.size()) {
    file.write(block);
  }
}

void BM_ReadPreferencesFile(benchmark::State& state) {
  QTemporaryDir folder;
  const auto shape = static_cast<FileShape>(state.range(0));
  writeFile(QDir(folder.path()).filePath(QStringLiteral("RZ7UtilPrefs")), shape);
  for (auto _ : state) {
    PreferencesFile prefs;
    prefs.setFolder(folder.path());
    prefs.load(QStringLiteral("RZ7UtilPrefs"));
    benchmark::DoNotOptimize(prefs.GetPrefNumber(QStringLiteral("Macro15Command"), 0));
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_ReadPreferencesFile)
    ->ArgName("shape")
    ->Arg(kUsual)
    ->Arg(kHugeLines)
    ->Arg(kHugeOneLine)
    ->Unit(benchmark::kMillisecond);

}  // namespace
