/*
 * Reads the help's contents and index files from the help folder into lists of entries, each with
 * a problem line that is empty on success. readFile fetches the bytes or a reason. parseContents
 * and parseIndex run a stream reader over the bytes, check the root element's name, and throw away
 * a partly read list when the reader reports an error. pagesOf then merges both lists into one
 * list of distinct page sources.
 */
#include "platform/help/HelpBook.h"

#include "platform/FileFailureReason.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QXmlStreamReader>

namespace platform::help {

namespace {

// The help's files are small; a larger one is taken as damaged.
constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
// Chapters deeper than this are skipped whole by readEntries, which also bounds its recursion on
// deeply nested input.
constexpr int kMaxChapterDepth = 16;

// The file's bytes, or the problem that kept them back.
QByteArray readFile(const QString& helpFolder, const QString& fileName, QString& problem) {
  QFile file(QDir(helpFolder).filePath(fileName));
  if (!file.exists()) {
    problem = QStringLiteral("\"%1\" is missing from the help folder.").arg(fileName);
    return {};
  }
  if (!file.open(QIODevice::ReadOnly)) {
    const QString why = fileFailureReason(file.fileName(), FileTask::ReadFile);
    problem = why.isEmpty() ? QStringLiteral("\"%1\" could not be opened.").arg(fileName)
                            : QStringLiteral("\"%1\" could not be opened (%2).").arg(fileName, why);
    return {};
  }
  // The size is checked after opening, so an unreadable file reports the open failure rather than
  // its size; a file over 4 MiB yields no bytes.
  if (file.size() > kMaxFileBytes) {
    problem = QStringLiteral("\"%1\" is too large to be a help file.").arg(fileName);
    return {};
  }
  return file.readAll();
}

// Values are trimmed, so a name or source of only blanks becomes empty, which pagesOf and the
// viewer treat as no page.
QString attribute(const QXmlStreamReader& xml, const char* name) {
  return xml.attributes().value(QLatin1String(name)).toString().trimmed();
}

// The reader's own message is not shown: it is the XML library's, in its words.
QString malformed(const QXmlStreamReader& xml, const QString& fileName) {
  const QString why = xml.error() == QXmlStreamReader::PrematureEndOfDocumentError
                          ? QStringLiteral("it ends before its elements are closed")
                          : QStringLiteral("it is not well-formed XML");
  return QStringLiteral("\"%1\" could not be read: %2 (line %3).")
      .arg(fileName, why)
      .arg(xml.lineNumber());
}

// Why a file holds no first element. The reader takes a file of blanks, or of nothing,
// for one cut short: such a file is empty.
QString noFirstElement(const QXmlStreamReader& xml, const QByteArray& bytes,
                       const QString& fileName) {
  if (xml.hasError() && !bytes.trimmed().isEmpty()) {
    return malformed(xml, fileName);
  }
  return QStringLiteral("\"%1\" is empty.").arg(fileName);
}

// Reads the children of the element the reader stands on, up to its end.
void readEntries(QXmlStreamReader& xml, QList<ContentsEntry>& into, int depth) {
  // readNextStartElement returns false at the current parent's end element or on an error, so this
  // loop ends after the parent's closing tag and the caller's loop goes on from there.
  while (xml.readNextStartElement()) {
    const auto name = xml.name();
    if (name == QLatin1String("page")) {
      ContentsEntry page;
      page.name = attribute(xml, "name");
      page.source = attribute(xml, "source");
      page.keywords = attribute(xml, "key");
      page.description = attribute(xml, "desc");
      into.append(page);
      xml.skipCurrentElement();
    } else if (name == QLatin1String("chapter") && depth < kMaxChapterDepth) {
      ContentsEntry chapter;
      chapter.chapter = true;
      chapter.name = attribute(xml, "name");
      // The recursive call consumes the chapter's elements up to its end tag, so no skip follows;
      // a chapter met at depth 16 falls to the else branch and is skipped with all it holds.
      readEntries(xml, chapter.children, depth + 1);
      into.append(chapter);
    } else {
      xml.skipCurrentElement();
    }
  }
}

}  // namespace

HelpContents parseContents(const QByteArray& bytes, const QString& fileName) {
  HelpContents contents;
  QXmlStreamReader xml(bytes);
  if (!xml.readNextStartElement()) {
    contents.problem = noFirstElement(xml, bytes, fileName);
    return contents;
  }
  if (xml.name() != QLatin1String("helpbook")) {
    contents.problem = QStringLiteral("\"%1\" is not a help contents file.").arg(fileName);
    return contents;
  }
  readEntries(xml, contents.entries, 0);
  // An error after some entries were read, such as a file cut short, empties the list so a
  // half-read contents is never shown; the problem names the line where the reader stopped.
  if (xml.hasError()) {
    contents.entries.clear();
    contents.problem = malformed(xml, fileName);
  }
  return contents;
}

HelpIndex parseIndex(const QByteArray& bytes, const QString& fileName) {
  HelpIndex index;
  QXmlStreamReader xml(bytes);
  if (!xml.readNextStartElement()) {
    index.problem = noFirstElement(xml, bytes, fileName);
    return index;
  }
  if (xml.name() != QLatin1String("helpindex")) {
    index.problem = QStringLiteral("\"%1\" is not a help index file.").arg(fileName);
    return index;
  }
  while (xml.readNextStartElement()) {
    if (xml.name() == QLatin1String("topic")) {
      index.topics.append({attribute(xml, "name"), attribute(xml, "source")});
    }
    xml.skipCurrentElement();
  }
  if (xml.hasError()) {
    index.topics.clear();
    index.problem = malformed(xml, fileName);
  }
  return index;
}

HelpContents readContents(const QString& helpFolder) {
  HelpContents contents;
  const QByteArray bytes = readFile(helpFolder, kContentsFile, contents.problem);
  // The parse runs only when readFile set no problem; otherwise the empty contents with readFile's
  // reason is returned.
  return contents.problem.isEmpty() ? parseContents(bytes, kContentsFile) : contents;
}

HelpIndex readIndex(const QString& helpFolder) {
  HelpIndex index;
  const QByteArray bytes = readFile(helpFolder, kIndexFile, index.problem);
  return index.problem.isEmpty() ? parseIndex(bytes, kIndexFile) : index;
}

namespace {

void collectPages(const QList<ContentsEntry>& entries, QSet<QString>& seen,
                  QList<PageRef>& pages) {
  for (const ContentsEntry& entry : entries) {
    if (entry.chapter) {
      collectPages(entry.children, seen, pages);
    } else if (!entry.source.isEmpty() && !seen.contains(entry.source)) {
      seen.insert(entry.source);
      pages.append({entry.name, entry.source, entry.keywords, entry.description});
    }
  }
}

}  // namespace

QList<PageRef> pagesOf(const HelpContents& contents, const HelpIndex& index) {
  QList<PageRef> pages;
  QSet<QString> seen;
  collectPages(contents.entries, seen, pages);
  // Index topics add only sources the contents lacked, titled by the first topic naming them, with
  // no keywords or description.
  for (const IndexTopic& topic : index.topics) {
    if (!topic.source.isEmpty() && !seen.contains(topic.source)) {
      seen.insert(topic.source);
      pages.append({topic.name, topic.source, QString(), QString()});
    }
  }
  return pages;
}

}  // namespace platform::help
