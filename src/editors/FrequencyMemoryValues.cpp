/*
 * Decides which frequency memories the editor writes, and builds their commands. A field becomes
 * 11 hertz digits through settings::hertzText and must then pass the stored-frequency range. That
 * one test, writableHertz, drives the changed check, the unwritten check and the warning line's
 * wording.
 */
#include "editors/FrequencyMemoryValues.h"

#include "editors/SettingsValues.h"

namespace frequency_memories {
namespace {

constexpr int kHertzDigits = 11;

// "memory 20", "memories 80 and 20", "memories 160, 80 and 20": the window labels each
// memory with its band, and the user finds it by that label.
QString memoriesNamed(const QStringList& bands) {
  QStringList names = bands;
  // takeLast needs a non-empty list; unwrittenText returns before calling this when there are no
  // bands.
  const QString last = names.takeLast();
  // A single band leaves names empty: ["20"] gives "memory 20", while ["160","80","20"] gives
  // "memories 160, 80 and 20".
  if (names.isEmpty()) {
    return QStringLiteral("memory %1").arg(last);
  }
  return QStringLiteral("memories %1 and %2").arg(names.join(QStringLiteral(", ")), last);
}

}  // namespace

bool isFullReply(const QString& hertz) {
  return settings::isFullWidthReply(hertz, kHertzDigits);
}

std::optional<QString> writableHertz(const QString& field) {
  std::optional<QString> hertz = settings::hertzText(field);
  if (!hertz || !settings::isStoredFrequency(*hertz)) {
    return std::nullopt;
  }
  return hertz;
}

bool countsAsChanged(const MemoryInput& memory, const QString& held) {
  const std::optional<QString> hertz = writableHertz(memory.field);
  if (!hertz) {
    return false;
  }
  // A read memory counts as changed only when its hertz differs from the held copy: a field of
  // "14.25" against a held "00014250000" is unchanged. An unread memory counts as changed only if
  // the user entered it.
  return memory.read ? *hertz != held : memory.entered;
}

bool isUnwritten(const MemoryInput& memory) {
  return memory.entered && !writableHertz(memory.field);
}

QString unwrittenText(const QStringList& bands) {
  if (bands.isEmpty()) {
    return {};
  }
  if (bands.size() == 1) {
    return QStringLiteral("Not written: %1 is out of range or not a number.")
        .arg(memoriesNamed(bands));
  }
  return QStringLiteral("Not written: %1 are out of range or not numbers.")
      .arg(memoriesNamed(bands));
}

QByteArray writeCommand(int memory, const QString& hertz) {
  // The memory is zero-padded to two digits, so memory 3 with "00014250000" gives
  // "M,03,00014250000;".
  return QStringLiteral("M,%1,%2;").arg(memory, 2, 10, QChar(u'0')).arg(hertz).toLatin1();
}

}  // namespace frequency_memories
