// Speed of the receive road: how many reply records the parser handles per second, and
// how many received bytes per second the Command Tester's terminal takes once it holds
// 32000 characters. At 9600 bit/s (8N1, ten bits a byte) the link delivers at most 960
// bytes a second, that is at most 192 of the shortest records ("G,01;") a second; both
// figures must stay above a hundred times that.
#include "core/Globals.h"
#include "link/ReplyParser.h"
#include "link/TerminalText.h"
#include "platform/controls/TextArea.h"
#include "support/LoopbackScript.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// One round of what the generator sends while the Operate tab and all editors are open.
const QByteArray kRecordRound =
    "I,00014250000,02,00,01;M,05,00014020000;Q,01,00014000000,00014350000,00000001000,00100,00;"
    "Q,02,00007000000,00007300000,00000001000,00050,01;B,00123;P,0030;G,02;";
constexpr int kRecordsPerRound = 7;

void BM_ParseRecords(benchmark::State& state) {
  Globals = GlobalState{};
  Globals.m_TabPanel = MainTab::Operate;
  Globals.EditingFrequencyMemories = Globals.EditingSweepMemories = true;
  Globals.EditingOtherSettings = true;
  ReplyTargets targets;
  const QByteArray input = kRecordRound.repeated(int(state.range(0)));
  for (auto _ : state) {
    Globals.m_RZ7data = input;
    processRZ7data(targets);
    benchmark::DoNotOptimize(Globals.m_INFOstatus);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * kRecordsPerRound);
  state.SetBytesProcessed(state.iterations() * input.size());
  Globals = GlobalState{};
}
BENCHMARK(BM_ParseRecords)->Arg(1)->Arg(100);

// The terminal as the Command Tester shows it, holding 32000 characters: either in
// lines (each sent command's echo ends one) or, the worst case, in one paragraph
// (received text brings no line ends of its own). Each iteration appends one batch of
// received text of the given size; every 16000 characters the oldest text also goes.
// The terminal is fed in batches of 50 ms: 48 bytes is such a batch at the link's full
// speed, 4800 bytes one at a hundred times that speed.
enum TerminalShape { kLines = 0, kOneParagraph = 1 };

void BM_TerminalAppend(benchmark::State& state) {
  platform::TextArea terminal;
  terminal.resize(600, 300);
  terminal.show();
  const int batchBytes = int(state.range(0));
  const bool lines = state.range(1) == kLines;
  QString text;
  while (text.size() < kTerminalMaxCharacters) {
    text += lines ? QString(39, u'x') + u'\n' : QString(40, u'x');
  }
  terminal.setText(text.left(kTerminalMaxCharacters));
  const QString batch =
      terminalDisplayText(kRecordRound.repeated(batchBytes / kRecordRound.size() + 1).left(batchBytes));
  int appended = 0;
  for (auto _ : state) {
    appendReceivedToTerminal(terminal, batch);
    // A line per sent command, as in the terminal's usual shape.
    if (lines && (appended += batchBytes) >= 40) {
      terminal.appendAtEnd(QStringLiteral("\n"));
      appended = 0;
    }
  }
  state.SetBytesProcessed(state.iterations() * batchBytes);
}
BENCHMARK(BM_TerminalAppend)
    ->ArgNames({"batch", "oneParagraph"})
    ->ArgsProduct({{1, 23, 48, 4800}, {kLines, kOneParagraph}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  loopback_script::clearProxyEnvironment();
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
