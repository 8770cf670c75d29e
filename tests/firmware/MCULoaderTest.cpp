// The firmware load through MCULoader on a scripted port and a fake clock: the reader's
// pass and its messages, the check of the file before anything is sent, and the load's
// ends, each in no real time.
#include "LoadFixture.h"

#include "core/Globals.h"
#include "firmware/HexFiles.h"
#include "firmware/MCULoader.h"
#include "firmware/RevisionedFilename.h"
#include "platform/controls/TextArea.h"
#include "support/FakeClock.h"
#include "support/FakeSerialLink.h"
#include "support/FakeServices.h"
#include "support/StartupEnvironment.h"
#include "support/WindowFixtures.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

using namespace hexfiles;

// Verdict lines for rz7_0105.hex, the name fixture.addFirmware gives a file when none is passed.
const QString kVerified = QStringLiteral("RZ7 firmware file \"rz7_0105.hex\" verified");
const QString kNotVerified =
    QStringLiteral("Verification of RZ7 firmware file \"rz7_0105.hex\" failed");

// The generator as the load meets it: a boot loader that takes every well-formed block,
// then, after the final block, the main firmware answering the link probes.
class FakeGenerator {
 public:
  // The boot loader's answer to "D"; an empty value makes it silent, as in
  // NoEchoEndsTheLoadBeforeAnyBlock.
  QByteArray echo = "D";
  // When false, blocks get an empty reply, so none is acknowledged.
  bool answersBlocks = true;
  // Reported as "V,<revision>;" after the restart; "0105" is what the log shows as 01.05.
  QByteArray revision = "0105";
  // Called after each ordinary block is taken, with the count so far.
  std::function<void(int)> onBlock;

  // Ordinary blocks taken; the final block is counted in finalBlocks only.
  int blocks = 0;
  int finalBlocks = 0;
  // Set by the final block; from then on only the probe answers apply.
  bool restarted = false;

  QByteArray respond(const QByteArray& written) {
    if (restarted) {
      if (written == ";;") return ";;";
      if (written == ";") return ";";
      if (written == "V;") return "V," + revision + ";";
      // Any other write after the restart is answered "?;".
      return "?;";
    }
    if (written == "D") return echo;
    if (written.size() != 68 || !answersBlocks) return {};
    // The byte is read as unsigned before the comparison with the final-block marker.
    if (static_cast<quint8>(written[66]) == 2) {
      ++finalBlocks;
      restarted = true;
      return "B";
    }
    ++blocks;
    // Called after the count is raised, so a cancel set at count 10 leaves exactly 10 blocks
    // taken.
    if (onBlock) onBlock(blocks);
    return "A";
  }
};

// The fixture's serial link 1 is faked and answered by a FakeGenerator. The clock is declared
// before the fixture for the same build and tear-down order as in the other firmware tests.
class LoaderOnFakePort : public ::testing::Test {
 protected:
  LoaderOnFakePort() {
    link = useFakeSerial1(*fixture.window);
    // The responder reaches generator through this; it only runs once the load writes, after every
    // member is built.
    link->responder = [this](const QByteArray& written) { return generator.respond(written); };
  }
  QStringList log() const { return fixture.log(); }

  FakeClock clock;
  ScopedClock useClock{clock};
  LoadFixture fixture;
  FakeSerialLink* link = nullptr;
  FakeGenerator generator;
};

// The type 4 record sets the offset to 0x10000, so the data record at 0x0010 lands at 0x10010. The
// last record read is the end-of-file record, whose count is 0 and whose checksum byte is 0xFF.
// m_dwcbSumOfAllFiles counts every byte of the file.
TEST_F(LoaderOnFakePort, VerifyReadsToTheEndOfFileRecordAndKeepsTheLastRecord) {
  const QByteArray file = record(0, 4, "0001") + dataRecord(0x0010, "\x01\x02\x03") + endOfFile();
  StartupEnvironment::makeFile(Globals.m_FolderPath + "a.hex", file);
  ASSERT_TRUE(MCULoader.Verify(Globals.m_FolderPath + "a.hex"));
  EXPECT_TRUE(MCULoader.m_fIsEndOfFile);
  EXPECT_EQ(MCULoader.m_dwAddress, 0x10010u);
  EXPECT_EQ(MCULoader.m_dwOffset, 0x10000u);
  EXPECT_EQ(MCULoader.m_dwcbSumOfAllFiles, file.size());
  // After the end-of-file record: its count and checksum byte.
  EXPECT_EQ(MCULoader.m_bcb, 0);
  EXPECT_EQ(MCULoader.m_abData[0], 0xFF);
}

// The record ":0100300011BF" carries 0xBF where its bytes need 0x100 − (0x01 + 0x30 + 0x11) =
// 0xBE. The address stays at the last good record's 0x0020, while count and data hold the failed
// record's fields, its checksum byte included. ReadNext keeps failing after that.
TEST_F(LoaderOnFakePort, ReaderReturnsDataRecordsOneByOneAndStaysFailedAfterAFault) {
  StartupEnvironment::makeFile(Globals.m_FolderPath + "a.hex",
                               dataRecord(0x0020, "\xAA\xBB") + ":0100300011BF\r\n" + endOfFile());
  EXPECT_FALSE(MCULoader.Verify(Globals.m_FolderPath + "a.hex"));
  EXPECT_EQ(MCULoader.m_dwAddress, 0x0020u);
  EXPECT_EQ(MCULoader.m_bcb, 1);  // the failed record's fields stay
  EXPECT_EQ(MCULoader.m_abData[0], 0x11);
  EXPECT_EQ(MCULoader.m_abData[1], 0xBF);
  EXPECT_FALSE(MCULoader.m_fIsReadOK);
  EXPECT_FALSE(MCULoader.ReadNext());
  EXPECT_EQ(log(), QStringList{"Intel Hex checksum verification failed"});
}

struct ValidateCase {
  const char* name;
  QByteArray file;
  QStringList lines;
};

class ValidateTest : public LoaderOnFakePort, public ::testing::WithParamInterface<ValidateCase> {};

// Load must refuse each file with the check's own lines and then the verdict, writing nothing to
// the link and showing no message box.
TEST_P(ValidateTest, LogsWhyAndTheVerdictAndSendsNothingForAFaultyFile) {
  const ValidateCase& c = GetParam();
  fixture.addFirmware(c.file);
  EXPECT_FALSE(MCULoader.Load());
  EXPECT_EQ(log(), c.lines + QStringList{kNotVerified});
  EXPECT_TRUE(link->writes.isEmpty());
  EXPECT_TRUE(fixture.env.notifier.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, ValidateTest,
    ::testing::Values(
        ValidateCase{"Empty", "", {"Expected start character \":\" not found"}},
        ValidateCase{"CutAtRecordBoundary",
                     dataRecords(0x0800, windowImage(0)),
                     {"Expected start character \":\" not found"}},
        ValidateCase{"Checksum", ":0100300011BF\r\n" + endOfFile(),
                     {"Intel Hex checksum verification failed"}},
        ValidateCase{"RecordType", record(0, 7, "") + endOfFile(),
                     {"Intel Hex file contains an unrecognized record type"}},
        ValidateCase{"NoBlockAt0x0800", dataRecords(0x0840, windowImage(0).left(128)) + endOfFile(),
                     {"RZ7 firmware file cannot be loaded: its data does not start at 0x0800 "
                      "(line 1)"}},
        ValidateCase{"PartialBlock", dataRecords(0x0800, windowImage(0).left(96)) + endOfFile(),
                     {"RZ7 firmware file cannot be loaded: the block at 0x0840 is incomplete "
                      "(line 5)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The load reads and checks the file again before it sends anything, and sends what it
// checked then: a file changed after the check is never sent in part.
struct ChangedFileCase {
  const char* name;
  // Applied once to the file's path, between the check and the send.
  std::function<void(const QString& path)> change;
  // The lines the load logs after kVerified; there is no failed-verification line after them here.
  QStringList lines;
};

void PrintTo(const ChangedFileCase& c, std::ostream* out) { *out << c.name; }

class FileChangedAfterTheCheck : public LoaderOnFakePort,
                                 public ::testing::WithParamInterface<ChangedFileCase> {};

// The change is made from a status-field change, once the verdict line is in the log. The expected
// log starts with kVerified, so the load must read the file again before the first write.
TEST_P(FileChangedAfterTheCheck, NothingIsSent) {
  const ChangedFileCase& c = GetParam();
  fixture.addFirmware(firmwareFile(windowImage(0)));
  const QString path = Globals.m_FolderPath + QStringLiteral("rz7_0105.hex");
  bool changed = false;
  // The check's verdict is the last line before the load starts.
  QObject::connect(fixture.window->StatusField(), &platform::TextArea::textChange,
                   fixture.window.get(), [&] {
                     // changed guards against running the change again, since the lines the load
                     // then logs raise textChange too.
                     if (!changed && log().contains(kVerified)) {
                       changed = true;
                       c.change(path);
                     }
                   });
  EXPECT_FALSE(MCULoader.Load());
  EXPECT_TRUE(changed);
  EXPECT_TRUE(link->writes.isEmpty());
  EXPECT_EQ(log(), QStringList{kVerified} + c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FileChangedAfterTheCheck,
    ::testing::Values(
        ChangedFileCase{"Removed", [](const QString& path) { QFile::remove(path); }, {}},
        ChangedFileCase{"ReplacedByAFolder",
                        [](const QString& path) {
                          QFile::remove(path);
                          // A folder now stands where the file was listed.
                          QDir().mkdir(path);
                        },
                        {"RZ7 firmware file \"rz7_0105.hex\" cannot be read: it is a folder"}},
        ChangedFileCase{"BadChecksumNearItsEnd",
                        [](const QString& path) {
                          // The fault sits near the end, so most of the file reads well before the
                          // second read fails.
                          StartupEnvironment::makeFile(
                              path, withBadChecksumOnLine(firmwareFile(windowImage(0)), 1800));
                        },
                        {"Intel Hex checksum verification failed"}},
        ChangedFileCase{"CutShort",
                        [](const QString& path) {
                          StartupEnvironment::makeFile(
                              path, dataRecords(0x0800, windowImage(0).left(992)) + endOfFile());
                        },
                        {"RZ7 firmware file cannot be loaded: the block at 0x0BC0 is incomplete "
                         "(line 61)"}},
        ChangedFileCase{"NoChecksumWordFits",
                        [](const QString& path) {
                          // Two all-zero blocks, for which no checksum word can be computed.
                          StartupEnvironment::makeFile(
                              path, dataRecords(0x0800, QByteArray(128, '\0')) + endOfFile());
                        },
                        {"RZ7 checksum error"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The folder was listed with a file of that name; by the check, something else is there.
TEST_F(LoaderOnFakePort, AnItemThatCannotBeReadIsRefusedWithWhy) {
  ASSERT_TRUE(QDir().mkdir(Globals.m_FolderPath + QStringLiteral("rz7_0105.hex")));
  // The check logs why the item cannot be read, the verdict, and the refusal line naming the way
  // past it.
  EXPECT_FALSE(MCULoader.CheckBeforeLoad(QStringLiteral("rz7_0105.hex")));
  EXPECT_EQ(log(), (QStringList{
                       "RZ7 firmware file \"rz7_0105.hex\" cannot be read: it is a folder",
                       kNotVerified,
                       "RZ7 firmware file \"rz7_0105.hex\" refused: the file cannot be read (it "
                       "is a folder). Remove it from the firmware folder to load the next newest "
                       "file."}));
  EXPECT_TRUE(link->writes.isEmpty());
}

TEST_F(LoaderOnFakePort, NoFirmwareFileFailsTheCheckOnItsName) {
  // With no firmware file chosen, the path is "-", and the verdict names it as it stands.
  RevisionedFilename.m_mstrPath = QStringLiteral("-");
  EXPECT_FALSE(MCULoader.Load());
  EXPECT_EQ(log(), QStringList{"Verification of RZ7 firmware file \"-\" failed"});
  EXPECT_TRUE(link->writes.isEmpty());
}

// ValidateIntelHex runs twice. Each pass adds exactly one message box, however many bad characters
// the record holds.
TEST_F(LoaderOnFakePort, BadCharactersRaiseOneMessageBoxPerPass) {
  // Many bad characters; each pass still fails, with one box.
  fixture.addFirmware(":10080000ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ00\r\n" + endOfFile());
  EXPECT_FALSE(MCULoader.ValidateIntelHex(QStringLiteral("rz7_0105.hex")));
  EXPECT_EQ(fixture.env.notifier.messages, QStringList{"ERROR: Bad character in BIN file"});
  EXPECT_EQ(log(), (QStringList{"Intel Hex checksum verification failed", kNotVerified}));
  EXPECT_FALSE(MCULoader.ValidateIntelHex(QStringLiteral("rz7_0105.hex")));
  EXPECT_EQ(fixture.env.notifier.messages.size(), 2);
}

TEST_F(LoaderOnFakePort, SoundFileIsLoadedAndTheRevisionChecked) {
  // Verbose mode adds Send and Response lines to the log; the filter below drops them.
  Globals.m_Verbose = true;
  fixture.addFirmware(firmwareFile(windowImage(0)));
  EXPECT_TRUE(MCULoader.Load());
  EXPECT_EQ(generator.blocks, 471);
  EXPECT_EQ(generator.finalBlocks, 1);
  const QStringList lines = log();
  EXPECT_EQ(lines.first(), kVerified);
  EXPECT_TRUE(lines.contains("Sending firmware file rz7_0105.hex to RZ7"));
  EXPECT_TRUE(lines.contains("RZ7 firmware file checksum word is x0000"));
  EXPECT_EQ(lines.filter(QStringLiteral("RZ7 checksum was replaced with computed value 0x")).size(),
            1);
  // The negative lookahead keeps only lines that start with neither "Send" nor "Response".
  EXPECT_EQ(lines.mid(lines.indexOf("Waiting for RZ7 reset to complete")).filter(
                QRegularExpression(QStringLiteral("^(?!Send|Response)"))),
            (QStringList{"Waiting for RZ7 reset to complete", "Verifying RZ7 firmware load",
                         "Loaded RZ7 firmware revision 01.05", "RZ7 responded with revision 01.05",
                         "RZ7 firmware load is complete"}));
  EXPECT_EQ(fixture.installed(), QStringLiteral("01.05"));
  // Nothing but the link probes after the final block.
  EXPECT_EQ(link->writes.at(1 + 471 + 1), ";;");
}

TEST_F(LoaderOnFakePort, OtherRevisionAfterTheRestartFailsTheVerification) {
  generator.revision = "0106";
  // The generator reports 0106 whatever was sent, so the revision read back cannot match the
  // loaded one.
  fixture.addFirmware(firmwareFile(windowImage(0x4321)));
  EXPECT_FALSE(MCULoader.Load());
  const QStringList lines = log();
  EXPECT_TRUE(lines.contains("RZ7 responded with revision 01.06"));
  EXPECT_EQ(lines.last(), QStringLiteral("RZ7 verification failed. Reload RZ7 firmware."));
  // The installed field shows the revision the generator reported, not the one loaded.
  EXPECT_EQ(fixture.installed(), QStringLiteral("01.06"));
}

TEST_F(LoaderOnFakePort, NoEchoEndsTheLoadBeforeAnyBlock) {
  generator.echo.clear();
  // Preset so that the check below shows the failed load put Globals.m_strMcuRevision in the
  // field.
  fixture.window->MCUinstalledText()->setText(QStringLiteral("??.??"));
  fixture.addFirmware(firmwareFile(windowImage(0)));
  EXPECT_FALSE(MCULoader.Load());
  EXPECT_EQ(log(), (QStringList{kVerified, "RZ7 Bootstrap Loader did not echo \"D\"",
                                "Remove RZ7 power and retry firmware load"}));
  // Only the "D" is sent; no block follows the missing echo.
  EXPECT_EQ(link->writes, QByteArrayList{"D"});
  EXPECT_EQ(fixture.installed(), Globals.m_strMcuRevision);
}

TEST_F(LoaderOnFakePort, UnacknowledgedBlockEndsTheLoadWithoutTheFinalBlock) {
  generator.answersBlocks = false;
  fixture.addFirmware(firmwareFile(windowImage(0)));
  EXPECT_FALSE(MCULoader.Load());
  // 2048 is 0x0800, the first block's address, written in decimal.
  EXPECT_EQ(log().last(), QStringLiteral("RZ7 Block write failed at address: 2048"));
  EXPECT_EQ(generator.finalBlocks, 0);
  // One send, then 68 unanswered fill characters.
  EXPECT_EQ(link->writes.size(), 1 + 1 + 68);
}

// The word depends on the file alone: found after the blocks, it would leave the
// generator in its boot loader at every try.
TEST_F(LoaderOnFakePort, ChecksumWordThatCannotBeComputedIsRefusedBeforeAnyBlock) {
  // Two all-zero blocks: the word is refused during the check, so nothing is written and no block
  // is taken.
  fixture.addFirmware(dataRecords(0x0800, QByteArray(128, '\0')) + endOfFile());
  EXPECT_FALSE(MCULoader.Load());
  EXPECT_EQ(log(), (QStringList{"RZ7 checksum error", kNotVerified}));
  EXPECT_TRUE(link->writes.isEmpty());
  EXPECT_EQ(generator.blocks, 0);
}

TEST_F(LoaderOnFakePort, CancelStopsAtTheNextBlockAndSendsNoFinalBlock) {
  // Set from inside the tenth block's answer; the loader sees it before block 11 and sends no
  // final block.
  generator.onBlock = [](int blocks) {
    if (blocks == 10) {
      Globals.m_cancelling = true;
    }
  };
  fixture.addFirmware(firmwareFile(windowImage(0)));
  EXPECT_FALSE(MCULoader.Load());
  EXPECT_EQ(generator.blocks, 10);
  EXPECT_EQ(generator.finalBlocks, 0);
  EXPECT_EQ(log().last(), QStringLiteral("RZ7 firmware load cancelled"));
  // Cleared by hand, since Globals.m_cancelling would otherwise stay set after the test.
  Globals.m_cancelling = false;
}

TEST_F(LoaderOnFakePort, CancelAfterTheFinalBlockIsSentIsTooLate) {
  fixture.addFirmware(firmwareFile(windowImage(0)));
  // Wraps the generator's answers, setting the cancel flag as the final block's "B" comes back.
  link->responder = [this](const QByteArray& written) {
    QByteArray answer = generator.respond(written);
    if (answer == "B") {
      Globals.m_cancelling = true;
    }
    return answer;
  };
  // Once the final block is acknowledged, the cancel flag no longer stops the load, which still
  // completes.
  EXPECT_TRUE(MCULoader.Load());
  EXPECT_EQ(log().last(), QStringLiteral("RZ7 firmware load is complete"));
  Globals.m_cancelling = false;
}

}  // namespace
