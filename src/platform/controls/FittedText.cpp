#include "platform/controls/FittedText.h"

#include <QFontMetrics>
#include <QRect>

#include <limits>

namespace platform {
namespace {

bool fits(const QFontMetrics& metrics, QSize box, const QString& text) {
  const QRect room(0, 0, box.width(), std::numeric_limits<int>::max() / 2);
  const QRect needed = metrics.boundingRect(room, Qt::TextWordWrap, text);
  // A word too long for a line stands out to the right rather than wrapping.
  return needed.width() <= box.width() && needed.height() <= box.height();
}

QString keeping(const QString& text, qsizetype kept) {
  const qsizetype head = kept / 3;
  return text.left(head) + QStringLiteral("…") + text.right(kept - head);
}

}  // namespace

QString textFittingBox(const QString& text, const QFont& font, QSize box) {
  const QFontMetrics metrics(font);
  if (fits(metrics, box, text)) {
    return text;
  }
  // The most characters that still fit. Wrapping can make a longer cut fit where a
  // shorter one did not, so the answer is the best one tried, and it always fits.
  qsizetype fitting = 0;
  qsizetype tooMany = text.size();
  while (tooMany - fitting > 1) {
    const qsizetype kept = fitting + (tooMany - fitting) / 2;
    if (fits(metrics, box, keeping(text, kept))) {
      fitting = kept;
    } else {
      tooMany = kept;
    }
  }
  return keeping(text, fitting);
}

}  // namespace platform
