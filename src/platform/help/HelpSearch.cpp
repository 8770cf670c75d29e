/*
 * Splits a query into at most 16 distinct lower-case words, builds a word-start pattern for each,
 * and scores every page by counting matches in its heading (title and keywords) and its body
 * (description and text). A page missing any word is dropped; the rest are sorted by score,
 * highest first.
 */
#include "platform/help/HelpSearch.h"

#include <algorithm>

namespace platform::help {

namespace {

constexpr int kMaxWords = 16;
// A word in a page's title or keywords says what the page is about; one in its running
// text may only mention it. A page about the word comes first.
constexpr int kHeadingWeight = 10;

int countMatches(const QRegularExpression& pattern, const QString& text) {
  int count = 0;
  auto it = pattern.globalMatch(text);
  while (it.hasNext()) {
    it.next();
    ++count;
  }
  return count;
}

}  // namespace

QStringList searchWords(const QString& query) {
  static const QRegularExpression kWord(QStringLiteral("[\\p{L}\\p{N}]+"));
  QStringList words;
  auto it = kWord.globalMatch(query);
  // Repeats do not count towards the 16: "a a b" gives two words, and reading stops once sixteen
  // distinct words are held.
  while (it.hasNext() && words.size() < kMaxWords) {
    const QString word = it.next().captured().toLower();
    if (!words.contains(word)) {
      words << word;
    }
  }
  return words;
}

QRegularExpression wordPattern(const QString& word) {
  return QRegularExpression(QStringLiteral("(?<![\\p{L}\\p{N}])") +
                                QRegularExpression::escape(word),
                            QRegularExpression::CaseInsensitiveOption |
                                QRegularExpression::UseUnicodePropertiesOption);
}

QList<SearchHit> searchPages(const QList<SearchablePage>& pages, const QStringList& words) {
  QList<SearchHit> hits;
  if (words.isEmpty()) {
    return hits;
  }
  QList<QRegularExpression> patterns;
  for (const QString& word : words) {
    patterns << wordPattern(word);
  }
  for (const SearchablePage& page : pages) {
    // The line end keeps the title's last letter from gluing onto the first keyword, which would
    // hide that word's start from the pattern.
    const QString heading = page.title + u'\n' + page.keywords;
    const QString body = page.description + u'\n' + page.text;
    int total = 0;
    bool everyWord = true;
    for (const QRegularExpression& pattern : patterns) {
      const int inHeading = countMatches(pattern, heading);
      const int inBody = countMatches(pattern, body);
      if (inHeading + inBody == 0) {
        everyWord = false;
        break;
      }
      // Example: a word found once in the title and three times in the text adds 1 × 10 + 3 = 13.
      total += inHeading * kHeadingWeight + inBody;
    }
    if (everyWord) {
      hits.append({page.title, page.source, total});
    }
  }
  std::stable_sort(hits.begin(), hits.end(), [](const SearchHit& a, const SearchHit& b) {
    return a.occurrences > b.occurrences;
  });
  return hits;
}

}  // namespace platform::help
