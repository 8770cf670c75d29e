#include "platform/RtfReader.h"

#include <QFont>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <vector>

namespace platform {

namespace {

// Groups nested deeper than this are read as if they were part of their parent: real
// documents nest a few levels, and a flood of "{" must not grow the state stack.
constexpr int kMaxGroupDepth = 256;
// Control words are short; a longer run of letters is no word this reader knows.
constexpr int kMaxWordLength = 32;
// A parameter keeps at most this many digits; more digits are read and dropped.
constexpr int kMaxParameterDigits = 9;
// "\ucN": how many fallback characters follow each "\uN", at most this many.
constexpr int kMaxFallbackCount = 16;
// Font sizes in half-points that the document may ask for.
constexpr int kMinHalfPoints = 2;
constexpr int kMaxHalfPoints = 2000;

constexpr char16_t kReplacement = 0xFFFD;

// The bytes 0x80 to 0x9F of the Windows-1252 code page; 0 where the page has none.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t fromWindows1252(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) {
    const char16_t mapped = kWindows1252High[byte - 0x80];
    return mapped != 0 ? mapped : kReplacement;
  }
  return byte;
}

// Destinations whose content is never shown.
bool isSkippedDestination(const QByteArray& word) {
  static const std::array<const char*, 38> kSkipped = {
      "fonttbl",   "colortbl",  "stylesheet",   "info",     "pict",        "header",
      "headerl",   "headerr",   "headerf",      "footer",   "footerl",     "footerr",
      "footerf",   "footnote",  "annotation",   "listtable", "listoverridetable",
      "rsidtbl",   "generator", "xmlnstbl",     "themedata", "colorschememapping",
      "datastore", "latentstyles", "object",    "fldinst",  "filetbl",     "revtbl",
      "mmathPr",   "pgdsctbl",  "private",      "userprops", "docvar",     "nonshppict",
      "bkmkstart", "bkmkend",   "template",     "atnid"};
  return std::any_of(kSkipped.begin(), kSkipped.end(),
                     [&word](const char* name) { return word == name; });
}

// Character symbols given by a control word.
char16_t symbolFor(const QByteArray& word) {
  struct Symbol {
    const char* word;
    char16_t character;
  };
  static const std::array<Symbol, 11> kSymbols = {{{"emdash", 0x2014},
                                                   {"endash", 0x2013},
                                                   {"bullet", 0x2022},
                                                   {"lquote", 0x2018},
                                                   {"rquote", 0x2019},
                                                   {"ldblquote", 0x201C},
                                                   {"rdblquote", 0x201D},
                                                   {"emspace", 0x2003},
                                                   {"enspace", 0x2002},
                                                   {"qmspace", 0x2005},
                                                   {"tab", u'\t'}}};
  for (const Symbol& symbol : kSymbols) {
    if (word == symbol.word) {
      return symbol.character;
    }
  }
  return 0;
}

// What a group carries: RTF formatting is scoped to the group it is set in.
struct GroupState {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int halfPoints = 0;  // 0: the document's own size
  Qt::Alignment alignment = Qt::AlignLeft;
  int fallbackCount = 1;
  bool skip = false;
};

bool sameCharacters(const GroupState& a, const GroupState& b) {
  return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
         a.halfPoints == b.halfPoints;
}

class Reader {
 public:
  Reader(const QByteArray& in, QTextDocument& document) : m_in(in), m_cursor(&document) {}

  RtfReadResult run() {
    QTextDocument& document = *m_cursor.document();
    document.clear();
    m_cursor = QTextCursor(&document);
    m_cursor.beginEditBlock();
    skipLeadingSpace();
    m_rootSeen = m_in.mid(m_pos, 5) == "{\\rtf";
    while (m_pos < m_in.size() && !m_rootClosed) {
      step();
    }
    if (!m_rootClosed) {
      endParagraph(false);
    }
    m_cursor.endEditBlock();
    RtfReadResult result;
    result.complete = m_rootSeen && m_rootClosed;
    return result;
  }

 private:
  void skipLeadingSpace() {
    while (m_pos < m_in.size() && static_cast<unsigned char>(m_in.at(m_pos)) <= ' ') {
      ++m_pos;
    }
  }

  int depth() const { return static_cast<int>(m_stack.size()) + m_overflowDepth; }

  void step() {
    const char c = m_in.at(m_pos);
    switch (c) {
      case '{':
        ++m_pos;
        m_fallbackToSkip = 0;
        openGroup();
        break;
      case '}':
        ++m_pos;
        m_fallbackToSkip = 0;
        closeGroup();
        break;
      case '\\':
        controlWord();
        break;
      case '\r':
      case '\n':
        // Line ends in the file are not text.
        ++m_pos;
        break;
      default:
        ++m_pos;
        textByte(static_cast<unsigned char>(c));
        break;
    }
  }

  void openGroup() {
    if (depth() >= kMaxGroupDepth) {
      ++m_overflowDepth;
      return;
    }
    m_stack.push_back(m_state);
  }

  void closeGroup() {
    if (m_overflowDepth > 0) {
      --m_overflowDepth;
      return;
    }
    if (m_stack.empty()) {
      // A "}" without its "{": nothing to close.
      return;
    }
    if (m_stack.size() == 1 && m_rootSeen) {
      // The document ends: its last paragraph takes the formatting in force inside it.
      endParagraph(false);
      m_rootClosed = true;
    }
    m_state = m_stack.back();
    m_stack.pop_back();
  }

  void textByte(unsigned char byte) {
    if (byte == '\t') {
      character(u'\t');
    } else if (byte >= 0x20) {
      character(fromWindows1252(byte));
    }
  }

  void controlWord() {
    ++m_pos;  // the backslash
    if (m_pos >= m_in.size()) {
      return;
    }
    const char first = m_in.at(m_pos);
    if (isLetter(first)) {
      readWord();
      return;
    }
    ++m_pos;
    switch (first) {
      case '\'':
        hexCharacter();
        break;
      case '\\':
      case '{':
      case '}':
        character(static_cast<char16_t>(first));
        break;
      case '~':
        character(0x00A0);
        break;
      case '_':
        character(0x2011);
        break;
      case '*':
        // An optional destination: none of them is shown here.
        m_state.skip = true;
        break;
      case '\r':
      case '\n':
        paragraph();
        break;
      default:
        // "\-" (optional hyphen) and the other symbols show nothing.
        break;
    }
  }

  static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  void readWord() {
    QByteArray word;
    bool tooLong = false;
    while (m_pos < m_in.size() && isLetter(m_in.at(m_pos))) {
      if (word.size() < kMaxWordLength) {
        word.append(m_in.at(m_pos));
      } else {
        tooLong = true;
      }
      ++m_pos;
    }
    bool hasParameter = false;
    bool negative = false;
    int parameter = 0;
    if (m_pos < m_in.size() && m_in.at(m_pos) == '-' && m_pos + 1 < m_in.size() &&
        isDigit(m_in.at(m_pos + 1))) {
      negative = true;
      ++m_pos;
    }
    int digits = 0;
    while (m_pos < m_in.size() && isDigit(m_in.at(m_pos))) {
      if (digits < kMaxParameterDigits) {
        parameter = parameter * 10 + (m_in.at(m_pos) - '0');
      }
      ++digits;
      hasParameter = true;
      ++m_pos;
    }
    if (negative) {
      parameter = -parameter;
    }
    // One blank ends a control word and belongs to it.
    if (m_pos < m_in.size() && m_in.at(m_pos) == ' ') {
      ++m_pos;
    }
    if (!tooLong) {
      applyWord(word, hasParameter, parameter);
    }
  }

  void applyWord(const QByteArray& word, bool hasParameter, int parameter) {
    if (word == "bin") {
      // Binary data: that many bytes follow, to be skipped whatever they hold.
      const qsizetype length = hasParameter ? std::max(parameter, 0) : 0;
      m_pos = std::min(m_in.size(), m_pos + length);
      return;
    }
    if (word == "u") {
      unicodeCharacter(hasParameter ? parameter : 0);
      return;
    }
    if (m_fallbackToSkip > 0) {
      // Within the fallback of "\uN" a control word counts as one character.
      --m_fallbackToSkip;
      return;
    }
    const bool on = !hasParameter || parameter != 0;
    if (isSkippedDestination(word)) {
      m_state.skip = true;
    } else if (word == "par" || word == "sect" || word == "page") {
      paragraph();
    } else if (word == "line") {
      character(0x2028);
    } else if (const char16_t symbol = symbolFor(word); symbol != 0) {
      character(symbol);
    } else if (word == "b") {
      m_state.bold = on;
    } else if (word == "i") {
      m_state.italic = on;
    } else if (word == "ul" || word == "ulw" || word == "uld" || word == "uldb") {
      m_state.underline = on;
    } else if (word == "ulnone") {
      m_state.underline = false;
    } else if (word == "fs") {
      m_state.halfPoints =
          hasParameter && parameter > 0 ? std::clamp(parameter, kMinHalfPoints, kMaxHalfPoints)
                                        : 0;
    } else if (word == "plain") {
      m_state.bold = false;
      m_state.italic = false;
      m_state.underline = false;
      m_state.halfPoints = 0;
    } else if (word == "pard") {
      m_state.alignment = Qt::AlignLeft;
    } else if (word == "ql") {
      m_state.alignment = Qt::AlignLeft;
    } else if (word == "qr") {
      m_state.alignment = Qt::AlignRight;
    } else if (word == "qc") {
      m_state.alignment = Qt::AlignHCenter;
    } else if (word == "qj") {
      m_state.alignment = Qt::AlignJustify;
    } else if (word == "uc") {
      m_state.fallbackCount = std::clamp(hasParameter ? parameter : 1, 0, kMaxFallbackCount);
    }
    // Every other word changes nothing that is shown.
  }

  void hexCharacter() {
    int value = 0;
    for (int i = 0; i < 2; ++i) {
      if (m_pos >= m_in.size()) {
        return;
      }
      const int digit = hexDigit(m_in.at(m_pos));
      if (digit < 0) {
        return;
      }
      value = value * 16 + digit;
      ++m_pos;
    }
    if (m_fallbackToSkip > 0) {
      --m_fallbackToSkip;
      return;
    }
    textByte(static_cast<unsigned char>(value));
  }

  static int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
      return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
      return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
      return c - 'A' + 10;
    }
    return -1;
  }

  void unicodeCharacter(int value) {
    // Values above 32767 are written as negative numbers.
    if (value < 0) {
      value += 65536;
    }
    if (value < 0 || value > 0xFFFF) {
      value = kReplacement;
    }
    m_fallbackToSkip = 0;
    if (value == '\t' || value >= 0x20) {
      character(static_cast<char16_t>(value));
    }
    m_fallbackToSkip = m_state.fallbackCount;
  }

  // One character of text in the current group's formatting.
  void character(char16_t c) {
    if (m_fallbackToSkip > 0) {
      --m_fallbackToSkip;
      return;
    }
    if (m_state.skip) {
      return;
    }
    if (!m_pendingText.isEmpty() && !sameCharacters(m_pendingState, m_state)) {
      flushText();
    }
    if (m_pendingText.isEmpty()) {
      m_pendingState = m_state;
    }
    appendUnit(c);
  }

  // Surrogate halves only ever stand in pairs: a lone half becomes U+FFFD.
  void appendUnit(char16_t unit) {
    const QChar c(unit);
    if (c.isHighSurrogate()) {
      if (m_highSurrogate != 0) {
        m_pendingText.append(QChar(kReplacement));
      }
      m_highSurrogate = unit;
      return;
    }
    if (c.isLowSurrogate()) {
      if (m_highSurrogate != 0) {
        m_pendingText.append(QChar(m_highSurrogate));
        m_pendingText.append(c);
        m_highSurrogate = 0;
      } else {
        m_pendingText.append(QChar(kReplacement));
      }
      return;
    }
    endSurrogate();
    m_pendingText.append(c);
  }

  void endSurrogate() {
    if (m_highSurrogate != 0) {
      m_pendingText.append(QChar(kReplacement));
      m_highSurrogate = 0;
    }
  }

  void flushText() {
    endSurrogate();
    if (m_pendingText.isEmpty()) {
      return;
    }
    QTextCharFormat format;
    format.setFontWeight(m_pendingState.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(m_pendingState.italic);
    format.setFontUnderline(m_pendingState.underline);
    if (m_pendingState.halfPoints > 0) {
      format.setFontPointSize(m_pendingState.halfPoints / 2.0);
    }
    m_cursor.insertText(m_pendingText, format);
    m_pendingText.clear();
  }

  void paragraph() {
    if (m_fallbackToSkip > 0) {
      --m_fallbackToSkip;
      return;
    }
    if (m_state.skip) {
      return;
    }
    endParagraph(true);
  }

  // Ends the paragraph being written with the paragraph formatting now in force.
  void endParagraph(bool another) {
    flushText();
    QTextBlockFormat block = m_cursor.blockFormat();
    block.setAlignment(m_state.alignment);
    m_cursor.setBlockFormat(block);
    if (another) {
      m_cursor.insertBlock();
    }
  }

  const QByteArray& m_in;
  qsizetype m_pos = 0;
  QTextCursor m_cursor;
  GroupState m_state;
  std::vector<GroupState> m_stack;
  int m_overflowDepth = 0;
  bool m_rootSeen = false;
  bool m_rootClosed = false;
  int m_fallbackToSkip = 0;
  QString m_pendingText;
  GroupState m_pendingState;
  char16_t m_highSurrogate = 0;
};

}  // namespace

RtfReadResult readRtf(const QByteArray& rtf, QTextDocument& document) {
  return Reader(rtf, document).run();
}

}  // namespace platform
