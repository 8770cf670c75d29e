#pragma once

#include <QString>
#include <QStringList>

// The program's settings that outlive a run: text values by key, held in memory and
// written as a whole to one file of alternating key and value lines in the user's
// preferences folder. Numbers are stored as decimal text, Booleans as "true"/"false";
// keys match without regard to letter case and keep the spelling they came with.
//
// The file comes from outside: it may be huge, hold any bytes, or be a folder. Only its
// first kMaxFileBytes, and of those the first kMaxEntries pairs, are read, so start-up
// stays quick and small whatever lies there. Whatever keeps the settings from being read
// in full or saved is kept as a note for the activity log (takeNotes).
class PreferencesFile {
 public:
  static constexpr qint64 kMaxFileBytes = 1024 * 1024;
  static constexpr int kMaxEntries = 4096;

  // Opening the file takes two steps, load and then createIfMissing, so that a first
  // start whose licence is declined leaves no file behind.
  //
  // Loads the pairs of the file of that name in the preferences folder; a missing file
  // holds none and is not made, so a run that ends before it saves leaves nothing behind.
  // Call once, before anything else.
  void load(const QString& fileName);
  // Makes the file empty when it is not there yet (a note says so when it cannot be made).
  void createIfMissing();

  QString GetPrefString(const QString& key, const QString& defaultValue) const;
  qint64 GetPrefNumber(const QString& key, qint64 defaultValue) const;
  bool GetPrefBoolean(const QString& key, bool defaultValue) const;

  void SetPrefString(const QString& key, const QString& value);
  void SetPrefNumber(const QString& key, qint64 value);
  void SetPrefBoolean(const QString& key, bool value);

  // Replaces the file by the entries in memory, in their order. The new file takes the
  // old one's place only once it is written whole, so a failed write keeps the old file.
  // False when the file could not be written, or was there at start but could not be
  // read (it is then left as it is); a note then says why.
  bool WritePrefsFile();

  // Lines for the activity log about what kept the file from being read in full or
  // saved, oldest first; taking them empties the list.
  QStringList takeNotes();

  // The entries in memory, in their order (keys and values are parallel lists).
  const QStringList& keys() const { return m_names; }
  const QStringList& values() const { return m_values; }

  // The folder the file lies in: the user's preferences folder unless a test has
  // given another. An empty text puts the preferences folder back.
  void setFolder(const QString& folder) { m_folderOverride = folder; }
  QString folder() const;
  // The file's full path; empty before load.
  QString filePath() const { return m_filePath; }

 private:
  int indexOf(const QString& key) const;
  void readFile();
  void note(const QString& text);

  QString m_folderOverride;
  QString m_filePath;
  QStringList m_names;
  QStringList m_values;
  QStringList m_notes;
  // The file is there but was not read (a folder, a device, no permission): saving
  // would replace what it holds, so it is left alone.
  bool m_unread = false;
};

extern PreferencesFile EasyPrefs;
