// The Command Tester: typed commands and macros as the generator gets them, their olive
// echo in the terminal among the replies, "Clear", where the macro editor opens, and the
// activity-log line for a command that finds no serial port open.
#include "core/Globals.h"
#include "link/CommandWrite.h"
#include "link/MacroEditorPlacement.h"
#include "link/TerminalText.h"
#include "link/TesterEcho.h"
#include "mainwindow/Window1.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/TextArea.h"
#include "platform/controls/TextField.h"
#include "support/FakeSerialLink.h"
#include "support/FreshGlobals.h"
#include "support/SimulatorClock.h"
#include "support/SimulatorProcess.h"
#include "support/StartupEnvironment.h"
#include "support/WindowFixtures.h"

#include <QApplication>
#include <QByteArray>
#include <QByteArrayList>
#include <QClipboard>
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <string>

namespace {

const QString kEnter = QString(QChar(3));

// The colour of the character at a position of the area.
QColor colourAt(const platform::TextArea& area, int position) {
  QTextCursor cursor(area.document());
  cursor.setPosition(position + 1);
  return cursor.charFormat().foreground().color();
}

// The colours of the area's characters: "o" for the echo's olive, "." for any other,
// "|" for a line end, whose colour nobody sees.
std::string oliveMap(const platform::TextArea& area) {
  const QString text = area.text();
  std::string map;
  for (int i = 0; i < text.size(); ++i) {
    map += text.at(i) == u'\n' ? '|' : colourAt(area, i) == kEchoColour ? 'o' : '.';
  }
  return map;
}

struct TypedCase {
  const char* what;
  QString fieldText;
  QString key;
  QByteArray sent;
  QString echo;
};

TEST(TesterEcho, ATypedCommandIsTrimmedAsOneTextAndEchoedAsTyped) {
  const TypedCase cases[] = {
      {"semicolon", "V", ";", "V;", "\nV;"},
      {"Return sends no terminator", "V", "\r", "V", "\nV\n"},
      {"a pasted command keeps its semicolon", "I;", "\r", "I;", "\nI;\n"},
      {"blanks before the semicolon stay", "  V ", ";", "V ;", "\n  V ;"},
      {"Return drops trailing blanks", "  V ", "\r", "V", "\n  V \n"},
      {"empty with Return sends nothing", "", "\r", "", "\n\n"},
      {"empty with a semicolon", "", ";", ";", "\n;"},
      {"Enter is dropped like Return", "V", kEnter, "V", "\nV\n"},
  };
  for (const TypedCase& c : cases) {
    EXPECT_EQ(typedCommandToSend(c.fieldText, c.key).toUtf8(), c.sent) << c.what;
    EXPECT_EQ(typedCommandEcho(c.fieldText, c.key), c.echo) << c.what;
  }
}

TEST(TesterEcho, OnlySemicolonReturnAndEnterSend) {
  for (const QString& key : {QStringLiteral(";"), QStringLiteral("\r"), kEnter}) {
    EXPECT_TRUE(isSendingKey(key)) << key.toStdString();
  }
  for (const QString& key : {QStringLiteral("\t"), QStringLiteral("\n"), QStringLiteral("V"),
                             QStringLiteral(","), QString()}) {
    EXPECT_FALSE(isSendingKey(key)) << key.toStdString();
  }
}

TEST(TesterEcho, AnEchoGoesToTheEndWhateverIsSelectedAndScrollsThere) {
  platform::TextArea terminal;
  terminal.resize(300, 80);
  terminal.show();
  for (int i = 0; i < 40; ++i) {
    echoMacroInTerminal(terminal, QStringLiteral("m,%1;").arg(i, 2, 10, QChar(u'0')));
  }
  EXPECT_EQ(terminal.verticalScrollBar()->value(), terminal.verticalScrollBar()->maximum());
  EXPECT_GT(terminal.verticalScrollBar()->maximum(), 0);

  terminal.setSelection(1, 5);  // the user has selected "m,00;"
  echoMacroInTerminal(terminal, QStringLiteral("i;"));
  EXPECT_TRUE(terminal.text().startsWith(QStringLiteral("\nm,00;\nm,01;")));
  EXPECT_TRUE(terminal.text().endsWith(QStringLiteral("m,39;\ni;")));
}

TEST(CommandWrite, ALogLineQuotesACommandCutToItsFirstFortyCharacters) {
  const QString forty = QString(40, u'm');
  const QString emoji = QStringLiteral("\U0001F4E1");  // two halves in a QString
  EXPECT_EQ(quotedCommand(QStringLiteral("V;")), "\"V;\"");
  EXPECT_EQ(quotedCommand(forty), u'"' + forty + u'"');
  EXPECT_EQ(quotedCommand(forty + u'm'), u'"' + forty + QStringLiteral("...\""));
  EXPECT_EQ(quotedCommand(forty.left(38) + emoji), u'"' + forty.left(38) + emoji + u'"');
  // A character across the cut is left out whole, not halved.
  EXPECT_EQ(quotedCommand(forty.left(39) + emoji), u'"' + forty.left(39) + QStringLiteral("...\""));
}

TEST(MacroEditorPlacement, CentredOverTheMainWindowAndCutTowardZero) {
  EXPECT_EQ(macroEditorPosition(QRect(100, 50, 600, 400), 594), QPoint(103, 90));
  EXPECT_EQ(macroEditorPosition(QRect(0, 0, 601, 400), 594), QPoint(3, 40));       // 3.5
  EXPECT_EQ(macroEditorPosition(QRect(-10, -5, 600, 400), 621), QPoint(-20, 35));  // -20.5
}

// The tab with a scripted port: what was written, and the terminal as the user sees it.
class CommandTester : public ::testing::Test {
 protected:
  void SetUp() override {
    link = useFakeSerial1(window);
    window.mStartup = false;
    Globals.m_TabPanel = MainTab::CommandTester;
    window.TesterField()->setEnabled(true);
    window.mCommandMacroCommandText = QStringList(15, QString());
  }

  std::string terminal() const { return window.TesterTermField()->text().toStdString(); }

  FreshGlobals fresh;
  Window1 window;
  FakeSerialLink* link = nullptr;
};

TEST_F(CommandTester, TypingVThenASemicolonSendsVSemicolonAndEchoesItInOlive) {
  QTest::keyClicks(window.TesterField(), QStringLiteral("V;"));
  EXPECT_EQ(link->writes, QByteArrayList{"V;"});
  EXPECT_EQ(terminal(), "\nV;");
  EXPECT_EQ(oliveMap(*window.TesterTermField()), "|oo");
  EXPECT_TRUE(window.TesterField()->value().isEmpty());
}

TEST_F(CommandTester, ReturnSendsTheTextAloneAndTheReplyStartsOnAFreshLine) {
  QTest::keyClicks(window.TesterField(), QStringLiteral("V"));
  QTest::keyClick(window.TesterField(), Qt::Key_Return);
  EXPECT_EQ(link->writes, QByteArrayList{"V"});
  link->arrive("?;");
  window.terminalFeed().flush();
  EXPECT_EQ(terminal(), "\nV\n?;");
  EXPECT_EQ(oliveMap(*window.TesterTermField()), "|o|..");
  EXPECT_TRUE(window.TesterField()->value().isEmpty());
}

TEST_F(CommandTester, OtherKeysAreLeftToTheFieldAndSendNothing) {
  QTest::keyClicks(window.TesterField(), QStringLiteral("m,00"));
  QTest::keyClick(window.TesterField(), Qt::Key_Left);
  QTest::keyClick(window.TesterField(), Qt::Key_Backspace);
  QTest::keyClick(window.TesterField(), Qt::Key_Tab);
  EXPECT_TRUE(link->writes.isEmpty());
  EXPECT_EQ(window.TesterField()->value(), "m,0");
  EXPECT_TRUE(terminal().empty());
}

TEST_F(CommandTester, RepliesKeepTheirPlaceAroundTheEchoAndShowTheirEscapes) {
  link->arrive("X\r");  // still waiting for its batch when the command is typed
  QTest::keyClicks(window.TesterField(), QStringLiteral("V;"));
  link->arrive(QByteArray("V,0105;\r\n\xc8", 10));
  window.terminalFeed().flush();
  EXPECT_EQ(terminal(), "X\\xD\nV;V,0105;\\xD\\xA\\xC8");
  EXPECT_EQ(oliveMap(*window.TesterTermField()), "....|oo.................");
}

TEST_F(CommandTester, AMacroIsSentExactlyAsStoredAndOnlyItsTextIsOlive) {
  window.mCommandMacroCommandText[0] = QStringLiteral("I;m,00;");
  window.mCommandMacroCommandText[1] = QStringLiteral(" V ");
  window.mCommandMacroCommandText[14] = QString();
  window.CommandMacroButton(0)->push();
  window.CommandMacroButton(1)->push();
  window.CommandMacroButton(14)->push();
  EXPECT_EQ(link->written(), "I;m,00; V ");
  EXPECT_EQ(terminal(), "\nI;m,00;\n V \n");
  EXPECT_EQ(oliveMap(*window.TesterTermField()), "|ooooooo|ooo|");
}

// Text copied from a web page brings blanks of other kinds and characters drawn as
// nothing: the entry holds the command as it shows it, and the port gets those bytes.
TEST_F(CommandTester, APastedCommandIsSentAndEchoedAsTheEntryShowsIt) {
  const struct {
    const char* what;
    QString pasted;
    QByteArray sent;
  } cases[] = {
      {"a no-break space between", QStringLiteral("V;\u00A0I;"), "V; I;"},
      {"a zero-width space before", QStringLiteral("\u200BV;"), "V;"},
      {"a byte order mark and a soft hyphen", QStringLiteral("\uFEFFV;\u00ADI;"), "V;I;"},
  };
  window.TesterField()->setFocus();
  for (const auto& c : cases) {
    link->writes.clear();
    window.ClearButton()->push();
    QApplication::clipboard()->setText(c.pasted);
    QTest::keyClick(window.TesterField(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window.TesterField()->displayText().toUtf8(), c.sent) << c.what;
    QTest::keyClick(window.TesterField(), Qt::Key_Return);
    EXPECT_EQ(link->written(), c.sent) << c.what;
    EXPECT_EQ(terminal(), ("\n" + c.sent + "\n").toStdString()) << c.what;
  }
}

TEST_F(CommandTester, APastedMegabyteIsSentWhole) {
  QString command;
  for (int i = 0; command.size() < 1'000'000; ++i) {
    command += QStringLiteral("m,%1;").arg(i % 12, 2, 10, QChar(u'0'));
  }
  QApplication::clipboard()->setText(command);
  window.TesterField()->setFocus();
  QTest::keyClick(window.TesterField(), Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(window.TesterField()->value().size(), command.size());
  QTest::keyClick(window.TesterField(), Qt::Key_Return);
  EXPECT_EQ(link->written(), command.toUtf8());
  EXPECT_EQ(window.TesterField()->value(), QString());
}

TEST_F(CommandTester, ClearEmptiesTheTerminalAndALaterReplyStartsTheNewContent) {
  QTest::keyClicks(window.TesterField(), QStringLiteral("V"));
  window.CommandMacroButton(0)->push();
  link->arrive("V,0105;");  // not shown yet: it belongs to what is cleared
  window.ClearButton()->push();
  EXPECT_TRUE(terminal().empty());
  EXPECT_EQ(window.TesterField()->value(), "V");

  link->arrive("I,00014250000,00,00,00;");
  window.terminalFeed().flush();
  EXPECT_EQ(terminal(), "I,00014250000,00,00,00;");
}

// With no port open the terminal still shows what the user sent, as it always does, and
// the activity log says, once for each command, that it did not go out.
TEST_F(CommandTester, WithNoPortOpenEachCommandSaysSoInTheLogAndIsStillEchoed) {
  link->close();
  window.mCommandMacroButtonText = QStringList(15, QString());
  window.mCommandMacroButtonText[0] = QStringLiteral("Status");
  window.mCommandMacroCommandText[0] = QStringLiteral("I;m,00;");
  window.mCommandMacroButtonText[14] = QStringLiteral("Nothing yet");
  const QString longCommand = QStringLiteral("m,00;m,01;m,02;m,03;m,04;m,05;m,06;m,07;m,08;");

  QTest::keyClicks(window.TesterField(), QStringLiteral("V;"));
  window.CommandMacroButton(0)->push();
  window.CommandMacroButton(14)->push();                 // empty: nothing to send
  QTest::keyClick(window.TesterField(), Qt::Key_Return);  // empty: nothing to send
  window.TesterField()->setValue(longCommand);
  QTest::keyClick(window.TesterField(), Qt::Key_Return);

  EXPECT_TRUE(link->writes.isEmpty());
  EXPECT_EQ(terminal(), "\nV;\nI;m,00;\n\n\n\n" + longCommand.toStdString() + "\n");
  EXPECT_EQ(logLines(window.StatusField()->text()),
            (QStringList{
                QStringLiteral("Command \"V;\" not sent: no serial port is open."),
                QStringLiteral("Macro \"Status\" (\"I;m,00;\") not sent: no serial port is open."),
                QStringLiteral("Command \"m,00;m,01;m,02;m,03;m,04;m,05;m,06;m,07;...\" not "
                               "sent: no serial port is open."),
            }));
}

// An open port that refuses the write: each command names the port and its reason, not a
// port that is closed; an empty command still says nothing.
TEST_F(CommandTester, AWriteTheOpenPortRefusesSaysSoWithThePortsReason) {
  link->setPortName(QStringLiteral("/dev/ttyUSB0"));
  link->refuseWritesWith = QStringLiteral("the device reported a fault");
  window.mCommandMacroButtonText = QStringList(15, QString());
  window.mCommandMacroButtonText[0] = QStringLiteral("Status");
  window.mCommandMacroCommandText[0] = QStringLiteral("I;m,00;");

  QTest::keyClicks(window.TesterField(), QStringLiteral("V;"));
  window.CommandMacroButton(0)->push();
  window.CommandMacroButton(14)->push();  // empty: nothing to send

  EXPECT_TRUE(link->writes.isEmpty());
  EXPECT_EQ(terminal(), "\nV;\nI;m,00;\n");
  EXPECT_EQ(logLines(window.StatusField()->text()),
            (QStringList{
                QStringLiteral("Command \"V;\" not sent: the serial port /dev/ttyUSB0 refused it "
                               "(the device reported a fault)."),
                QStringLiteral("Macro \"Status\" (\"I;m,00;\") not sent: the serial port "
                               "/dev/ttyUSB0 refused it (the device reported a fault)."),
            }));

  // Once the port takes writes again, nothing more is said.
  link->refuseWritesWith.clear();
  QTest::keyClicks(window.TesterField(), QStringLiteral("V;"));
  EXPECT_EQ(link->writes, QByteArrayList{"V;"});
  EXPECT_EQ(logLines(window.StatusField()->text()).size(), 2);
}

// The same against the device simulator: the bytes it received, and its replies in the
// terminal after the echoes, once it has answered everything sent.
TEST(CommandTesterOnSimulator, CommandsReachTheGeneratorAndItsRepliesFollowTheirEchoes) {
  FreshGlobals fresh;
  SimulatorProcess sim;
  ASSERT_TRUE(sim.start());
  Window1 window;
  SimulatorPort* port = useSimulatorPort(window, sim);
  ASSERT_NE(port, nullptr);
  SimulatorClock simulator{sim};
  simulator.watch(port);
  window.mStartup = false;
  Globals.m_TabPanel = MainTab::CommandTester;
  window.TesterField()->setEnabled(true);
  window.mCommandMacroCommandText = QStringList(15, QString());
  window.mCommandMacroCommandText[0] = QStringLiteral("I;m,00;");
  window.mCommandMacroCommandText[1] = QString();

  auto terminal = [&] {
    letSimulatorAnswer(simulator, *port);
    window.terminalFeed().flush();
    return window.TesterTermField()->text().toStdString();
  };
  QTest::keyClicks(window.TesterField(), QStringLiteral("V;"));
  EXPECT_EQ(terminal(), "\nV;V,0105;");
  // Pasted from a web page with a zero-width space before it, which the generator
  // would not take for a command.
  QApplication::clipboard()->setText(QStringLiteral("\u200BI;"));
  QTest::keyClick(window.TesterField(), Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(window.TesterField(), Qt::Key_Return);
  EXPECT_EQ(terminal(),
            "\nV;V,0105;"
            "\nI;\nI,00014250000,00,00,00;");
  window.CommandMacroButton(0)->push();
  EXPECT_EQ(terminal(),
            "\nV;V,0105;"
            "\nI;\nI,00014250000,00,00,00;"
            "\nI;m,00;I,00014250000,00,00,00;M,00,00001820000;");
  window.CommandMacroButton(1)->push();
  EXPECT_EQ(terminal(),
            "\nV;V,0105;"
            "\nI;\nI,00014250000,00,00,00;"
            "\nI;m,00;I,00014250000,00,00,00;M,00,00001820000;"
            "\n");
  EXPECT_EQ(sim.received(), "V;I;I;m,00;");
}

}  // namespace
