#include "core/EasyPrefs.h"

#include "core/Globals.h"
#include "platform/FileFailureReason.h"
#include "platform/NumberText.h"
#include "platform/OneLineText.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include <cmath>
#include <limits>
#include <utility>

PreferencesFile EasyPrefs;

namespace {

const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");

// A line of the file can hold no line end: one inside a key or a value would shift
// every key after it onto a value line. Such a line end is written as a blank.
QString asOneLine(const QString& text) {
  return platform::lineEndsAsBlanks(text);
}

// A stored number cut toward zero; values beyond the 64-bit range stop at its ends.
qint64 wholeNumber(double value) {
  if (std::isnan(value)) {
    return 0;
  }
  constexpr double kLimit = 9.2e18;  // just inside the range of a qint64
  if (value >= kLimit) {
    return std::numeric_limits<qint64>::max();
  }
  if (value <= -kLimit) {
    return std::numeric_limits<qint64>::min();
  }
  return static_cast<qint64>(std::trunc(value));
}

// The reason a note gives in brackets after what failed; nothing when none is known.
QString inBrackets(const QString& reason) {
  return reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason);
}

QString writeProblem(const QString& path) {
  return inBrackets(platform::fileFailureReason(path, platform::FileTask::WriteFile));
}

}  // namespace

QString PreferencesFile::folder() const {
  if (!m_folderOverride.isEmpty()) {
    return m_folderOverride;
  }
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

void PreferencesFile::load(const QString& fileName) {
  m_names.clear();
  m_values.clear();
  m_notes.clear();
  m_unread = false;
  const QString folderPath = folder();
  m_filePath = QDir(folderPath).filePath(fileName);

  const QFileInfo info(m_filePath);
  if (!info.exists()) {
    return;
  }
  if (info.isDir()) {
    m_unread = true;
    note(QStringLiteral("Preferences file %1 is a folder: settings are not read and cannot be saved.")
             .arg(QDir::toNativeSeparators(m_filePath)));
    return;
  }
  if (!info.isFile()) {
    // A device or a pipe could feed bytes without end or never answer.
    m_unread = true;
    note(QStringLiteral("Preferences file %1 is not a plain file: settings are not read from it.")
             .arg(QDir::toNativeSeparators(m_filePath)));
    return;
  }
  readFile();
  if (!info.isWritable() || !QFileInfo(folderPath).isWritable()) {
    note(QStringLiteral("Preferences file %1 cannot be written%2: settings will not be saved.")
             .arg(QDir::toNativeSeparators(m_filePath), writeProblem(m_filePath)));
  }
}

void PreferencesFile::createIfMissing() {
  if (m_filePath.isEmpty() || QFileInfo::exists(m_filePath)) {
    return;
  }
  QDir().mkpath(QFileInfo(m_filePath).absolutePath());
  QFile file(m_filePath);
  if (!file.open(QIODevice::WriteOnly)) {
    note(QStringLiteral("Preferences file %1 cannot be created%2: settings will not be saved.")
             .arg(QDir::toNativeSeparators(m_filePath), writeProblem(m_filePath)));
  }
}

void PreferencesFile::readFile() {
  QFile file(m_filePath);
  if (!file.open(QIODevice::ReadOnly)) {
    m_unread = true;
    const QString why = platform::fileFailureReason(m_filePath, platform::FileTask::ReadFile);
    note(QStringLiteral("Preferences file %1 cannot be read%2: settings are not read from it.")
             .arg(QDir::toNativeSeparators(m_filePath), inBrackets(why)));
    return;
  }
  // Read in parts, so a small file never costs a buffer the size of the limit.
  constexpr qint64 kPartBytes = 16 * 1024;
  QByteArray head;
  while (head.size() < kMaxFileBytes) {
    const QByteArray part = file.read(qMin(kPartBytes, kMaxFileBytes - head.size()));
    if (part.isEmpty()) {
      break;
    }
    head += part;
  }
  bool cut = !file.atEnd();
  if (cut) {
    // The line the limit cuts through is not read: it may end inside a character.
    head.truncate(head.lastIndexOf('\n') + 1);
  }
  // Every byte of a line is a character: a byte order mark at the start of a line is
  // a character of the key or value there, as the writer wrote it.
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  const auto lineText = [&decoder](QByteArrayView line) -> QString {
    if (line.endsWith('\r')) {
      line.chop(1);  // a line end written as CR LF
    }
    return decoder.decode(line);
  };
  QStringList lines;
  qsizetype start = 0;
  while (start < head.size() && lines.size() < 2 * kMaxEntries) {
    qsizetype end = head.indexOf('\n', start);
    if (end < 0) {
      end = head.size();
    }
    lines.append(lineText(QByteArrayView(head).sliced(start, end - start)));
    start = end + 1;
  }
  cut = cut || start < head.size();
  for (qsizetype i = 0; i < lines.size(); i += 2) {
    m_names.append(lines.at(i));
    // A key on the file's last line still gets its (empty) value.
    m_values.append(i + 1 < lines.size() ? lines.at(i + 1) : QString());
  }
  if (cut) {
    note(QStringLiteral("Preferences file %1 is too large (%2 bytes): only its first %3 settings "
                        "were read, and only those will be saved.")
             .arg(QDir::toNativeSeparators(m_filePath), QString::number(file.size()),
                  QString::number(m_names.size())));
  }
}

void PreferencesFile::note(const QString& text) { m_notes.append(text); }

QStringList PreferencesFile::takeNotes() { return std::exchange(m_notes, {}); }

int PreferencesFile::indexOf(const QString& key) const {
  for (int i = 0; i < m_names.size(); ++i) {
    if (sameText(m_names.at(i), key)) {
      return i;
    }
  }
  return -1;
}

QString PreferencesFile::GetPrefString(const QString& key, const QString& defaultValue) const {
  const int i = indexOf(key);
  return i < 0 ? defaultValue : m_values.at(i);
}

qint64 PreferencesFile::GetPrefNumber(const QString& key, qint64 defaultValue) const {
  const QString text = GetPrefString(key, QString::number(defaultValue));
  return wholeNumber(platform::textToNumber(text));
}

bool PreferencesFile::GetPrefBoolean(const QString& key, bool defaultValue) const {
  return sameText(GetPrefString(key, defaultValue ? kTrue : kFalse), kTrue);
}

void PreferencesFile::SetPrefString(const QString& key, const QString& value) {
  const int i = indexOf(key);
  if (i >= 0) {
    m_values[i] = value;
    return;
  }
  m_names.append(key);
  m_values.append(value);
}

void PreferencesFile::SetPrefNumber(const QString& key, qint64 value) {
  SetPrefString(key, QString::number(value));
}

void PreferencesFile::SetPrefBoolean(const QString& key, bool value) {
  SetPrefString(key, value ? kTrue : kFalse);
}

bool PreferencesFile::WritePrefsFile() {
  if (m_filePath.isEmpty()) {
    return false;
  }
  if (m_unread) {
    // Whatever the user has there was never read: it is not replaced by defaults.
    note(QStringLiteral("Preferences file %1 was not saved, as it could not be read at start: "
                        "the settings of this run are lost.")
             .arg(QDir::toNativeSeparators(m_filePath)));
    return false;
  }
  QByteArray content;
  for (int i = 0; i < m_names.size(); ++i) {
    content += asOneLine(m_names.at(i)).toUtf8() + '\n' + asOneLine(m_values.at(i)).toUtf8() + '\n';
  }
  QDir().mkpath(QFileInfo(m_filePath).absolutePath());
  QSaveFile file(m_filePath);
  // Unbuffered, so a write that stops short (a full disk) is seen here: a failure while
  // the commit flushes a buffer would still let the short file replace the old one.
  if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
      file.write(content) == content.size() && file.commit()) {
    return true;
  }
  note(QStringLiteral("Preferences file %1 could not be saved%2: the settings of this run are lost.")
           .arg(QDir::toNativeSeparators(m_filePath), writeProblem(m_filePath)));
  return false;
}
