#pragma once

#include <QString>
#include <QStringList>

// The program's settings that outlive a run: text values by key, held in memory and
// written as a whole to one file of alternating key and value lines in the user's
// preferences folder. Numbers are stored as decimal text, Booleans as "true"/"false";
// keys match without regard to letter case and keep the spelling they came with.
class PreferencesFile {
 public:
  // Finds the file of that name in the preferences folder and loads its pairs, or
  // creates it empty when it does not exist. Call once, before anything else.
  void InitPrefFile(const QString& fileName);

  QString GetPrefString(const QString& key, const QString& defaultValue) const;
  qint64 GetPrefNumber(const QString& key, qint64 defaultValue) const;
  bool GetPrefBoolean(const QString& key, bool defaultValue) const;

  void SetPrefString(const QString& key, const QString& value);
  void SetPrefNumber(const QString& key, qint64 value);
  void SetPrefBoolean(const QString& key, bool value);

  // Replaces the file by the entries in memory, in their order. The new file takes the
  // old one's place only once it is written whole, so a failed write keeps the old file.
  void WritePrefsFile();

  // The folder the file lies in: the user's preferences folder unless a test has
  // given another. An empty text puts the preferences folder back.
  void setFolder(const QString& folder) { m_folderOverride = folder; }
  QString folder() const;
  // The file's full path; empty before InitPrefFile.
  QString filePath() const { return m_filePath; }

 private:
  int indexOf(const QString& key) const;

  QString m_folderOverride;
  QString m_filePath;
  QStringList m_names;
  QStringList m_values;
};

extern PreferencesFile EasyPrefs;
