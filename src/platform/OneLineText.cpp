#include "platform/OneLineText.h"

#include <QStringView>

#include <algorithm>
#include <utility>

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

// The format characters that are drawn: signs written before or above a number.
bool isPrependedSign(char32_t c) {
  return (c >= 0x0600 && c <= 0x0605) || c == 0x06DD || c == 0x070F || c == 0x0890 ||
         c == 0x0891 || c == 0x08E2 || c == 0x110BD || c == 0x110CD;
}

// Marks that only choose how the character before them is drawn and show nothing
// themselves: the variation selectors, the combining grapheme joiner and the like.
bool isUnseenMark(char32_t c) {
  return c == 0x034F || c == 0x17B4 || c == 0x17B5 || (c >= 0x180B && c <= 0x180F) ||
         (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

// The text without the characters drawn as nothing; `caret` keeps its place among the
// characters that stay. A character beyond U+FFFF takes two places in a QString.
QString withoutUnseen(const QString& text, qsizetype& caret) {
  QString kept;
  kept.reserve(text.size());
  qsizetype keptCaret = caret;
  for (qsizetype i = 0; i < text.size();) {
    qsizetype length = 1;
    char32_t c = text.at(i).unicode();
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
      length = 2;
    }
    if (!isDrawnAsNothing(c)) {
      kept += QStringView(text).mid(i, length);
    } else if (i < caret) {
      keptCaret -= std::min(length, caret - i);
    }
    i += length;
  }
  caret = keptCaret;
  return kept;
}

// The text on one line: the line ends just before the caret dropped, every character
// `blank` takes written as one blank.
QString onOneLine(QString text, qsizetype& caret, bool (*blank)(QChar)) {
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
  return asBlanks(text, blank);
}

}  // namespace

bool isLineEnd(QChar c) {
  return c == u'\n' || c == u'\r' || c == QChar::LineSeparator ||
         c == QChar::ParagraphSeparator;
}

bool isBlankEvenInAPath(QChar c) {
  return isLineEnd(c) || (c.unicode() < 0x20 && c != u'\t') ||
         c == QChar::ObjectReplacementCharacter;
}

bool isDrawnAsBlank(QChar c) {
  return isBlankEvenInAPath(c) || c == u'\t' ||
         (c.category() == QChar::Separator_Space && c != u' ');
}

bool isDrawnAsNothing(char32_t c) {
  return (QChar::category(c) == QChar::Other_Format && !isPrependedSign(c)) ||
         isUnseenMark(c);
}

QString lineEndsAsBlanks(const QString& text) {
  return asBlanks(text, isLineEnd);
}

QString keptOnOneLine(QString text, qsizetype& caret) {
  caret = std::clamp<qsizetype>(caret, 0, text.size());
  return onOneLine(withoutUnseen(text, caret), caret, isDrawnAsBlank);
}

QString pathKeptOnOneLine(QString text, qsizetype& caret) {
  caret = std::clamp<qsizetype>(caret, 0, text.size());
  return onOneLine(std::move(text), caret, isBlankEvenInAPath);
}

QString keptOnOneLine(const QString& text) {
  qsizetype caret = text.size();
  return keptOnOneLine(text, caret);
}

}  // namespace platform
