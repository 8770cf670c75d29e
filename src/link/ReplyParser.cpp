#include "link/ReplyParser.h"

#include "core/Globals.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int kOutputLevelCount = 4;
constexpr int kLedBrightnessCount = 4;

// Record layouts: positions count bytes from 1, as the generator's replies are laid out.
// A record cut short is read as far as its text reaches: a missing field is empty text,
// and empty or non-numeric text is the number 0 (index 0, 0.000000 MHz).

// The text at positions first..last (from 1) of a record; what lies beyond its end is
// left out. Bytes map one to one onto characters, so positions stay byte positions.
QString field(const QByteArray& record, qsizetype first, qsizetype last) {
  return QString::fromLatin1(record.mid(first - 1, last - first + 1));
}

QString fieldToEnd(const QByteArray& record, qsizetype first) {
  return QString::fromLatin1(record.mid(first - 1));
}

// A text read as an index below `count`: its leading number without the fraction, 0
// when it has none. Nothing when that lies outside 0..count-1, so that no element or
// control beyond an array is reached.
std::optional<int> indexBelow(const QString& text, int count) {
  const double value = platform::textToNumber(text);
  if (!(value > -1.0 && value < count)) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

// A number shown as the platform writes a plain number: no leading zeros, no decimals
// for a whole number ("0030" shows as "30").
QString plainNumberText(const QString& text) {
  return QString::number(platform::textToNumber(text), 'g', 15);
}

void handleCalibrationFactor(const QByteArray& record, ReplyTargets& targets) {
  Globals.m_CalibrationFactor = fieldToEnd(record, 3);
  if (Globals.EditingOtherSettings) {
    targets.showCalibrationFactor(Globals.m_CalibrationFactor);
  }
}

void handleLedBrightness(const QByteArray& record, ReplyTargets& targets) {
  // The brightness is the whole rest of the record.
  const QString brightness = fieldToEnd(record, 3);
  const std::optional<int> index = indexBelow(brightness, kLedBrightnessCount);
  if (!index) {
    // No button to select and nothing stored; but the opening read has been answered,
    // so the editor's start-up hold ends all the same.
    if (Globals.EditingOtherSettings) {
      targets.endOtherSettingsStartup();
    }
    return;
  }
  Globals.m_LEDbrightness = brightness;
  if (Globals.EditingOtherSettings) {
    targets.selectLedBrightness(*index);
    targets.endOtherSettingsStartup();
  }
}

void handleStatus(const QByteArray& record, ReplyTargets& targets) {
  const std::optional<int> level = indexBelow(field(record, 15, 16), kOutputLevelCount);
  if (!level) {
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
  const std::optional<int> memory = indexBelow(field(record, 3, 4), kFrequencyMemoryCount);
  if (!memory) {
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
  Globals.m_PowerOffTimer = fieldToEnd(record, 3);
  if (Globals.EditingOtherSettings) {
    targets.showPowerOffTime(plainNumberText(Globals.m_PowerOffTimer));
  }
}

SweepFields sweepFields(int n) {
  SweepFields fields;
  fields.startMHz = hertzToMHzText(Globals.m_SweepStart[n]);
  fields.endMHz = hertzToMHzText(Globals.m_SweepEnd[n]);
  fields.stepMHz = hertzToMHzText(Globals.m_SweepStep[n]);
  fields.stepTimeMs = plainNumberText(Globals.m_SweepStepTime[n]);
  fields.repeat = Globals.m_SweepRepeat[n] != QLatin1String("00");
  return fields;
}

void handleSweep(const QByteArray& record, ReplyTargets& targets) {
  const QString number = field(record, 3, 4);
  const std::optional<int> sweep = indexBelow(number, kSweepSlotCount);
  if (!sweep) {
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
  // The editor reads sweep 1, then sweep 2: any record but "01" refreshes sweep 2's
  // controls from its own copy, and ends the editor's start-up.
  if (number == QLatin1String("01")) {
    targets.showSweep(1, sweepFields(1));
    return;
  }
  targets.showSweep(2, sweepFields(2));
  targets.endSweepStartup();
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
  // tail whatever the handlers do. Only a record's first kLongestReadRecordBytes bytes
  // count, so no more of the tail is kept: bytes that never end a record cannot fill
  // the memory.
  const QByteArray buffer = Globals.m_RZ7data;
  const qsizetype lastEnd = buffer.lastIndexOf(';');
  Globals.m_RZ7data = buffer.mid(lastEnd + 1, kLongestReadRecordBytes);
  qsizetype start = 0;
  while (start <= lastEnd) {
    const qsizetype end = buffer.indexOf(';', start);
    handleReplyRecord(buffer.mid(start, std::min(end - start, kLongestReadRecordBytes)),
                      targets);
    start = end + 1;
  }
}
