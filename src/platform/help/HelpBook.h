#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform::help {

// One line of the help's contents: a chapter, holding further lines, or a page.
struct ContentsEntry {
  bool chapter = false;
  QString name;
  // Pages only: the page file, relative to the help folder; the words the search also
  // finds the page by; a description.
  QString source;
  QString keywords;
  QString description;
  QList<ContentsEntry> children;
};

// The contents file "uhtoc.xml": a "helpbook" of "chapter" and "page" elements.
struct HelpContents {
  QList<ContentsEntry> entries;
  // Empty when the file was read; otherwise one line telling why the list is empty.
  QString problem;
};

// One entry of the index file "uhindex.xml": a "helpindex" of "topic" elements.
struct IndexTopic {
  QString name;
  QString source;
};

struct HelpIndex {
  QList<IndexTopic> topics;
  QString problem;
};

// A page the help can show, as the contents or the index name it.
struct PageRef {
  QString title;
  QString source;
  QString keywords;
  QString description;
};

inline const QString kContentsFile = QStringLiteral("uhtoc.xml");
inline const QString kIndexFile = QStringLiteral("uhindex.xml");

// Read the files of that name in the help folder. A missing, unreadable or malformed
// file gives an empty list and the line that says so; elements the format does not
// name are passed over. Chapters nest at most 16 deep; deeper ones are left out.
HelpContents readContents(const QString& helpFolder);
HelpIndex readIndex(const QString& helpFolder);
// The same from the file's bytes; `fileName` is for the problem line.
HelpContents parseContents(const QByteArray& xml, const QString& fileName);
HelpIndex parseIndex(const QByteArray& xml, const QString& fileName);

// Every page the contents and the index name, once each, in the order first named: the
// contents' pages with their titles, then the index's further pages under the name of
// their first topic.
QList<PageRef> pagesOf(const HelpContents& contents, const HelpIndex& index);

}  // namespace platform::help
