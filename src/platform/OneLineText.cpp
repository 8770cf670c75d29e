#include "platform/OneLineText.h"

#include <algorithm>

namespace platform {
namespace {

bool isCrLfAt(const QString& text, qsizetype i) {
  return text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n';
}

// The text with each character that `blank` takes, a CR LF counting as one, written as
// one blank.
QString asBlanks(const QString& text, bool (*blank)(QChar)) {
  QString blanks;
  blanks.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!isCrLfAt(text, i)) {  // the LF of a CR LF stands for both
      blanks += blank(text.at(i)) ? QChar(u' ') : text.at(i);
    }
  }
  return blanks;
}

}  // namespace

bool isLineEnd(QChar c) {
  return c == u'\n' || c == u'\r' || c == QChar::LineSeparator ||
         c == QChar::ParagraphSeparator;
}

bool isDrawnAsBlank(QChar c) {
  return isLineEnd(c) || (c.unicode() < 0x20 && c != u'\t') ||
         c == QChar::ObjectReplacementCharacter;
}

QString lineEndsAsBlanks(const QString& text) {
  return asBlanks(text, isLineEnd);
}

QString keptOnOneLine(QString text, qsizetype& caret) {
  caret = std::clamp<qsizetype>(caret, 0, text.size());
  qsizetype dropFrom = caret;
  while (dropFrom > 0 && isLineEnd(text.at(dropFrom - 1))) {
    --dropFrom;
  }
  text.remove(dropFrom, caret - dropFrom);
  caret = dropFrom;
  for (qsizetype i = 0; i < caret; ++i) {
    if (isCrLfAt(text, i)) {
      --caret;
    }
  }
  return asBlanks(text, isDrawnAsBlank);
}

QString keptOnOneLine(const QString& text) {
  qsizetype caret = text.size();
  return keptOnOneLine(text, caret);
}

}  // namespace platform
