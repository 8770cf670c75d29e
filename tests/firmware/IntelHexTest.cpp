/*
 * Tests the Intel HEX reader in two forms. readIntelHex reads a whole file and reports ok(),
 * fault(), faultLine() and the data records, each with its absolute address, its own 16-bit
 * recordAddress and its data. IntelHexReader hands out one step per readNext() and keeps record()
 * and problems() for the test to inspect. Two parameterized suites pair each kind of fault with
 * the line it is reported on, and each extended address record with the address it gives. Records
 * come from hexfiles::record, so their checksums are right unless a case changes a digit by hand.
 */
#include "firmware/IntelHex.h"

#include "HexFiles.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

#include <string>

namespace {

using firmware::HexFault;
using firmware::IntelHexReader;
using firmware::readIntelHex;
using hexfiles::record;

// Zero data bytes, address 0, type 1: the byte sum is 1, so the checksum is 0x100 - 1 = 0xFF.
const QByteArray kEof = ":00000001FF\r\n";

// The fault a file must be refused with, and the 1-based line it must be reported on.
struct FaultCase {
  const char* name;
  QByteArray file;
  HexFault fault;
  int line;
};

class HexFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(HexFaultTest, RefusesTheFileAtTheFaultyLine) {
  const FaultCase& c = GetParam();
  const auto result = readIntelHex(c.file);
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.fault(), c.fault);
  EXPECT_EQ(result.faultLine(), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HexFaultTest,
    ::testing::Values(
        FaultCase{"Empty", "", HexFault::MissingEndOfFile, 1},
        FaultCase{"OnlyLineEnds", "\r\n\r\n", HexFault::MissingEndOfFile, 3},
        // A copy cut short at a record boundary, with or without the line end.
        FaultCase{"CutAfterRecord", ":0400100001020304E2", HexFault::MissingEndOfFile, 1},
        FaultCase{"CutAfterLineEnd", ":0400100001020304E2\n", HexFault::MissingEndOfFile, 2},
        FaultCase{"BlankBeforeStart", " :0400100001020304E2\n" + kEof,
                  HexFault::MissingStartCharacter, 1},
        FaultCase{"TabBeforeStart", ":0400100001020304E2\n\t" + kEof,
                  HexFault::MissingStartCharacter, 2},
        FaultCase{"ChecksumOff", ":0400100001020304E3\n" + kEof, HexFault::ChecksumMismatch, 1},
        FaultCase{"AddressDigitChanged", ":0400110001020304E2\n" + kEof,
                  HexFault::ChecksumMismatch, 1},
        FaultCase{"TypeDigitChanged", ":0400100301020304E2\n" + kEof,
                  HexFault::ChecksumMismatch, 1},
        FaultCase{"DataDigitChanged", ":0400100001020305E2\n" + kEof,
                  HexFault::ChecksumMismatch, 1},
        FaultCase{"BadDigit", "\n:04001000010G0304E2\n" + kEof, HexFault::BadCharacter, 2},
        FaultCase{"CutInsideRecord", ":04001000010203", HexFault::BadCharacter, 1},
        FaultCase{"TypeSix", record(0, 6, "") + kEof, HexFault::UnknownRecordType, 1},
        FaultCase{"ShortLinearAddress", record(0, 4, "01") + kEof,
                  HexFault::MalformedAddressRecord, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The bytes 04 00 10 00 AB CD EF 01 sum to 0x27C, whose low byte 0x7C gives the checksum 0x100 -
// 0x7C = 0x84.
TEST(IntelHex, DigitsOfEitherCaseGiveTheSameBytes) {
  const auto upper = readIntelHex(":04001000ABCDEF0184\n" + kEof);
  const auto lower = readIntelHex(":04001000abcdef0184\n" + kEof);
  ASSERT_TRUE(upper.ok());
  ASSERT_TRUE(lower.ok());
  ASSERT_EQ(upper.records.size(), 1);
  EXPECT_EQ(upper.records[0].data, QByteArray::fromHex("ABCDEF01"));
  EXPECT_EQ(lower.records[0].data, upper.records[0].data);
  EXPECT_EQ(upper.records[0].address, 0x0010u);
}

// CR LF, a lone LF and a lone CR inside the record all leave it as one record of four bytes.
TEST(IntelHex, LineEndsInsideARecordAreSkipped) {
  const auto result = readIntelHex(":0400100001\r\n0203\n04E2\r" + kEof);
  ASSERT_TRUE(result.ok());
  ASSERT_EQ(result.records.size(), 1);
  EXPECT_EQ(result.records[0].data, QByteArray::fromHex("01020304"));
}

// Only the data record is returned, and the text after the end-of-file record is never parsed.
TEST(IntelHex, EndOfFileRecordEndsTheFileWhateverFollows) {
  const auto result = readIntelHex(record(0x10, 0, "AA") + kEof + "garbage, not read");
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.records.size(), 1);
  // An end-of-file record with data still ends the file.
  EXPECT_TRUE(readIntelHex(record(0, 1, "1234")).ok());
}

// Records of type 3 and type 5 yield no record; a type-0 record with no bytes is still returned,
// at its own address.
TEST(IntelHex, StartAddressRecordsAreSkippedAndEmptyDataRecordsKept) {
  const auto result = readIntelHex(record(0, 3, "12345678") + record(0, 5, "00001234") +
                                   record(0x20, 0, "") + kEof);
  ASSERT_TRUE(result.ok());
  ASSERT_EQ(result.records.size(), 1);
  EXPECT_TRUE(result.records[0].data.isEmpty());
  EXPECT_EQ(result.records[0].address, 0x20u);
}

struct OffsetCase {
  const char* name;
  QByteArray addressRecord;
  quint32 address;
};

class HexOffsetTest : public ::testing::TestWithParam<OffsetCase> {};

// recordAddress keeps the record's own field and address adds the offset. A linear 0x0001 adds
// 0x10000, and a segment 0x1000 adds 0x1000 * 16, so both give 0x10123.
TEST_P(HexOffsetTest, ExtendedAddressMovesTheFollowingRecords) {
  const OffsetCase& c = GetParam();
  const auto result = readIntelHex(c.addressRecord + record(0x0123, 0, "55") + kEof);
  ASSERT_TRUE(result.ok());
  ASSERT_EQ(result.records.size(), 1);
  EXPECT_EQ(result.records[0].address, c.address);
  EXPECT_EQ(result.records[0].recordAddress, 0x0123);
}

INSTANTIATE_TEST_SUITE_P(
    Records, HexOffsetTest,
    ::testing::Values(OffsetCase{"LinearZero", record(0, 4, "0000"), 0x0123},
                      OffsetCase{"LinearOne", record(0, 4, "0001"), 0x10123},
                      OffsetCase{"Segment1000", record(0, 2, "1000"), 0x10123},
                      OffsetCase{"LinearTop", record(0, 4, "FFFF"), 0xFFFF0123}),
    [](const auto& info) { return std::string(info.param.name); });

// The second call gives 0x10, so the offset set by the first file does not carry over into the
// next read.
TEST(IntelHex, EveryReaderStartsWithOffsetZero) {
  const QByteArray moved = record(0, 4, "0001") + record(0x10, 0, "01") + kEof;
  ASSERT_EQ(readIntelHex(moved).records[0].address, 0x10010u);
  EXPECT_EQ(readIntelHex(record(0x10, 0, "01") + kEof).records[0].address, 0x10u);
}

TEST(IntelHexReader, FailedReaderStaysFailed) {
  IntelHexReader reader(":0400100001020304E3\n" + record(0x20, 0, "01") + kEof);
  EXPECT_EQ(reader.readNext(), IntelHexReader::Step::Failed);
  EXPECT_EQ(reader.readNext(), IntelHexReader::Step::Failed);
  EXPECT_EQ(reader.record().line, 1);  // nothing further was read
}

TEST(IntelHexReader, BadCharacterRecordIsReadToItsEndAndChecked) {
  // The bad digit counts as 0, so the checksum fails as well; the bad character is the
  // cause and is recorded once however many there are.
  IntelHexReader reader(":04001000XX0203XXE2\n" + kEof);
  EXPECT_EQ(reader.readNext(), IntelHexReader::Step::Failed);
  // Both faults are kept, with the bad character first.
  ASSERT_EQ(reader.problems().size(), 2);
  EXPECT_EQ(reader.problems()[0].fault, HexFault::BadCharacter);
  EXPECT_EQ(reader.problems()[1].fault, HexFault::ChecksumMismatch);
  // The record keeps the checksum it read, even though it does not match.
  EXPECT_EQ(reader.record().checksum, 0xE2);
}

TEST(IntelHexReader, HandsOutRecordsOneAtATime) {
  IntelHexReader reader(record(0, 4, "0001") + record(0x10, 0, "0102") + record(0x20, 0, "03") +
                        kEof);
  ASSERT_EQ(reader.readNext(), IntelHexReader::Step::DataRecord);
  EXPECT_EQ(reader.record().address, 0x10010u);
  EXPECT_EQ(reader.record().line, 2);
  ASSERT_EQ(reader.readNext(), IntelHexReader::Step::DataRecord);
  EXPECT_EQ(reader.record().data, QByteArray::fromHex("03"));
  // After the end of the file, each further readNext() again returns EndOfFile.
  EXPECT_EQ(reader.readNext(), IntelHexReader::Step::EndOfFile);
  EXPECT_TRUE(reader.atEndOfFile());
  EXPECT_EQ(reader.readNext(), IntelHexReader::Step::EndOfFile);
}

// A missing end of file is logged with the same text as a missing start character. A bad character
// has no log text and uses its own message instead.
TEST(IntelHex, FaultTextsAreTheLogLines) {
  EXPECT_EQ(firmware::hexFaultText(HexFault::MissingStartCharacter),
            QStringLiteral("Expected start character \":\" not found"));
  EXPECT_EQ(firmware::hexFaultText(HexFault::MissingEndOfFile),
            firmware::hexFaultText(HexFault::MissingStartCharacter));
  EXPECT_EQ(firmware::hexFaultText(HexFault::ChecksumMismatch),
            QStringLiteral("Intel Hex checksum verification failed"));
  EXPECT_EQ(firmware::hexFaultText(HexFault::UnknownRecordType),
            QStringLiteral("Intel Hex file contains an unrecognized record type"));
  EXPECT_TRUE(firmware::hexFaultText(HexFault::BadCharacter).isEmpty());
  EXPECT_EQ(firmware::badCharacterMessage(), QStringLiteral("ERROR: Bad character in BIN file"));
}

// A refusal names the fault in the words the user has just read for it, in the log or
// the message box, so that one fault never reads two ways.
TEST(IntelHex, AReasonIsTheFaultsOwnWordsAndItsLine) {
  struct Case {
    HexFault fault;
    int line;
    const char* reason;
  };
  const Case cases[] = {
      {HexFault::ChecksumMismatch, 12, "Intel Hex checksum verification failed (line 12)"},
      {HexFault::MissingStartCharacter, 3, "Expected start character \":\" not found (line 3)"},
      {HexFault::MissingEndOfFile, 1885,
       "Expected start character \":\" not found (line 1885, at the end of the file)"},
      {HexFault::UnknownRecordType, 2,
       "Intel Hex file contains an unrecognized record type (line 2)"},
      {HexFault::BadCharacter, 5, "Bad character in BIN file (line 5)"},
  };
  // A reason is the fault's text followed by " (line N)". A missing end of file also adds ", at
  // the end of the file", and a bad character's reason drops the "ERROR: " prefix of its message.
  for (const Case& c : cases) {
    EXPECT_EQ(firmware::hexProblemReason({c.fault, c.line}), QString::fromLatin1(c.reason));
  }
}

}  // namespace
