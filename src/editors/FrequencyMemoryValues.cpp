#include "editors/FrequencyMemoryValues.h"

#include "editors/SettingsValues.h"

namespace frequency_memories {

std::optional<QString> writableHertz(const QString& field) {
  std::optional<QString> hertz = settings::hertzText(field);
  if (!hertz || !settings::isStoredFrequency(*hertz)) {
    return std::nullopt;
  }
  return hertz;
}

bool countsAsChanged(const QString& field, const QString& held) {
  const std::optional<QString> hertz = writableHertz(field);
  return hertz && *hertz != held;
}

QByteArray writeCommand(int memory, const QString& hertz) {
  return QStringLiteral("M,%1,%2;").arg(memory, 2, 10, QChar(u'0')).arg(hertz).toLatin1();
}

}  // namespace frequency_memories
