#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace platform::help {

// A help page as the search reads it.
struct SearchablePage {
  QString title;
  QString source;
  // The page's text without its markup.
  QString text;
  QString keywords;
  QString description;
};

struct SearchHit {
  QString title;
  QString source;
  // How often the words occur, those in the title and keywords weighed more; more is a
  // better hit.
  int occurrences = 0;
};

// The words of a query: runs of letters and digits, lower-cased, each once, at most 16.
QStringList searchWords(const QString& query);

// Where a word is found: at the start of a word of the text, in any letter case
// ("port" finds "Port" and "ports", not "report"). The search and the highlighting of
// found words both use it.
QRegularExpression wordPattern(const QString& word);

// The pages that hold every word (in their text, title, keywords or description), best
// first: an occurrence in the title or keywords counts ten times one elsewhere, so a page
// about the words comes before one that mentions them often; pages that score the same
// keep their order. No words find nothing.
QList<SearchHit> searchPages(const QList<SearchablePage>& pages, const QStringList& words);

}  // namespace platform::help
