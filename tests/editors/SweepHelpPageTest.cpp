// The help quotes the lines the sweep-memory editor shows beside a sweep it does not write,
// word for word, on the editor's page and among the messages on the errors page.
#include "editors/SweepMemoryValues.h"

#include <QFile>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// The page as a reader sees it: entities decoded, every run of blanks and line ends one
// blank.
QString helpPageText(const char* page) {
  QFile file(QStringLiteral(RZ7_SHIPPED_HELP_FOLDER "/") + QLatin1String(page));
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  QTextDocument document;
  document.setHtml(QString::fromUtf8(file.readAll()));
  return document.toPlainText().simplified();
}

TEST(SweepHelpPage, QuotesEveryLineOfASweepThatIsNotWritten) {
  using sweep_memories::Unwritten;
  for (const char* page : {"sweepmemories.htm", "errors.htm"}) {
    const QString text = helpPageText(page);
    ASSERT_FALSE(text.isEmpty()) << page;
    for (const Unwritten why : {Unwritten::kNotRead, Unwritten::kInvalidValue}) {
      const QString line = sweep_memories::unwrittenText(why);
      EXPECT_TRUE(text.contains(line)) << page << ": " << line.toStdString();
    }
  }
}

}  // namespace
