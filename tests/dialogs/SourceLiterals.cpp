/*
 * Extracts the string literals of C++ source text with a single-pass scanner. literalsIn runs a
 * Scanner over one text. The scanner walks the characters once: it skips blanks, comments,
 * #include lines, numbers, identifiers and character literals, and it decodes ordinary and raw
 * string literals. Literals separated only by blanks or comments collect into one pending run, and
 * any other token calls flush, which appends that run to the results. literalsInFolder reads the
 * .cpp and .h files under a folder in sorted path order and joins their results, each tagged with
 * its path relative to the folder.
 */
#include "SourceLiterals.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace sourcetexts {

namespace {

// Both tests use QChar's letter checks, so non-ASCII letters count as identifier characters too.
bool startsIdentifier(QChar c) { return c.isLetter() || c == u'_'; }
bool insideIdentifier(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// u8 is accepted before a quote of either kind, so u8'x' is taken as a character literal.
bool isStringPrefix(QStringView word) {
  return word == u"u8" || word == u"u" || word == u"U" || word == u"L";
}

bool isRawPrefix(QStringView word) {
  return word == u"R" || word == u"u8R" || word == u"uR" || word == u"UR" || word == u"LR";
}

// Gives -1 for anything but a hex digit; escape() stops reading digits at the first -1.
int hexValue(QChar c) {
  if (c >= u'0' && c <= u'9') {
    return c.unicode() - u'0';
  }
  if (c >= u'a' && c <= u'f') {
    return c.unicode() - u'a' + 10;
  }
  if (c >= u'A' && c <= u'F') {
    return c.unicode() - u'A' + 10;
  }
  return -1;
}

class Scanner {
 public:
  Scanner(const QString& source, const QString& file) : m_s(source), m_file(file) {}

  QList<SourceLiteral> run() {
    // lineStart stays true only across blanks since the last newline, so a # counts as a directive
    // only as the first non-blank character of its line.
    bool lineStart = true;
    while (m_i < m_s.size()) {
      const QChar c = m_s.at(m_i);
      if (c == u'\n') {
        ++m_line;
        ++m_i;
        lineStart = true;
        continue;
      }
      if (c.isSpace()) {
        ++m_i;
        continue;
      }
      if (at(u"//")) {
        skipTo(u"\n", false);
        continue;
      }
      if (at(u"/*")) {
        skipTo(u"*/", true);
        continue;
      }
      // An #include line is skipped whole, so its quoted header name is not collected. Any other
      // directive flushes and consumes only the #, so the strings on a #define line are still
      // collected.
      if (lineStart && c == u'#') {
        lineStart = false;
        if (directiveIsInclude()) {
          skipTo(u"\n", false);
          continue;
        }
        flush();
        ++m_i;
        continue;
      }
      lineStart = false;
      // The whole number is skipped, so the quote in a digit separator such as 1'000 is not read
      // as the start of a character literal.
      if (c.isDigit()) {
        flush();
        skipNumber();
      } else if (startsIdentifier(c)) {
        // The flush is left to identifierOrPrefixedLiteral, because a prefix such as u8 before a
        // quote must not break a run of joined literals.
        identifierOrPrefixedLiteral();
      } else if (c == u'"') {
        ordinaryString();
      } else if (c == u'\'') {
        flush();
        characterLiteral();
      } else {
        flush();
        ++m_i;
      }
    }
    // Adds the run that ends the text, if one is pending.
    flush();
    return m_found;
  }

 private:
  bool at(QStringView text) const { return QStringView(m_s).mid(m_i).startsWith(text); }

  // Moves past `end` (or to the end of the text); a line end itself is left in place
  // when `consumeEnd` is false, so the line count sees it.
  void skipTo(QStringView end, bool consumeEnd) {
    const qsizetype found = m_s.indexOf(end, m_i);
    const qsizetype stop = found < 0 ? m_s.size() : found + (consumeEnd ? end.size() : 0);
    m_line += static_cast<int>(QStringView(m_s).sliced(m_i, stop - m_i).count(u'\n'));
    m_i = stop;
  }

  bool directiveIsInclude() const {
    // Blanks and tabs between # and include are allowed, so "#  include" is also skipped.
    qsizetype k = m_i + 1;
    while (k < m_s.size() && (m_s.at(k) == u' ' || m_s.at(k) == u'\t')) {
      ++k;
    }
    return QStringView(m_s).mid(k).startsWith(u"include");
  }

  // A number, with its digit separators (1'000'000), suffixes and exponent.
  void skipNumber() {
    while (m_i < m_s.size()) {
      const QChar c = m_s.at(m_i);
      // A + or - continues the number only right after an e or E, so 1e-5 is one number, while in
      // 1-5 the minus ends it.
      const bool exponentSign = (c == u'+' || c == u'-') && m_i > 0 &&
                                (m_s.at(m_i - 1) == u'e' || m_s.at(m_i - 1) == u'E');
      if (insideIdentifier(c) || c == u'.' || c == u'\'' || exponentSign) {
        ++m_i;
      } else {
        break;
      }
    }
  }

  void identifierOrPrefixedLiteral() {
    const qsizetype start = m_i;
    while (m_i < m_s.size() && insideIdentifier(m_s.at(m_i))) {
      ++m_i;
    }
    const QStringView word = QStringView(m_s).sliced(start, m_i - start);
    // At the end of the text, next is a null QChar, which matches no quote.
    const QChar next = m_i < m_s.size() ? m_s.at(m_i) : QChar();
    if (next == u'"' && isRawPrefix(word)) {
      rawString();
    } else if (next == u'"' && isStringPrefix(word)) {
      ordinaryString();
    } else if (next == u'\'' && isStringPrefix(word)) {
      flush();
      characterLiteral();
    } else {
      flush();
    }
  }

  void ordinaryString() {
    // The line is taken before the scan, so the literal reports the line of its opening quote even
    // when a run spans lines.
    const int line = m_line;
    ++m_i;  // the opening quote
    QString text;
    // The scan stops at the closing quote or at a line end, so an unterminated literal ends at its
    // line. The newline stays for the main loop to count.
    while (m_i < m_s.size() && m_s.at(m_i) != u'"' && m_s.at(m_i) != u'\n') {
      // A backslash that is the last character of the text is copied as it stands.
      if (m_s.at(m_i) == u'\\' && m_i + 1 < m_s.size()) {
        ++m_i;
        text += escape();
      } else {
        text += m_s.at(m_i++);
      }
    }
    if (m_i < m_s.size() && m_s.at(m_i) == u'"') {
      ++m_i;
    }
    add(line, text);
  }

  void rawString() {
    const int line = m_line;
    ++m_i;  // the opening quote
    // In R"d(...)d" the text between the quote and the ( is the delimiter, and the closing
    // sequence is ) plus the delimiter plus ". For R"x(a)"b)x" the end is )x", so the text is
    // a)"b.
    const qsizetype open = m_s.indexOf(u'(', m_i);
    // Without a ( the rest of the text is dropped and no literal is added.
    if (open < 0) {
      m_i = m_s.size();
      return;
    }
    const QString end = u')' + m_s.sliced(m_i, open - m_i) + u'"';
    const qsizetype close = m_s.indexOf(end, open + 1);
    // A raw literal that is never closed takes the rest of the text.
    const qsizetype stop = close < 0 ? m_s.size() : close;
    const QString text = m_s.sliced(open + 1, stop - open - 1);
    // Raw text may span lines. Its newlines are counted here because the main loop never sees
    // them.
    m_line += static_cast<int>(text.count(u'\n'));
    m_i = close < 0 ? m_s.size() : close + end.size();
    add(line, text);
  }

  void characterLiteral() {
    ++m_i;  // the opening quote
    while (m_i < m_s.size() && m_s.at(m_i) != u'\'' && m_s.at(m_i) != u'\n') {
      // A backslash steps over two characters, so '\'' ends at its real closing quote.
      m_i += m_s.at(m_i) == u'\\' ? 2 : 1;
    }
    if (m_i < m_s.size() && m_s.at(m_i) == u'\'') {
      ++m_i;
    }
  }

  // The character an escape stands for; m_i is on the character after the backslash.
  QString escape() {
    const QChar c = m_s.at(m_i++);
    switch (c.unicode()) {
      case u'n':
        return QStringLiteral("\n");
      case u't':
        return QStringLiteral("\t");
      case u'r':
        return QStringLiteral("\r");
      case u'a':
        return QStringLiteral("\a");
      case u'b':
        return QStringLiteral("\b");
      case u'f':
        return QStringLiteral("\f");
      case u'v':
        return QStringLiteral("\v");
      case u'x':
      case u'u':
      case u'U': {
        const int most = c == u'x' ? 8 : (c == u'u' ? 4 : 8);
        uint value = 0;
        for (int k = 0; k < most && m_i < m_s.size() && hexValue(m_s.at(m_i)) >= 0; ++k) {
          value = value * 16 + static_cast<uint>(hexValue(m_s.at(m_i++)));
        }
        const auto character = static_cast<char32_t>(value);
        return QString::fromUcs4(&character, 1);
      }
      default:
        // The first octal digit is c, and at most two more follow: \101 gives 1, then 1*8+0 = 8,
        // then 8*8+1 = 65; \0 gives 0.
        if (c >= u'0' && c <= u'7') {
          uint value = c.unicode() - u'0';
          for (int k = 0; k < 2 && m_i < m_s.size() && m_s.at(m_i) >= u'0' && m_s.at(m_i) <= u'7';
               ++k) {
            value = value * 8 + (m_s.at(m_i++).unicode() - u'0');
          }
          return QString(QChar(value));
        }
        // \" \' \\ \? stand for themselves.
        return QString(c);
    }
  }

  // Literals with only blanks and comments between them are one text.
  void add(int line, const QString& text) {
    if (m_run) {
      m_run->text += text;
    } else {
      // A new run takes the file and the line of its first piece, so joined literals report where
      // they begin.
      m_run = SourceLiteral{m_file, line, text};
    }
  }

  // Does nothing when no run is pending, so repeated calls between tokens are harmless.
  void flush() {
    if (m_run) {
      m_found.append(*m_run);
      m_run.reset();
    }
  }

  // A reference: the source must outlive the Scanner. literalsIn meets this by running the Scanner
  // within the call.
  const QString& m_s;
  const QString m_file;
  // m_i indexes the next character to read; m_line counts from 1.
  qsizetype m_i = 0;
  int m_line = 1;
  // The literal being joined from adjacent pieces; it is empty between runs.
  std::optional<SourceLiteral> m_run;
  QList<SourceLiteral> m_found;
};

}  // namespace

QList<SourceLiteral> literalsIn(const QString& source, const QString& file) {
  return Scanner(source, file).run();
}

QList<SourceLiteral> literalsInFolder(const QString& folder) {
  QStringList paths;
  // QDir::Files keeps folders out of the list, and Subdirectories makes the search reach every
  // level below `folder`.
  QDirIterator files(folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                     QDirIterator::Subdirectories);
  while (files.hasNext()) {
    paths.append(files.next());
  }
  // Sorting makes the result order depend only on the paths, not on the iterator's order.
  std::sort(paths.begin(), paths.end());
  const QDir base(folder);
  QList<SourceLiteral> found;
  for (const QString& path : paths) {
    QFile file(path);
    // A file that cannot be opened is skipped and adds nothing.
    if (file.open(QIODevice::ReadOnly)) {
      // The bytes are read as UTF-8, and relativeFilePath gives the path relative to the searched
      // folder.
      found.append(literalsIn(QString::fromUtf8(file.readAll()), base.relativeFilePath(path)));
    }
  }
  return found;
}

}  // namespace sourcetexts
