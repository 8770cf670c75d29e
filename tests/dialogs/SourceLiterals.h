#pragma once

#include <QList>
#include <QString>

// The texts written in the program's C++ sources, read the way the compiler reads them,
// so that a test can find every message the program can show without a list kept by
// hand.
namespace sourcetexts {

struct SourceLiteral {
  QString file;  // as given to literalsInFolder: relative to the folder searched
  int line = 0;  // 1-based line of the literal's first quote
  QString text;  // escapes decoded; adjacent literals joined as the compiler joins them
};

// The string literals of one source text. Comments, character literals, digit separators
// and #include lines are no literals; raw literals are.
QList<SourceLiteral> literalsIn(const QString& source, const QString& file = {});

// The string literals of every .cpp and .h file under `folder`, in path order.
QList<SourceLiteral> literalsInFolder(const QString& folder);

}  // namespace sourcetexts
