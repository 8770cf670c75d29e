// The RTF reader on small documents: what text and formatting each one gives, and that
// damaged input gives what could be read.
#include "platform/RtfReader.h"

#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

namespace {

// The document as one line of text: paragraphs joined by "|", each run of text wrapped
// in its formatting: <b>, <i>, <u> and <12pt>; a centred paragraph starts with "^",
// a right-aligned one with ">".
QString describe(const QTextDocument& document) {
  // One entry per paragraph, joined with "|" at the end.
  QStringList paragraphs;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    QString text;
    const Qt::Alignment alignment = block.blockFormat().alignment();
    if (alignment & Qt::AlignHCenter) {
      text += u'^';
    } else if (alignment & Qt::AlignRight) {
      text += u'>';
    }
    // Each fragment is a run of one character format, so a change of formatting starts a new
    // wrapped run.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      QString run = fragment.text();
      // Only runs that carry a size get the size tag, so text with no size set shows bare.
      if (format.hasProperty(QTextFormat::FontPointSize)) {
        // The size wraps innermost and bold outermost, giving "<b><i>both</i></b>". A whole point
        // size such as 14 prints as "14".
        run = QStringLiteral("<%1pt>%2</pt>").arg(format.fontPointSize()).arg(run);
      }
      if (format.fontUnderline()) {
        run = QStringLiteral("<u>%1</u>").arg(run);
      }
      if (format.fontItalic()) {
        run = QStringLiteral("<i>%1</i>").arg(run);
      }
      if (format.fontWeight() >= QFont::Bold) {
        run = QStringLiteral("<b>%1</b>").arg(run);
      }
      text += run;
    }
    paragraphs << text;
  }
  return paragraphs.join(u'|');
}

// what names the case, shown is describe()'s expected output, and complete is the flag readRtf is
// expected to return.
struct RtfCase {
  const char* what;
  QByteArray rtf;
  QString shown;
  bool complete;
};

// gtest prints a parameter through this overload, so a failing case is named by its description
// rather than its bytes.
void PrintTo(const RtfCase& c, std::ostream* out) { *out << c.what; }

class RtfReading : public ::testing::TestWithParam<RtfCase> {};

TEST_P(RtfReading, ShowsTheReadableTextWithItsFormatting) {
  const RtfCase& c = GetParam();
  QTextDocument document;
  // The document starts with text so each case also shows that readRtf replaces what was there: no
  // expected output contains "old text".
  document.setPlainText(QStringLiteral("old text"));

  const platform::RtfReadResult result = platform::readRtf(c.rtf, document);

  EXPECT_EQ(describe(document).toStdString(), c.shown.toStdString()) << c.what;
  EXPECT_EQ(result.complete, c.complete) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Documents, RtfReading,
    ::testing::Values(
        RtfCase{"plain text", "{\\rtf1\\ansi Hello world.}", "Hello world.", true},
        RtfCase{"line ends in the file are not text",
                "{\\rtf1 Hello\r\n world\n.}", "Hello world.", true},
        RtfCase{"paragraphs", "{\\rtf1 One\\par Two\\par\r\nThree}", "One|Two|Three", true},
        RtfCase{"bold, italic and underline runs switched on and off",
                "{\\rtf1 a \\b bold\\b0  \\i it\\i0  \\ul under\\ulnone  \\b\\i both\\plain  z}",
                "a <b>bold</b> <i>it</i> <u>under</u> <b><i>both</i></b> z", true},
        RtfCase{"formatting ends with its group",
                "{\\rtf1 x{\\b y{\\i z}}w}", "x<b>y</b><b><i>z</i></b>w", true},
        RtfCase{"font size in half-points", "{\\rtf1 {\\fs28 big}\\fs16 small}",
                "<14pt>big</pt><8pt>small</pt>", true},
        RtfCase{"alignment of each paragraph", "{\\rtf1\\qc Title\\par\\pard Body\\par\\qr End}",
                "^Title|Body|>End", true},
        RtfCase{"escaped symbols", "{\\rtf1 a\\\\b\\{c\\}d\\~e\\-f\\_g}",
                QString::fromUtf8("a\\b{c}d\u00A0ef\u2011g"), true},
        RtfCase{"code-page characters", "{\\rtf1\\ansi\\ansicpg1252 caf\\'e9 \\'93q\\'94 \\'80}",
                QString::fromUtf8("caf\u00E9 \u201Cq\u201D \u20AC"), true},
        RtfCase{"named symbols", "{\\rtf1 a\\emdash b\\endash c\\bullet\\tab d\\line e}",
                QString::fromUtf8("a\u2014b\u2013c\u2022\td\u2028e"), true},
        RtfCase{"unicode characters with their fallback skipped",
                "{\\rtf1 \\u8364?x \\uc2\\u-3913??y \\uc0\\u233 z}",
                QString::fromUtf8("\u20ACx \uF0B7y \u00E9z"), true},
        RtfCase{"a fallback given as a code-page character is skipped too",
                "{\\rtf1 \\u233\\'e9 done}", QString::fromUtf8("\u00E9 done"), true},
        RtfCase{"a surrogate pair becomes one character",
                "{\\rtf1 \\u-10179?\\u-8704?!}", QString::fromUtf8("\U0001F600!"), true},
        RtfCase{"a lone surrogate half becomes the replacement character",
                "{\\rtf1 \\u-10179?x}", QString::fromUtf8("\uFFFDx"), true},
        RtfCase{"font, colour and style tables and information are skipped",
                "{\\rtf1{\\fonttbl{\\f0\\fswiss Helvetica;}}{\\colortbl;\\red0\\green0\\blue0;}"
                "{\\stylesheet{\\s0 Normal;}}{\\info{\\title Secret}}\\f0 Shown}",
                "Shown", true},
        RtfCase{"starred destinations are skipped, nested groups inside too",
                "{\\rtf1 a{\\*\\generator Writer{\\b x}}b{\\*\\unknown{\\q{deep}}}c}", "abc", true},
        RtfCase{"a field shows its result, not its instruction",
                "{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt the site}}.}",
                "see the site.", true},
        RtfCase{"binary data is skipped by its length", "{\\rtf1 a\\bin5 {}\\}zb}", "ab", true},
        RtfCase{"unknown control words are ignored",
                "{\\rtf1\\viewkind4\\uc1\\pard\\sl240\\slmult1\\lang9 Text\\nosupersub !}",
                "Text!", true},
        RtfCase{"text after the document's last brace is not read",
                "{\\rtf1 in}out", "in", true},
        RtfCase{"truncated inside a group", "{\\rtf1 Hello {\\b wor", "Hello <b>wor</b>", false},
        RtfCase{"truncated inside a control word", "{\\rtf1 Hello\\par Wor\\b", "Hello|Wor",
                false},
        RtfCase{"truncated after a backslash", "{\\rtf1 Hi\\", "Hi", false},
        RtfCase{"truncated inside a code-page character", "{\\rtf1 Hi\\'e", "Hi", false},
        RtfCase{"a bad code-page character is dropped", "{\\rtf1 a\\'zzb}", "azzb", true},
        RtfCase{"truncated inside binary data", "{\\rtf1 a\\bin99 xyz", "a", false},
        RtfCase{"a closing brace too many", "{\\rtf1 a}}b", "a", true},
        RtfCase{"not RTF at all: the text is still shown", "just text", "just text", false},
        RtfCase{"empty input", "", "", false}));

// The overlong parameter still ends at the space, giving 1000 points here. After \fs0 the run
// carries no size in the output.
TEST(RtfReader, AParameterWithTooManyDigitsStillEndsTheWord) {
  QTextDocument document;
  platform::readRtf("{\\rtf1\\fs99999999999999999999 big\\fs0 normal}", document);
  EXPECT_EQ(describe(document).toStdString(), "<1000pt>big</pt>normal");
}

// The 100000 opening and closing braces balance, so the result is complete. Bold holds only inside
// them, and " b" after them is plain.
TEST(RtfReader, AFloodOfGroupsIsReadWithoutGrowingWithoutBound) {
  QByteArray rtf = "{\\rtf1 a";
  rtf += QByteArray(100000, '{') + "\\b deep" + QByteArray(100000, '}') + " b}";
  QTextDocument document;

  const platform::RtfReadResult result = platform::readRtf(rtf, document);

  EXPECT_TRUE(result.complete);
  EXPECT_EQ(describe(document).toStdString(), "a<b>deep</b> b");
}

// Damaged input of every kind gives a document and returns: RTF-like noise, and the
// shipped licence cut at many places.
TEST(RtfReader, NoiseAndEveryCutOfTheLicenceAreReadWithoutFault) {
  // A fixed seed makes the 3000 noise inputs, each 0 to 119 bytes long, the same on every run.
  const QByteArray alphabet = "{}\\\\'u-0123456789abcdefrtfbinparucfs *~_\r\n\xe9\x80";
  std::mt19937 random(14);
  for (int round = 0; round < 3000; ++round) {
    QByteArray noise;
    const int length = static_cast<int>(random() % 120);
    for (int i = 0; i < length; ++i) {
      noise += alphabet.at(static_cast<int>(random() % alphabet.size()));
    }
    // Text held before must go: the bounds below leave no room for it.
    QTextDocument document;
    // For an empty noise input the bounds allow one character and one block, the closing paragraph
    // end, so any leftover of these two paragraphs would fail.
    document.setPlainText(QStringLiteral("text held before\nin two paragraphs"));
    platform::readRtf(noise, document);
    // Every character shown takes at least one byte of input, a paragraph end at least
    // two; characterCount() counts the document's closing paragraph end too.
    const std::string input = noise.toPercentEncoding().toStdString();
    ASSERT_GE(document.characterCount(), 1) << input;
    ASSERT_LE(document.characterCount() - 1, noise.size()) << input;
    ASSERT_GE(document.blockCount(), 1) << input;
    ASSERT_LE(document.blockCount() - 1, noise.size() / 2) << input;
  }
  // The licence is read whole first to show it is complete and readable. Then every 37th prefix,
  // starting with the empty one, must report incomplete and hold no more than the full document
  // does.
  QFile licence(QStringLiteral(RZ7_SHIPPED_HELP_FOLDER "/RZ7UtilityLicense.rtf"));
  ASSERT_TRUE(licence.open(QIODevice::ReadOnly));
  const QByteArray whole = licence.readAll();
  QTextDocument full;
  EXPECT_TRUE(platform::readRtf(whole, full).complete);
  EXPECT_TRUE(full.toPlainText().contains("End-User License Agreement"));
  for (qsizetype cut = 0; cut < whole.size(); cut += 37) {
    QTextDocument document;
    EXPECT_FALSE(platform::readRtf(whole.left(cut), document).complete) << cut;
    EXPECT_LE(document.characterCount(), full.characterCount() + 1) << cut;
  }
}

TEST(RtfReader, ALongDocumentKeepsEveryParagraph) {
  QByteArray rtf = "{\\rtf1 ";
  for (int i = 0; i < 2000; ++i) {
    rtf += "Line \\b " + QByteArray::number(i) + "\\b0\\par\n";
  }
  rtf += "}";
  QTextDocument document;
  platform::readRtf(rtf, document);
  EXPECT_EQ(document.blockCount(), 2001);
  EXPECT_EQ(document.findBlockByNumber(1999).text(), "Line 1999");
}

}  // namespace
