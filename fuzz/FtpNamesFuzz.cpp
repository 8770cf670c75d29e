// The download's filter of the server's name list. The input is the listing as the
// server sends it; the download reads it as UTF-8, takes CR LF as a line end and splits
// it into lines. Must hold: every line the filter accepts is, once trimmed, a plain file
// name of the form "rz7_<revision>.hex" (prefix and extension in any letter case): not
// empty, without "/", "\", "..", control characters or blanks at either end; put in the
// firmware folder it names a file directly inside it, and on the wire it is one path
// segment that decodes to the same name. The name the download picks is such a line,
// its revision has a value above 0 and no accepted line has a higher one (the first
// among equals). The fixed release-notes name is a plain file name too.
#include "FuzzSupport.h"

#include "firmware/FTPSessionClass.h"
#include "firmware/FirmwareFolder.h"
#include "firmware/ServerFileNames.h"
#include "platform/NumberText.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace {

const QString kExtension = QStringLiteral(".hex");
const QString kFolder = QStringLiteral("/home/user/RZ7 Firmware/");

bool hasControlCharacter(const QString& name) {
  for (const QChar c : name) {
    const char16_t code = c.unicode();
    if (code < 0x20 || (code >= 0x7f && code < 0xa0)) {
      return true;
    }
  }
  return false;
}

// What must hold of a name the download may fetch and store under its own name.
void checkPlainFileName(const QString& name) {
  FUZZ_CHECK(!name.isEmpty());
  FUZZ_CHECK(name != QStringLiteral(".") && !name.contains(QStringLiteral("..")));
  FUZZ_CHECK(!name.contains(u'/') && !name.contains(u'\\'));
  FUZZ_CHECK(!hasControlCharacter(name));
  FUZZ_CHECK(!name.contains(QChar::ReplacementCharacter));

  // In the folder: a file directly inside it, under this very name.
  const QString local = QDir(kFolder).filePath(name);
  FUZZ_CHECK_EQUAL(QDir::cleanPath(local), kFolder + name);
  FUZZ_CHECK_EQUAL(QFileInfo(local).fileName(), name);
  FUZZ_CHECK_EQUAL(QFileInfo(local).absolutePath() + u'/', kFolder);

  // On the wire: one segment of the path, read back by the server as the same name.
  const QByteArray segment = QUrl::toPercentEncoding(name);
  // Only unreserved characters and escapes: no "/", "?", "#", ";" or blank of its own.
  for (const char c : segment) {
    FUZZ_CHECK(QByteArrayView("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%")
                   .contains(c));
  }
  FUZZ_CHECK_EQUAL(QString::fromUtf8(QByteArray::fromPercentEncoding(segment)), name);
}

void checkFirmwareName(const QString& entry) {
  const QString name = entry.trimmed();
  checkPlainFileName(name);
  FUZZ_CHECK(name.size() >= firmware::kFirmwarePrefix.size() + kExtension.size());
  FUZZ_CHECK(name.startsWith(firmware::kFirmwarePrefix, Qt::CaseInsensitive));
  FUZZ_CHECK(name.endsWith(kExtension, Qt::CaseInsensitive));
}

QString revisionOf(const QString& entry) {
  const QString name = entry.trimmed();
  return name.mid(firmware::kFirmwarePrefix.size(),
                  name.size() - firmware::kFirmwarePrefix.size() - kExtension.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool releaseNotesPlain = [] {
    checkPlainFileName(firmware::kReleaseNotesFile);
    return ftpkit::isPlainFileName(firmware::kReleaseNotesFile);
  }();
  FUZZ_CHECK(releaseNotesPlain);

  QString listing = QString::fromUtf8(fuzzsupport::bytesOf(data, size));
  listing.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const QStringList names = listing.split(u'\n');

  double highest = 0.0;
  qsizetype firstHighest = -1;
  for (qsizetype i = 0; i < names.size(); ++i) {
    const QString& entry = names.at(i);
    if (ftpkit::isPlainFileName(entry)) {
      checkPlainFileName(entry);
    }
    if (!firmware::isFetchableFirmwareName(entry)) {
      continue;
    }
    checkFirmwareName(entry);
    const double value = platform::textToNumber(revisionOf(entry));
    if (value > highest) {
      highest = value;
      firstHighest = i;
    }
  }

  QString revision = QStringLiteral("untouched");
  const qsizetype chosen = firmware::newestServerFirmware(names, &revision);
  FUZZ_CHECK_EQUAL(qint64{chosen}, qint64{firstHighest});
  if (chosen < 0) {
    FUZZ_CHECK_EQUAL(revision, QStringLiteral("untouched"));
    return 0;
  }
  const QString& picked = names.at(chosen);
  FUZZ_CHECK(firmware::isFetchableFirmwareName(picked));
  checkFirmwareName(picked);
  FUZZ_CHECK_EQUAL(revision, revisionOf(picked));
  FUZZ_CHECK(platform::textToNumber(revision) > 0);
  // The session fetches only plain names: the picked one passes its own check.
  FUZZ_CHECK(ftpkit::isPlainFileName(picked.trimmed()));
  return 0;
}
