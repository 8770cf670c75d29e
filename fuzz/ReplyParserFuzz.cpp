// The reply parser as the receive road feeds it. The input is what the generator sends;
// the port hands it over in chunks of any size. Must hold: every memory, sweep, level and
// brightness index handed to the controls lies in its range; the unfinished tail kept
// between chunks stays within its bound; and the outcome (the controls' changes and the
// shared state) is the same however the bytes are chunked.
#include "FuzzSupport.h"

#include "core/Globals.h"
#include "link/ReceiveRoad.h"
#include "link/RecordingReplyTargets.h"
#include "link/ReplyParser.h"
#include "link/TerminalText.h"
#include "platform/controls/TextArea.h"
#include "support/FakeSerialLink.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>

namespace {

class CheckedTargets : public RecordingReplyTargets {
 public:
  void showOutputLevel(int level) override {
    FUZZ_CHECK(level >= 0 && level <= 3);
    RecordingReplyTargets::showOutputLevel(level);
  }
  void showMemoryCaption(int memory, const QString& mhzText) override {
    FUZZ_CHECK(memory >= 0 && memory < kFrequencyMemoryCount);
    RecordingReplyTargets::showMemoryCaption(memory, mhzText);
  }
  void showEditorMemory(int memory, const QString& mhzText) override {
    FUZZ_CHECK(memory >= 0 && memory < kFrequencyMemoryCount);
    RecordingReplyTargets::showEditorMemory(memory, mhzText);
  }
  void selectLedBrightness(int index) override {
    FUZZ_CHECK(index >= 0 && index <= 3);
    RecordingReplyTargets::selectLedBrightness(index);
  }
  void showSweep(int sweep, const SweepFields& fields) override {
    FUZZ_CHECK(sweep == 1 || sweep == 2);
    RecordingReplyTargets::showSweep(sweep, fields);
  }
};

// The shared state the parser writes, as one list of texts.
QStringList parsedState() {
  QStringList state{Globals.m_INFOstatus, Globals.m_CalibrationFactor, Globals.m_PowerOffTimer,
                    Globals.m_LEDbrightness, QString::fromLatin1(Globals.m_RZ7data.toHex())};
  state += QStringList(Globals.m_FreqMemories.begin(), Globals.m_FreqMemories.end());
  for (const auto* sweep : {&Globals.m_SweepStart, &Globals.m_SweepEnd, &Globals.m_SweepStep,
                            &Globals.m_SweepStepTime, &Globals.m_SweepRepeat}) {
    state += QStringList(sweep->begin(), sweep->end());
  }
  return state;
}

struct Outcome {
  QStringList calls;
  QStringList state;
};

// Feeds the stream through the receive road with the Operate tab shown and every
// editor open, so that every record reaches every control it can change. `nextChunk`
// gives the size of the next chunk (at least 1).
Outcome feedInChunks(const QByteArray& stream, const std::function<qsizetype()>& nextChunk) {
  static platform::TextArea terminal;
  Globals = GlobalState{};
  Globals.m_TabPanel = MainTab::Operate;
  Globals.EditingFrequencyMemories = true;
  Globals.EditingOtherSettings = true;
  Globals.EditingSweepMemories = true;
  FakeSerialLink link;
  CheckedTargets targets;
  TerminalFeed feed(terminal);
  QObject::connect(&link, &platform::SerialLink::dataAvailable,
                   [&] { routeReceivedData(link, false, targets, feed); });
  for (qsizetype at = 0; at < stream.size();) {
    const qsizetype size = qMin(nextChunk(), stream.size() - at);
    link.arrive(stream.mid(at, size));
    at += size;
    FUZZ_CHECK(link.pending().isEmpty());
    FUZZ_CHECK(Globals.m_RZ7data.size() <= kLongestReadRecordBytes);
    FUZZ_CHECK(!Globals.m_processingINFO);
  }
  Outcome outcome{targets.calls, parsedState()};
  Globals = GlobalState{};
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::ensureApplication();
  const QByteArray stream = fuzzsupport::bytesOf(data, size);

  const Outcome whole = feedInChunks(stream, [&] { return qMax<qsizetype>(stream.size(), 1); });
  const Outcome byteByByte = feedInChunks(stream, [] { return qsizetype{1}; });
  // Chunks of 1 to 64 bytes, drawn from the input itself so that a saved input replays.
  quint32 state = static_cast<quint32>(qHash(stream)) | 1u;
  const Outcome uneven = feedInChunks(stream, [&] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return qsizetype(state % 64 + 1);
  });

  FUZZ_CHECK_EQUAL(byteByByte.calls, whole.calls);
  FUZZ_CHECK_EQUAL(byteByByte.state, whole.state);
  FUZZ_CHECK_EQUAL(uneven.calls, whole.calls);
  FUZZ_CHECK_EQUAL(uneven.state, whole.state);
  return 0;
}
