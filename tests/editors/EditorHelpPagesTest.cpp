// The help quotes the lines the device editors show beside a value they do not write,
// word for word, on each editor's page and among the messages on the errors page.
#include "editors/FrequencyMemoryValues.h"
#include "editors/OtherSettingsValues.h"
#include "editors/SweepMemoryValues.h"
#include "editors/Unwritten.h"

#include <QFile>
#include <QString>
#include <QStringList>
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

struct PageLines {
  const char* page;
  QStringList lines;
};

TEST(EditorHelpPages, QuoteEveryLineOfAValueThatIsNotWritten) {
  const QStringList sweepLines = {sweep_memories::unwrittenText(Unwritten::kNotRead),
                                  sweep_memories::unwrittenText(Unwritten::kInvalidValue)};
  const QStringList otherLines = {other_settings::unwrittenText(Unwritten::kNotRead),
                                  other_settings::unwrittenText(Unwritten::kInvalidValue)};
  const PageLines pages[] = {
      {"sweepmemories.htm", sweepLines},
      {"othersettings.htm", otherLines},
      // The page's examples, named as the window names them.
      {"freqmemories.htm",
       {frequency_memories::unwrittenText({"20"}),
        frequency_memories::unwrittenText({"80", "20"})}},
      {"errors.htm",
       sweepLines + otherLines +
           QStringList{frequency_memories::unwrittenText({"<band>"}),
                       frequency_memories::unwrittenText({"<band>", "<band>"})}},
  };
  for (const PageLines& p : pages) {
    const QString text = helpPageText(p.page);
    ASSERT_FALSE(text.isEmpty()) << p.page;
    for (const QString& line : p.lines) {
      EXPECT_TRUE(text.contains(line)) << p.page << ": " << line.toStdString();
    }
  }
}

}  // namespace
