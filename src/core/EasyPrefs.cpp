#include "core/EasyPrefs.h"

#include "core/Globals.h"
#include "platform/NumberText.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

#include <cmath>
#include <limits>

PreferencesFile EasyPrefs;

namespace {

const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");

// A line of the file can hold no line end: one inside a key or a value would shift
// every key after it onto a value line. Such a line end is written as a blank.
QString asOneLine(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  for (const QChar lineEnd : {QChar(u'\r'), QChar(u'\n'), QChar(QChar::LineSeparator),
                              QChar(QChar::ParagraphSeparator)}) {
    text.replace(lineEnd, u' ');
  }
  return text;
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

}  // namespace

QString PreferencesFile::folder() const {
  if (!m_folderOverride.isEmpty()) {
    return m_folderOverride;
  }
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

void PreferencesFile::InitPrefFile(const QString& fileName) {
  m_names.clear();
  m_values.clear();
  const QString folderPath = folder();
  QDir().mkpath(folderPath);
  m_filePath = QDir(folderPath).filePath(fileName);

  QFile file(m_filePath);
  if (!file.exists()) {
    // Created at once, so the file is there from the first run on.
    if (file.open(QIODevice::WriteOnly)) {
      file.close();
    }
    return;
  }
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    return;
  }
  QTextStream in(&file);
  while (!in.atEnd()) {
    m_names.append(in.readLine());
    // A key on the file's last line still gets its (empty) value.
    m_values.append(in.atEnd() ? QString() : in.readLine());
  }
}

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

void PreferencesFile::WritePrefsFile() {
  if (m_filePath.isEmpty()) {
    return;
  }
  QSaveFile file(m_filePath);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
    return;
  }
  QTextStream out(&file);
  for (int i = 0; i < m_names.size(); ++i) {
    out << asOneLine(m_names.at(i)) << '\n' << asOneLine(m_values.at(i)) << '\n';
  }
  out.flush();
  if (out.status() != QTextStream::Ok) {
    file.cancelWriting();
  }
  file.commit();
}
