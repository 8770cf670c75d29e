// The RTF reader on any bytes. Must hold: it returns (libFuzzer's time-out bounds each
// input); the document's text is never longer than the input, as every character shown
// takes at least one byte of input (a paragraph end at least two); the document read
// replaces what the document held; and a cut-short input reads as the whole one
// stopped at the cut: its text, but for its last two units, is where the whole text
// starts, and it is complete only when the cut leaves the whole document. The two
// units: a character whose code the cut split ("\u65" of "\u655" gives "A"), and
// before it a surrogate half the cut left alone, shown as U+FFFD where the whole text
// has the pair.
#include "FuzzSupport.h"

#include "platform/RtfReader.h"

#include <QHash>
#include <QTextDocument>

namespace {

// The units at the end of a cut-short text that may differ from the whole text.
constexpr qsizetype kCutTailUnits = 2;

struct Reading {
  QString text;
  int characters = 0;
  int blocks = 0;
  bool complete = false;
};

Reading read(const QByteArray& rtf, const QString& heldBefore = {}) {
  QTextDocument document;
  if (!heldBefore.isEmpty()) {
    document.setPlainText(heldBefore);
  }
  const platform::RtfReadResult result = platform::readRtf(rtf, document);
  return Reading{document.toRawText(), document.characterCount(), document.blockCount(),
                 result.complete};
}

void checkBounded(const QByteArray& rtf, const Reading& reading) {
  // characterCount() counts the document's closing paragraph end as well.
  FUZZ_CHECK(reading.characters >= 1);
  FUZZ_CHECK(reading.characters - 1 <= rtf.size());
  FUZZ_CHECK(reading.blocks >= 1);
  FUZZ_CHECK(reading.blocks - 1 <= rtf.size() / 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::ensureApplication();
  const QByteArray rtf = fuzzsupport::bytesOf(data, size);

  const Reading whole = read(rtf);
  checkBounded(rtf, whole);
  const Reading overOld = read(rtf, QStringLiteral("text held before\nin two paragraphs"));
  FUZZ_CHECK_EQUAL(overOld.text, whole.text);
  FUZZ_CHECK(overOld.complete == whole.complete);

  if (rtf.isEmpty()) {
    FUZZ_CHECK(!whole.complete);
    return 0;
  }
  // A cut drawn from the input itself, so that a saved input replays, and the cut of the
  // last byte.
  const auto drawn = static_cast<qsizetype>(qHash(rtf) % static_cast<size_t>(rtf.size()));
  for (const qsizetype cut : {drawn, rtf.size() - 1}) {
    const QByteArray head = rtf.left(cut);
    const Reading part = read(head);
    checkBounded(head, part);
    if (part.complete) {
      FUZZ_CHECK(whole.complete);
      FUZZ_CHECK_EQUAL(part.text, whole.text);
    } else {
      // Only the units after the text the two share can tell them apart.
      FUZZ_CHECK_EQUAL(part.text.chopped(qMin<qsizetype>(part.text.size(), kCutTailUnits)),
                       whole.text.left(qMax<qsizetype>(part.text.size() - kCutTailUnits, 0)));
    }
  }
  return 0;
}
