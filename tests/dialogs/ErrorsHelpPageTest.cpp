// The help page on errors quotes the messages the user reads word for word, so that a
// message found in the log can be found on the page. Both ways: what the page quotes is
// what the program writes (where the program builds a message from parts, the page's
// quote is built by the same code, with the page's placeholders), and every failure text
// written in the program's sources is quoted on the page.
#include "SourceLiterals.h"

#include "dialogs/LicenseAgreement.h"
#include "firmware/DownloadTexts.h"
#include "firmware/FTPSessionClass.h"
#include "firmware/FirmwareFolder.h"
#include "firmware/FirmwareImage.h"
#include "firmware/IntelHex.h"
#include "firmware/LoadStart.h"
#include "firmware/TypedFolder.h"
#include "link/CommandWrite.h"
#include "link/PortChoice.h"
#include "link/StillTalking.h"
#include "link/TesterEcho.h"
#include "mainwindow/OperateCommands.h"
#include "mainwindow/UnsentFrequency.h"
#include "platform/Desktop.h"
#include "platform/QtSerialLink.h"

#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// The page as a reader sees it: entities decoded, every run of blanks and line ends one
// blank.
QString errorsPageText() {
  // The path is the compile-time help folder joined with the page's name. A page that cannot be
  // opened yields an empty string, and each test that reads the page stops on that at once rather
  // than failing once per message.
  QFile file(QStringLiteral(RZ7_SHIPPED_HELP_FOLDER "/errors.htm"));
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  // QTextDocument parses the HTML, so tags vanish and entities such as &lt; become "<".
  // toPlainText then simplified turns every run of blanks and line ends into one blank, so a quote
  // wrapped over several lines of HTML compares equal to a one-line message.
  QTextDocument page;
  page.setHtml(QString::fromUtf8(file.readAll()));
  return page.toPlainText().simplified();
}

// A text of the sources that holds one of these words tells the user that something
// failed or is wrong, or what to do about it. A new failure text with none of them would
// slip past the check below: add its word here.
bool readsAsFailure(const QString& text) {
  // Static, so the pattern is compiled once for all the literals scanned. The \b on each side
  // makes whole words only: "not" matches "is not responding" but neither "note" nor "another".
  // Because of the case-insensitive option, "Error" and "ERROR" count alike. A single plain "not"
  // anywhere already makes a text a failure text, so most negative sentences in the sources are
  // checked.
  static const QRegularExpression kFailureWords(
      QStringLiteral(
          "\\b(error|fail|fails|failed|failure|cannot|can't|could not|unable|not|no such|"
          "no answer|no data|no reason|no copy|no host|no plain|no sound|no contents|no index|"
          "invalid|refused|missing|gone|closed|stopped|cancelled|denied|busy|larger than|"
          "too large|timed out|lost|wrong|bad|retry|ended|ending|answered|incomplete|"
          "out of order|follows the end|reaches into|unrecognized|lacks|empty|is full|read-only|"
          "in the way|leads nowhere|reported a fault|too long|loop of links|quota|permit|"
          "no permission|no program|was removed|is a folder|no folder|no checksum|short of|"
          "hung up)\\b"),
      QRegularExpression::CaseInsensitiveOption);
  // An unanchored search: one listed word anywhere in the text is enough.
  return kFailureWords.match(text).hasMatch();
}

// Texts with such words that no user meets as a failure, each with the reason.
struct NotAFailureText {
  const char* text;
  const char* why;
};
// An entry that no longer matches any literal fails the sources test at its end, so this list
// cannot keep exemptions for texts that are gone.
constexpr NotAFailureText kNotFailureTexts[] = {
    {"ERROR", "the download's marker for a failed listing between two of its own steps; never shown"},
    {"No page holds every word.", "the help search's answer when no page matches"},
};

// A linear scan with exact comparison. It returns a pointer into the static array, valid for the
// whole run, or nullptr when the text is not exempt. Only the bare text "ERROR" is exempt; "ERROR:
// File not found! (rz7fwnotes.rtf)" is not.
const NotAFailureText* notAFailure(const QString& text) {
  for (const NotAFailureText& entry : kNotFailureTexts) {
    if (text == QLatin1String(entry.text)) {
      return &entry;
    }
  }
  return nullptr;
}

// The text as the user reads it: markup gone, blanks and line ends as on the page.
QString asRead(const QString& text) {
  // Removes anything shaped like a tag: "<" or "</", then a letter, up to the next ">".
  // "<b>Bad</b> file" reads "Bad file". A placeholder such as "<name>" has the same shape and goes
  // too, while "a < b" stays because a blank follows the "<".
  static const QRegularExpression kTag(QStringLiteral("</?[A-Za-z][^>]*>"));
  // remove() changes the string in place, so the const argument is copied first. simplified() then
  // matches the page's own treatment of blanks.
  return QString(text).remove(kTag).simplified();
}

// The page quotes a text when the text's fixed parts stand on the page in their order,
// each "%1", "%2" ... standing for what the page puts in its place (a placeholder such as
// <file>, or an example).
bool pageQuotes(const QString& page, const QString& text) {
  // Matches "%1", "%2", "%10" and so on: every argument marker of a QString::arg text.
  static const QRegularExpression kArgument(QStringLiteral("%\\d+"));
  QStringList parts;
  // Example: "copy of %1 failed: %2" splits into "copy of ", " failed: " and a trailing "". Each
  // part is escaped, so characters such as "(" or "." in a message match themselves and not as
  // regex syntax.
  for (const QString& part : asRead(text).split(kArgument)) {
    parts.append(QRegularExpression::escape(part));
  }
  const QRegularExpression quote(parts.join(QStringLiteral(".{1,160}?")));
  // The match is unanchored: the quote may stand anywhere on the page.
  return quote.match(page).hasMatch();
}

// Most messages here come from the program's own builders, called with the page's placeholders, so
// a change to a builder's wording fails here until the page follows. Texts written out in full
// check only the page side; the sources side is the next test's. Unlike pageQuotes, each message
// must stand on the page as one unbroken run.
TEST(ErrorsHelpPage, QuotesEveryMessageTheUserCanMeet) {
  const QString page = errorsPageText();
  // An empty page means the file could not be read; stopping here avoids one failure per message.
  ASSERT_FALSE(page.isEmpty());
  // The placeholders as the page shows them once its entities are decoded, so the built messages
  // come out in the page's own words.
  const QString port = QStringLiteral("<port>");
  const QString file = QStringLiteral("<file>");
  const QString reason = QStringLiteral("<reason>");
  const QString number = QStringLiteral("<number>");
  const QString server = QStringLiteral("<server>");
  const QString folder = QStringLiteral("<folder>");
  // Builders that take a number, such as portClosedUnsentLine(port, 300) or outputLevelPurpose(0),
  // are given a real value, and its formatted text ("300", "0 dBm") is then replaced by the
  // placeholder. The size limits are shifted right by 20, giving whole mebibytes: 8 × 2^20 bytes
  // would read "8". A change to a limit therefore needs the page to change too. The "why" texts
  // are wrapped in parentheses because the page quotes them that way.
  const QStringList messages = {
      // The serial port.
      portOpenFailureLine(port, platform::openFailureReason(QSerialPort::PermissionError,
                                                            platform::PortDevice::NotPermitted)),
      portOpenFailureLine(port, platform::openFailureReason(QSerialPort::PermissionError,
                                                            platform::PortDevice::Usable)),
      portOpenFailureLine(port, platform::openFailureReason(QSerialPort::DeviceNotFoundError,
                                                            platform::PortDevice::Usable)),
      portOpenFailureLine(port, platform::openFailureReason(QSerialPort::UnsupportedOperationError,
                                                            platform::PortDevice::Usable)),
      portOpenFailureLine(port, platform::openFailureReason(QSerialPort::ResourceError,
                                                            platform::PortDevice::Usable)),
      portOpenFailureLine(port, platform::openFailureReason(QSerialPort::UnknownError,
                                                            platform::PortDevice::Usable)),
      portLostLine(port, platform::hangUpReason()),
      portLostLine(port, {}),
      portClosedUnsentLine(port, 300).replace(QStringLiteral("300"), number),
      QStringLiteral("Error opening serial port"),
      QStringLiteral("RZ7 is not responding."),
      noPortOpenLine(QStringLiteral("<what>")),
      frequencyPurpose(QStringLiteral("<frequency>")),
      portRefusedLine(QStringLiteral("<what>"), port, platform::hangUpReason()),
      portRefusedLine(QStringLiteral("<what>"), port, platform::deviceGoneReason()),
      closedBeforeSentLine(QStringLiteral("<what>")),
      stillTalkingLine(QStringLiteral("<what>")),
      stillTalkingLine(QStringLiteral("The change to the serial port <port>")),
      commandName(QStringLiteral("<command>")),
      memoryRecallPurpose(QStringLiteral("<frequency>")),
      outputLevelPurpose(0).replace(QStringLiteral("0 dBm"), QStringLiteral("<level>")),
      outputEnablePurpose(true),
      outputEnablePurpose(false),
      sweepStartPurpose(1),
      sweepStartPurpose(2),
      kInfoPurpose,
      typedCommandPurpose(QStringLiteral("<command>")),
      macroPurpose(QStringLiteral("<caption>"), QStringLiteral("<command>")),
      noPortOpenNotSentLine(),
      portRefusedNotSentLine(),
      portClosedNotSentLine(),
      // The load, and the check of its file.
      firmware::missingFirmwareText(),
      QStringLiteral("RZ7 firmware file \"<name>\" refused: <reason>. Remove it from the "
                     "firmware folder to load the next newest file."),
      QStringLiteral("Verification of RZ7 firmware file \"<name>\" failed"),
      firmware::hexFaultText(firmware::HexFault::ChecksumMismatch),
      firmware::hexFaultText(firmware::HexFault::MissingStartCharacter),
      firmware::hexFaultText(firmware::HexFault::UnknownRecordType),
      firmware::hexFaultText(firmware::HexFault::MalformedAddressRecord),
      firmware::badCharacterMessage(),
      QStringLiteral("Bad character in BIN file (line <N>)"),
      QStringLiteral("(line <N>, at the end of the file)"),
      QStringLiteral("RZ7 firmware file \"<name>\" cannot be read"),
      QStringLiteral("RZ7 firmware file \"<name>\" cannot be read: <reason>"),
      QStringLiteral("the file cannot be read (<reason>)"),
      QStringLiteral("RZ7 firmware file cannot be loaded: <reason>"),
      QStringLiteral("RZ7 Bootstrap Loader did not echo \"D\""),
      QStringLiteral("Remove RZ7 power and retry firmware load"),
      QStringLiteral("RZ7 Block write failed at address: <address>"),
      QStringLiteral("Retry <N> successful at address <address>"),
      QStringLiteral("Retry <N> successful at addresss x<address>, <N> fill bytes"),
      QStringLiteral("RZ7 checksum error"),
      QStringLiteral("RZ7 firmware final block load failed."),
      QStringLiteral("RZ7 verification failed. Reload RZ7 firmware."),
      QStringLiteral("RZ7 firmware load cancelled"),
      QStringLiteral("RZ7 firmware load stopped: the serial port is closed. Connect the RZ7 "
                     "again, choose its port on the Port tab, then click \"Send Firmware to "
                     "RZ7\" again."),
      QStringLiteral("RZ7 firmware load stopped: the serial port is closed. The RZ7 accepted all "
                     "of the firmware: connect it again, choose its port on the Port tab and "
                     "click \"Test Communications\" to read its revision."),
      QStringLiteral("RZ7 firmware load failed"),
      // The download, and the reasons its lines end with.
      firmware::stepFailureLine(firmware::logonFailedMessage(), reason),
      firmware::stepFailureLine(firmware::serverFolderMissingMessage(), reason),
      firmware::stepFailureLine(firmware::listingFailedMessage(), reason),
      firmware::logonFailedMessage(),
      firmware::serverFolderMissingMessage(),
      firmware::listingFailedMessage(),
      firmware::copyFailedLine(file, reason),
      firmware::verificationFailedLine(file),
      firmware::badCopyLine(file, QStringLiteral("<why>")),
      firmware::deletedLine(file),
      firmware::unableToCopyLine(file),
      firmware::notInPlaceLine(file, reason),
      firmware::deleteFailedLine(file, number),
      firmware::copyAlreadyGoneLine(file),
      firmware::copyLeftLine(QStringLiteral("<copy>"), reason),
      firmware::noReasonGiven(),
      firmware::programEndingReason(),
      firmware::connectionRefusedReason(server),
      firmware::couldNotConnectReason(server, {}),
      u'(' + firmware::noAnswerToConnectWhy() + u')',
      u'(' + firmware::networkCannotReachWhy() + u')',
      u'(' + firmware::connectNotAllowedWhy() + u')',
      firmware::dataConnectionFailedReason(),
      firmware::serverAnsweredReason(QStringLiteral("421 Too many users, try again later.")),
      firmware::unexpectedAnswerReason(),
      firmware::connectionEndedBeforeAnswerReason(),
      firmware::connectionEndedAfterReason(QStringLiteral("<M>"), QStringLiteral("<N>")),
      firmware::connectionEndedAfterReason(QStringLiteral("<M>"), {}),
      firmware::outOfMemoryReason(),
      firmware::clientFailedReason(),
      firmware::nameNotLookedUpReason(QStringLiteral("<host>"), {}),
      firmware::notAHostReason(QStringLiteral("<setting>")),
      firmware::proxyNameNotLookedUpReason(QStringLiteral("<proxy>"), {}),
      firmware::proxyNameNotLookedUpReason({}, {}),
      firmware::proxyNameNotLookedUpReason(QStringLiteral("<proxy>"), QStringLiteral("<N>")),
      firmware::connectionRefusedReason(firmware::proxyNamed(QStringLiteral("<proxy>"))),
      firmware::couldNotConnectReason(firmware::proxyNamed(QStringLiteral("<proxy>")), {}),
      firmware::proxyPassedNothingReason(QStringLiteral("<proxy>")),
      firmware::proxyNoAnswerReason(QStringLiteral("<proxy>"), QStringLiteral("<N>")),
      firmware::proxySecureConnectionFailedReason(QStringLiteral("<proxy>")),
      firmware::proxyAnsweredReason(QStringLiteral("<proxy>"), QStringLiteral("<status>"), {}),
      u'(' + firmware::proxyWantsCredentialsWhy() + u')',
      u'(' + firmware::proxyRefusedCredentialsWhy(QStringLiteral("<variable>")) + u')',
      u'(' + firmware::proxyWantsOtherLogonWhy() + u')',
      firmware::proxySettingNotAnAddressReason(QStringLiteral("<variable>")),
      firmware::proxyKindUnknownReason(QStringLiteral("<variable>"), QStringLiteral("<kind>")),
      firmware::connectingThroughProxyLine(QStringLiteral("<proxy>"), QStringLiteral("<variable>")),
      firmware::noAnswerReason(QStringLiteral("<N>")),
      firmware::nameNotLookedUpReason(QStringLiteral("<host>"), QStringLiteral("<N>")),
      firmware::serverAnsweredReason(QStringLiteral("<reply>")),
      firmware::clientCouldNotStartReason(),
      firmware::connectionEndedReason(),
      firmware::listingTooLargeReason(QString::number(FTPSessionClass::kMaxListingBytes >> 20)),
      firmware::timedOutReason(QStringLiteral("<N>"), QStringLiteral("<M>")),
      firmware::folderNotWritableReason(folder),
      firmware::folderMissingReason(folder),
      firmware::copyNotWrittenReason(reason),
      firmware::copyNotWrittenReason({}),
      firmware::badCopyLine(file, firmware::copyUnreadableReason(reason)),
      firmware::notInPlaceLine(file, {}),
      firmware::copyLeftLine(QStringLiteral("<copy>"), {}),
      firmware::fileTooLargeReason(QString::number(FTPSessionClass::kMaxFileBytes >> 20)),
      firmware::fileTooLargeReason(QString::number(firmware::kMaxFirmwareFileBytes >> 20)),
      firmware::noCopyLeftReason(),
      firmware::notAPlainNameReason(),
      // The firmware folder.
      firmware::refusedFolderNotice(),
      firmware::refusedFolderLine(reason),
      firmware::notAFolderReason(QStringLiteral("<path>")),
      firmware::cannotCreateReason(QStringLiteral("<path>"), reason),
      firmware::noVolumeNotice(QStringLiteral("<name>")),
      firmware::refusedFolderLine(firmware::notAFullPath(QStringLiteral("<path>"))),
      QStringLiteral("The firmware folder path is invalid.  It will be set to the default."),
      firmware::defaultFolderFailureLine(reason),
      // The Operate tab's frequency, in the log and in the line beside the field.
      notSentLogLine({QStringLiteral("<frequency>"), FrequencyFault::kBelowZero}),
      notSentLogLine({QStringLiteral("<frequency>"), FrequencyFault::kTooManyDigits}),
      notSentLogLine({QStringLiteral("<text>"), FrequencyFault::kNotANumber}),
      notSentLogLine({{}, FrequencyFault::kEmpty}),
      notSentLine({{}, FrequencyFault::kBelowZero}),
      notSentLine({{}, FrequencyFault::kTooManyDigits}),
      notSentLine({{}, FrequencyFault::kNotANumber}),
      notSentLine({{}, FrequencyFault::kEmpty}),
      notSentLine({QStringLiteral("<frequency>"), FrequencyFault::kBelowZero, false}),
      notSentLine({QStringLiteral("<frequency>"), FrequencyFault::kTooManyDigits, false}),
      // Release notes, help and licence.
      QStringLiteral("ERROR: File not found! (rz7fwnotes.rtf)"),
      platform::cannotOpenFileAlert(QStringLiteral("rz7fwnotes.rtf")),
      platform::cannotOpenFileAlert(QStringLiteral("RZ7Utility.htm")),
      platform::cannotOpenLinkAlert(QStringLiteral("<link>")),
      LicenseAgreement::unreadableAlert(),
      QStringLiteral("No contents: <problem>"),
      QStringLiteral("No index: <problem>"),
      QStringLiteral("\"<file>\" is missing from the help folder."),
      QStringLiteral("\"<file>\" is not a help contents file."),
      QStringLiteral("The page \"<page>\" is not in the help folder."),
  };
  // contains() is an exact, case-sensitive substring test. Each message is simplified the same way
  // as the page, and on failure its text is printed.
  for (const QString& message : messages) {
    EXPECT_TRUE(page.contains(message.simplified())) << message.toStdString();
  }
}

// The other way round: a failure text added anywhere in the program fails here until the
// page explains it.
TEST(ErrorsHelpPage, ExplainsEveryFailureTextInTheProgramsSources) {
  // This walks the literals of every source file and demands that each failure text be quoted on
  // the page, with argument gaps allowed.
  const QString page = errorsPageText();
  ASSERT_FALSE(page.isEmpty());
  // The scan reads the compile-time sources folder. An empty result means that path or the scan
  // itself is wrong, and without the assertion below the loop would pass while checking nothing.
  const QList<sourcetexts::SourceLiteral> literals =
      sourcetexts::literalsInFolder(QStringLiteral(RZ7_PROGRAM_SOURCES));
  ASSERT_FALSE(literals.isEmpty()) << "no texts found in " RZ7_PROGRAM_SOURCES;

  // Records which exemptions matched at least once, for the check for stale entries after the
  // loop.
  QSet<QString> exemptionsSeen;
  for (const sourcetexts::SourceLiteral& literal : literals) {
    // Exemptions are tested before the failure words, so an exempt text is skipped even though it
    // holds one of them.
    if (const NotAFailureText* exempt = notAFailure(literal.text)) {
      exemptionsSeen.insert(QLatin1String(exempt->text));
      continue;
    }
    // A text with none of the words (a label, a key, a file name) is not the page's concern.
    if (!readsAsFailure(literal.text)) {
      continue;
    }
    // The message names the source file and line, shows the text as the user reads it, and says
    // both ways to resolve it.
    EXPECT_TRUE(pageQuotes(page, literal.text))
        << "src/" << literal.file.toStdString() << ":" << literal.line << ": \""
        << asRead(literal.text).toStdString()
        << "\" tells of a failure, but resources/Help/errors.htm does not quote it. Add its "
           "entry there (the text, what happened, what to do), or, if no user meets it as a "
           "failure, add it to kNotFailureTexts with the reason.";
  }
  // Every exemption must have matched a literal in this scan.
  for (const NotAFailureText& entry : kNotFailureTexts) {
    EXPECT_TRUE(exemptionsSeen.contains(QLatin1String(entry.text)))
        << "\"" << entry.text << "\" is in kNotFailureTexts but no longer in the sources: "
        << "remove it from the list.";
  }
}

// The Trace lines are quoted whole: each one the page lists is a text of the program, so
// that the page lists no line the program no longer writes.
TEST(ErrorsHelpPage, ListsOnlyTraceLinesTheProgramWrites) {
  // The raw HTML is read here, not errorsPageText(), because the section is found by its heading
  // tag and the quotes by their quotation marks in the markup.
  QFile file(QStringLiteral(RZ7_SHIPPED_HELP_FOLDER "/errors.htm"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(file.readAll());
  // Without this heading the section cannot be located, so the test stops.
  const qsizetype start = html.indexOf(QStringLiteral("<h2 id=\"trace\">"));
  ASSERT_GE(start, 0) << "no section on Trace lines";
  // The section runs from the Trace heading to the next "<h2"; searching from start + 1 skips the
  // section's own heading.
  const QString section = html.mid(start, html.indexOf(QStringLiteral("<h2"), start + 1) - start);

  // Every literal exactly as the scan yields it: joined pieces as one text, escapes decoded.
  // Membership below is exact.
  QSet<QString> texts;
  for (const sourcetexts::SourceLiteral& literal :
       sourcetexts::literalsInFolder(QStringLiteral(RZ7_PROGRAM_SOURCES))) {
    texts.insert(literal.text);
  }
  // Captures a double-quoted run that starts with "Error: " and holds no further quotation mark.
  // It works on markup, so only quotes written as a plain " character are seen.
  static const QRegularExpression kTraceQuote(QStringLiteral("\"(Error: [^\"]*)\""));
  int quoted = 0;
  for (const QRegularExpressionMatch& match : kTraceQuote.globalMatch(section)) {
    // Tags inside the quote are stripped and blanks collapsed, but entities stay encoded, since
    // this is raw HTML.
    const QString line = asRead(match.captured(1));
    // A placeholder such as <reason> is written "&lt;reason&gt;" in the markup. A line holding one
    // is a pattern, which no literal holds whole, so it is not counted.
    if (line.contains(QStringLiteral("&lt;"))) {
      continue;  // a pattern of lines, such as "Error: <reason>."
    }
    // Only lines actually checked are counted, so a pattern that stops finding quotes fails the
    // last expectation instead of passing silently.
    ++quoted;
    // A Trace line must equal one source literal whole; gaps for arguments are not allowed here.
    EXPECT_TRUE(texts.contains(line))
        << "the page lists the Trace line \"" << line.toStdString()
        << "\", which no source of the program holds";
  }
  EXPECT_GT(quoted, 0) << "the Trace section quotes no line";
}

// The check of the sources' failure texts holds only while the scan finds them: among them
// these, which the compiler joins from parts or which say what is wrong without the
// plainest words.
TEST(ErrorsHelpPage, TheSourceScanFindsFailureTextsInEveryForm) {
  // Collects failure texts the way the sources test would see them, before any exemption.
  QStringList failureTexts;
  for (const sourcetexts::SourceLiteral& literal :
       sourcetexts::literalsInFolder(QStringLiteral(RZ7_PROGRAM_SOURCES))) {
    if (readsAsFailure(literal.text)) {
      failureTexts.append(literal.text);
    }
  }
  // Each entry tests one thing the sources test depends on: a text joined from adjacent literals,
  // a decoded "\n", text kept with its "%1" markers, or a failure word rarer than "error" or "not"
  // ("short of", "hung up", "is a folder", "no folder"). If a change to the scan or to the word
  // list drops one of them, this test names it. The entries must equal the scanned texts exactly.
  const QStringList mustBeFound = {
      QStringLiteral("Bad character in BIN file"),
      QStringLiteral("Unable to create default folder.. Something appears to wrong with your "
                     "hard drive!! You may be out of disk space."),
      QStringLiteral("Cannot create folder!\nInvalid Path!"),
      QStringLiteral("the record at %1 is out of order (line %2)"),
      QStringLiteral("data at %1 follows the end of the image (line %2)"),
      QStringLiteral("ERROR: File not found! (rz7fwnotes.rtf)"),
      QStringLiteral("\"%1\" is not a help index file."),
      QStringLiteral("it is a folder"),
      QStringLiteral("the system names no folder for the program's data"),
      QStringLiteral("the computer is short of memory"),
      QStringLiteral("it hung up: unplugged or switched off"),
  };
  // contains() on a QStringList compares whole elements: a scanned text that only contains the
  // entry does not count.
  for (const QString& text : mustBeFound) {
    EXPECT_TRUE(failureTexts.contains(text)) << text.toStdString();
  }
}

// The scan reads a source as the compiler does: what looks like a text in a comment, a
// character or a number is none, and literals that follow each other are one text.
TEST(SourceLiterals, ReadsTextsAsTheCompilerDoes) {
  // One snippet covers each trap: an include path; quotes inside line and block comments; digit
  // separators whose apostrophes must not open a character literal; a '"' character; pieces joined
  // across a line break with a comment between them; an escaped apostrophe; a u8 literal with \",
  // \n, \x41 and \101 escapes; a raw string with its own delimiter, inner quotes and a line end;
  // and two literals separated by a comma.
  const QString source = QStringLiteral(
      "#include \"not/a/text.h\"\n"
      "// \"in a line comment\"\n"
      "/* \"in a block\n comment\" */\n"
      "constexpr long kBig = 1'000'000;  const char quote = '\"';\n"
      "const QString a = QStringLiteral(\"joined \"  // between the parts\n"
      "                                 \"across lines\");\n"
      "const char16_t apostrophe = u'\\'';\n"
      "auto b = u8\"escaped \\\"quote\\\"\\n\\x41\\101\";\n"
      "auto c = R\"x(raw \"text\"\n)x\";\n"
      "f(\"first\", \"second\");\n");
  // The name passed in is copied into every literal's file field.
  const QList<sourcetexts::SourceLiteral> found = sourcetexts::literalsIn(source, "a.cpp");
  QStringList texts;
  QList<int> lines;
  for (const sourcetexts::SourceLiteral& literal : found) {
    texts.append(literal.text);
    lines.append(literal.line);
    EXPECT_EQ(literal.file, QStringLiteral("a.cpp"));
  }
  // The include and the commented quotes yield nothing. The split pieces form one text. The hex
  // and octal escapes both decode to the same letter, giving "AA". The raw string keeps its quotes
  // and line end as written. Literals separated by a comma stay two texts.
  EXPECT_EQ(texts, (QStringList{"joined across lines", "escaped \"quote\"\nAA", "raw \"text\"\n",
                                "first", "second"}));
  // Lines count from 1 and give where a text starts: the joined text takes its first piece's line,
  // 6, and the raw string the line it opens on, 10.
  EXPECT_EQ(lines, (QList<int>{6, 9, 10, 12, 12}));
}

}  // namespace
