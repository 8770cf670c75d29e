#include "link/ReplyParser.h"

#include "core/Globals.h"
#include "platform/NumberText.h"

#include <optional>

namespace {

constexpr int kOutputLevelCount = 4;
constexpr int kLedBrightnessCount = 4;

// Record layouts: positions count bytes from 1, as the generator's replies are laid out.
// A status record ends with the output state at positions 21 to 22.
constexpr qsizetype kStatusRecordLength = 22;
// A sweep record ends with the repeat flag at positions 48 to 49.
constexpr qsizetype kSweepRecordLength = 49;
// A memory record needs at least one character of hertz, at position 6.
constexpr qsizetype kMemoryRecordLength = 6;
// B and P need at least one character of value, at position 3.
constexpr qsizetype kValueRecordLength = 3;

// The text at positions first..last (from 1) of a record; what lies beyond its end is
// left out. Bytes map one to one onto characters, so positions stay byte positions.
QString field(const QByteArray& record, qsizetype first, qsizetype last) {
  return QString::fromLatin1(record.mid(first - 1, last - first + 1));
}

QString fieldToEnd(const QByteArray& record, qsizetype first) {
  return QString::fromLatin1(record.mid(first - 1));
}

// A two-digit index at positions first..first+1 that lies below `count`; nothing for a
// field that is missing, not two digits, or out of range.
std::optional<int> twoDigitIndex(const QByteArray& record, qsizetype first, int count) {
  if (record.size() < first + 1) {
    return std::nullopt;
  }
  const char tens = record.at(first - 1);
  const char ones = record.at(first);
  if (tens < '0' || tens > '9' || ones < '0' || ones > '9') {
    return std::nullopt;
  }
  const int value = (tens - '0') * 10 + (ones - '0');
  if (value >= count) {
    return std::nullopt;
  }
  return value;
}

// A number shown as the platform writes a plain number: no leading zeros, no decimals
// for a whole number ("0030" shows as "30").
QString plainNumberText(const QString& text) {
  return QString::number(platform::textToNumber(text), 'g', 15);
}

void handleCalibrationFactor(const QByteArray& record, ReplyTargets& targets) {
  if (record.size() < kValueRecordLength) {
    return;
  }
  Globals.m_CalibrationFactor = fieldToEnd(record, 3);
  if (Globals.EditingOtherSettings) {
    targets.showCalibrationFactor(Globals.m_CalibrationFactor);
  }
}

void handleLedBrightness(const QByteArray& record, ReplyTargets& targets) {
  // The brightness is the whole rest of the record: exactly two digits, 00 to 03.
  const std::optional<int> index = twoDigitIndex(record, 3, kLedBrightnessCount);
  if (!index || record.size() != 4) {
    return;
  }
  Globals.m_LEDbrightness = fieldToEnd(record, 3);
  if (Globals.EditingOtherSettings) {
    targets.selectLedBrightness(*index);
    targets.endOtherSettingsStartup();
  }
}

void handleStatus(const QByteArray& record, ReplyTargets& targets) {
  const std::optional<int> level = twoDigitIndex(record, 15, kOutputLevelCount);
  if (record.size() < kStatusRecordLength || !level) {
    return;
  }
  // The flag marks the time in which the controls show the generator's own state; it
  // is cleared again at the end, so it can never swallow the user's next level click.
  Globals.m_processingINFO = true;
  Globals.m_INFOstatus = fieldToEnd(record, 3);
  if (Globals.m_TabPanel == MainTab::Operate) {
    targets.showFrequency(hertzToMHzText(Globals.m_INFOstatus.left(11)));
    targets.showOutputLevel(*level);
    const bool outputOn = field(record, 21, 22) != QLatin1String("00");
    if (targets.outputEnabled() != outputOn) {
      targets.showOutputEnabled(outputOn);
    }
  }
  Globals.m_processingINFO = false;
}

void handleMemory(const QByteArray& record, ReplyTargets& targets) {
  const std::optional<int> memory = twoDigitIndex(record, 3, kFrequencyMemoryCount);
  if (record.size() < kMemoryRecordLength || !memory) {
    return;
  }
  const int n = *memory;
  Globals.m_FreqMemories[n] = fieldToEnd(record, 6);
  const QString mhz = hertzToMHzText(Globals.m_FreqMemories[n]);
  if (Globals.m_TabPanel == MainTab::Operate) {
    targets.showMemoryCaption(n, mhz);
  }
  if (Globals.EditingFrequencyMemories) {
    targets.showEditorMemory(n, mhz);
  }
}

void handlePowerOffTime(const QByteArray& record, ReplyTargets& targets) {
  if (record.size() < kValueRecordLength) {
    return;
  }
  Globals.m_PowerOffTimer = fieldToEnd(record, 3);
  if (Globals.EditingOtherSettings) {
    targets.showPowerOffTime(plainNumberText(Globals.m_PowerOffTimer));
  }
}

void handleSweep(const QByteArray& record, ReplyTargets& targets) {
  // The generator has sweep memories 01 and 02 only.
  const std::optional<int> sweep = twoDigitIndex(record, 3, kSweepSlotCount);
  if (record.size() < kSweepRecordLength || !sweep || *sweep == 0) {
    return;
  }
  const int n = *sweep;
  Globals.m_SweepStart[n] = field(record, 6, 16);
  Globals.m_SweepEnd[n] = field(record, 18, 28);
  Globals.m_SweepStep[n] = field(record, 30, 40);
  Globals.m_SweepStepTime[n] = field(record, 42, 46);
  Globals.m_SweepRepeat[n] = field(record, 48, 49);
  if (!Globals.EditingSweepMemories) {
    return;
  }
  SweepFields fields;
  fields.startMHz = hertzToMHzText(Globals.m_SweepStart[n]);
  fields.endMHz = hertzToMHzText(Globals.m_SweepEnd[n]);
  fields.stepMHz = hertzToMHzText(Globals.m_SweepStep[n]);
  fields.stepTimeMs = plainNumberText(Globals.m_SweepStepTime[n]);
  fields.repeat = Globals.m_SweepRepeat[n] != QLatin1String("00");
  targets.showSweep(n, fields);
  // The editor reads sweep 1, then sweep 2: the second reply ends its start-up.
  if (n == 2) {
    targets.endSweepStartup();
  }
}

void handleReplyRecord(const QByteArray& record, ReplyTargets& targets) {
  if (record.isEmpty()) {
    return;
  }
  switch (record.at(0)) {
    case 'B':
    case 'b':
      handleCalibrationFactor(record, targets);
      break;
    case 'G':
    case 'g':
      handleLedBrightness(record, targets);
      break;
    case 'I':
    case 'i':
      handleStatus(record, targets);
      break;
    case 'M':
    case 'm':
      handleMemory(record, targets);
      break;
    case 'P':
    case 'p':
      handlePowerOffTime(record, targets);
      break;
    case 'Q':
    case 'q':
      handleSweep(record, targets);
      break;
    default:
      break;  // other replies (the revision, the information text) are not parsed
  }
}

}  // namespace

QString hertzToMHzText(const QString& hertz) {
  return platform::formatNumber(platform::textToNumber(hertz) / 1'000'000.0,
                                QStringLiteral("XXXX0.000000"));
}

void processRZ7data(ReplyTargets& targets) {
  // The buffer is cut before any record is handled, so it holds only the unfinished
  // tail whatever the handlers do.
  const QByteArray buffer = Globals.m_RZ7data;
  const qsizetype lastEnd = buffer.lastIndexOf(';');
  Globals.m_RZ7data = buffer.mid(lastEnd + 1, kMaxReplyRecordLength + 1);
  qsizetype start = 0;
  while (start <= lastEnd) {
    const qsizetype end = buffer.indexOf(';', start);
    if (end - start <= kMaxReplyRecordLength) {
      handleReplyRecord(buffer.mid(start, end - start), targets);
    }
    start = end + 1;
  }
}
