// The preferences reader on any file content. Must hold: what the reader loads stays
// within its bounds; every value reads as a number and a Boolean without fault; and
// what the writer writes reads back as the same entries in the same order (a line end
// inside a key or value becomes a blank, as the file has no way to hold it), and
// writing that again gives the same bytes.
#include "FuzzSupport.h"

#include "core/EasyPrefs.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringList>
#include <QTemporaryDir>

namespace {

const QString kFileName = QStringLiteral("RZ7UtilPrefs");

// In memory where there is such a folder: saving syncs the file to disk each time.
QString folderPath() {
  static const QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                        ? QStringLiteral("/dev/shm/rz7fuzz-XXXXXX")
                                        : QDir::tempPath() + QStringLiteral("/rz7fuzz-XXXXXX"));
  FUZZ_CHECK(folder.isValid());
  return folder.path();
}

QString filePath() { return QDir(folderPath()).filePath(kFileName); }

void putFile(const QByteArray& content) {
  QFile file(filePath());
  FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  FUZZ_CHECK(file.write(content) == content.size());
}

QByteArray fileContent() {
  QFile file(filePath());
  FUZZ_CHECK(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

PreferencesFile loaded() {
  PreferencesFile prefs;
  prefs.setFolder(folderPath());
  prefs.load(kFileName);
  FUZZ_CHECK(prefs.keys().size() == prefs.values().size());
  FUZZ_CHECK(prefs.keys().size() <= PreferencesFile::kMaxEntries);
  return prefs;
}

// A text as the file keeps it: one line, in UTF-8.
QString asStored(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  for (const QChar lineEnd : {QChar(u'\r'), QChar(u'\n'), QChar(QChar::LineSeparator),
                              QChar(QChar::ParagraphSeparator)}) {
    text.replace(lineEnd, u' ');
  }
  // A byte order mark is a character like any other here (fromUtf8 would drop it).
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  return decoder.decode(text.toUtf8());
}

QStringList asStored(const QStringList& texts) {
  QStringList stored;
  for (const QString& text : texts) {
    stored << asStored(text);
  }
  return stored;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray input = fuzzsupport::bytesOf(data, size);
  putFile(input);
  PreferencesFile prefs = loaded();
  for (const QString& key : prefs.keys()) {
    (void)prefs.GetPrefNumber(key, -1);
    (void)prefs.GetPrefBoolean(key, true);
  }

  // Sets as a run makes them, with texts the file brought: some change entries in
  // place, some add entries, and some carry line ends.
  const QStringList readKeys = prefs.keys();
  const QStringList readValues = prefs.values();
  for (int i = 0; i < qMin<qsizetype>(readKeys.size(), 8); ++i) {
    prefs.SetPrefString(readValues.at(i), readKeys.at(i));
    prefs.SetPrefString(readKeys.at(i).toUpper(), readValues.at(i) + u'\n' + readKeys.at(i));
    prefs.SetPrefNumber(readKeys.at(i) + QStringLiteral("\r\nNumber"), prefs.GetPrefNumber(readKeys.at(i), 0));
  }
  FUZZ_CHECK(prefs.WritePrefsFile());
  const QByteArray written = fileContent();

  const PreferencesFile reread = loaded();
  FUZZ_CHECK_EQUAL(reread.keys(), asStored(prefs.keys()));
  FUZZ_CHECK_EQUAL(reread.values(), asStored(prefs.values()));

  PreferencesFile again = loaded();
  FUZZ_CHECK(again.WritePrefsFile());
  FUZZ_CHECK_EQUAL(fileContent(), written);
  return 0;
}
