#include "editors/SweepMemoryValues.h"

#include "core/Globals.h"
#include "editors/SettingsValues.h"

namespace sweep_memories {
namespace {

constexpr int kStepTimeDigits = 5;
constexpr qint64 kLongestStepTimeMs = 65535;
const QString kRepeat = QStringLiteral("01");
const QString kOnce = QStringLiteral("00");

bool repeatDiffers(bool repeat, const QString& held) {
  return (repeat && held == kOnce) || (!repeat && held == kRepeat);
}

}  // namespace

SweepTexts heldSweep(int sweep) {
  return {Globals.m_SweepStart[sweep], Globals.m_SweepEnd[sweep], Globals.m_SweepStep[sweep],
          Globals.m_SweepStepTime[sweep], Globals.m_SweepRepeat[sweep]};
}

std::optional<SweepTexts> writableSweep(const SweepInput& input) {
  const std::optional<QString> start = settings::hertzText(input.startMHz);
  const std::optional<QString> end = settings::hertzText(input.endMHz);
  const std::optional<QString> step = settings::hertzText(input.stepMHz);
  const std::optional<QString> stepTime =
      settings::fieldNumberText(input.stepTimeMs, kStepTimeDigits);
  if (!start || !end || !step || !stepTime || !settings::isStoredFrequency(*start) ||
      !settings::isStoredFrequency(*end) || !settings::isSweepStep(*step)) {
    return std::nullopt;
  }
  const qint64 ms = stepTime->toLongLong();
  if (ms < 1 || ms > kLongestStepTimeMs) {
    return std::nullopt;
  }
  return SweepTexts{*start, *end, *step, *stepTime, input.repeat ? kRepeat : kOnce};
}

bool countsAsChanged(const SweepInput& input, const SweepTexts& held) {
  const std::optional<SweepTexts> texts = writableSweep(input);
  if (!texts) {
    return false;
  }
  return texts->start != held.start || texts->end != held.end || texts->step != held.step ||
         texts->stepTime != held.stepTime || repeatDiffers(input.repeat, held.repeat);
}

QByteArray writeCommand(int sweep, const SweepTexts& texts) {
  return QStringLiteral("Q,%1,%2,%3,%4,%5,%6;")
      .arg(sweep, 2, 10, QChar(u'0'))
      .arg(texts.start, texts.end, texts.step, texts.stepTime, texts.repeat)
      .toLatin1();
}

}  // namespace sweep_memories
