// The help's contents and index files: what they give, what a damaged file gives, and
// that the shipped help folder names only pages it holds.
#include "platform/help/HelpBook.h"
#include "platform/help/HelpSearch.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using namespace platform::help;

// Path of the help folder that ships with the program, supplied by the build through the
// RZ7_SHIPPED_HELP_FOLDER macro.
const QString kShipped = QStringLiteral(RZ7_SHIPPED_HELP_FOLDER);

TEST(HelpContents, ReadsChaptersAndPagesWithTheirAttributes) {
  // The second argument is the file name used in any problem line. Names are trimmed (" Port "
  // becomes "Port"), the key and desc attributes fill keywords and description, and an element
  // that is neither page nor chapter (the picture) is skipped, which leaves Tabs with two
  // children.
  const HelpContents contents = parseContents(R"(<?xml version="1.0"?>
<helpbook>
  <page name="Home" source="home.htm" key="start" desc="The start"/>
  <chapter name="Tabs">
    <page name=" Port " source="port.htm"/>
    <chapter name="Editors"><page name="Memories" source="sub/mem.htm"/></chapter>
    <picture name="not a page"/>
  </chapter>
</helpbook>)",
                                              "uhtoc.xml");
  EXPECT_TRUE(contents.problem.isEmpty());
  ASSERT_EQ(contents.entries.size(), 2);
  const ContentsEntry& home = contents.entries.at(0);
  EXPECT_FALSE(home.chapter);
  EXPECT_EQ(home.name, "Home");
  EXPECT_EQ(home.source, "home.htm");
  EXPECT_EQ(home.keywords, "start");
  EXPECT_EQ(home.description, "The start");
  const ContentsEntry& tabs = contents.entries.at(1);
  EXPECT_TRUE(tabs.chapter);
  ASSERT_EQ(tabs.children.size(), 2);
  EXPECT_EQ(tabs.children.at(0).name, "Port");
  EXPECT_EQ(tabs.children.at(1).children.at(0).source, "sub/mem.htm");
}

// problemHolds is a fragment the problem line must contain, alongside the quoted file name checked
// for every case.
struct BadFile {
  const char* what;
  QByteArray xml;
  const char* problemHolds;
};

void PrintTo(const BadFile& c, std::ostream* out) { *out << c.what; }

class DamagedHelpFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(DamagedHelpFiles, GiveEmptyListsAndALineThatSaysWhy) {
  const BadFile& c = GetParam();
  const HelpContents contents = parseContents(c.xml, "uhtoc.xml");
  EXPECT_TRUE(contents.entries.isEmpty()) << c.what;
  EXPECT_TRUE(contents.problem.contains("\"uhtoc.xml\"")) << contents.problem.toStdString();
  EXPECT_TRUE(contents.problem.contains(QLatin1String(c.problemHolds)))
      << contents.problem.toStdString();

  // The same bytes given to the index parser must also give no topics and a line naming the index
  // file.
  const HelpIndex index = parseIndex(c.xml, "uhindex.xml");
  EXPECT_TRUE(index.topics.isEmpty()) << c.what;
  EXPECT_TRUE(index.problem.contains("\"uhindex.xml\"")) << index.problem.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedHelpFiles,
    ::testing::Values(
        BadFile{"empty", "", "\" is empty."},
        BadFile{"blanks only", " \n\t\n", "\" is empty."},
        BadFile{"truncated",
                "<helpbook>\n<page name=\"a\" source=\"a.htm\"/>\n<chapter name=\"x\">",
                "\" could not be read: it ends before its elements are closed (line 3)."},
        BadFile{"not XML", "this is not xml",
                "\" could not be read: it is not well-formed XML (line 1)."},
        BadFile{"mismatched tags",
                "<helpbook>\n<page name=\"a\" source=\"a.htm\"></chapter></helpbook>",
                "\" could not be read: it is not well-formed XML (line 2)."},
        BadFile{"another document", "<html><body/></html>", "is not a help"}));

// A list that cannot be opened says why in the program's words: here a folder stands
// where the file belongs.
TEST(HelpContents, AListThatCannotBeOpenedSaysWhy) {
  QTemporaryDir folder;
  // kContentsFile and kIndexFile are the names the readers look for; folders of those names stand
  // where the files would be.
  ASSERT_TRUE(QDir(folder.path()).mkdir(kContentsFile));
  ASSERT_TRUE(QDir(folder.path()).mkdir(kIndexFile));
  EXPECT_EQ(readContents(folder.path()).problem,
            "\"uhtoc.xml\" could not be opened (it is a folder).");
  EXPECT_EQ(readIndex(folder.path()).problem,
            "\"uhindex.xml\" could not be opened (it is a folder).");
}

TEST(HelpContents, AMissingFileIsNamedInTheLine) {
  QTemporaryDir empty;
  const HelpContents contents = readContents(empty.path());
  EXPECT_TRUE(contents.entries.isEmpty());
  EXPECT_EQ(contents.problem, "\"uhtoc.xml\" is missing from the help folder.");
  const HelpIndex index = readIndex(empty.path());
  EXPECT_EQ(index.problem, "\"uhindex.xml\" is missing from the help folder.");
}

TEST(HelpContents, ChaptersNestedTooDeepAreLeftOut) {
  // Forty nested chapters surround one page. That page is dropped without a problem line, while
  // the top-level page after the nesting is still read, so pagesOf finds only top.htm.
  QByteArray xml = "<helpbook>";
  for (int i = 0; i < 40; ++i) {
    xml += "<chapter name=\"c\">";
  }
  xml += "<page name=\"deep\" source=\"deep.htm\"/>";
  for (int i = 0; i < 40; ++i) {
    xml += "</chapter>";
  }
  xml += "<page name=\"top\" source=\"top.htm\"/></helpbook>";
  const HelpContents contents = parseContents(xml, "uhtoc.xml");
  EXPECT_TRUE(contents.problem.isEmpty());
  // An empty index contributes no pages, so the result comes from the contents alone.
  const QList<PageRef> pages = pagesOf(contents, {});
  ASSERT_EQ(pages.size(), 1);
  EXPECT_EQ(pages.at(0).source, "top.htm");
}

TEST(HelpPages, EachPageOnceContentsFirstThenTheIndex) {
  // a.htm is listed twice and b.htm also appears in the index. Only the first mention of a source
  // is kept, under its contents title, and the index topic with an empty source is dropped, which
  // leaves three pages in order.
  const HelpContents contents = parseContents(
      "<helpbook><page name=\"A\" source=\"a.htm\"/><chapter name=\"C\">"
      "<page name=\"B\" source=\"b.htm\"/><page name=\"A again\" source=\"a.htm\"/>"
      "</chapter></helpbook>",
      "uhtoc.xml");
  const HelpIndex index = parseIndex(
      "<helpindex><topic name=\"b topic\" source=\"b.htm\"/><topic name=\"c topic\" "
      "source=\"c.htm\"/><topic name=\"no page\" source=\"\"/></helpindex>",
      "uhindex.xml");
  const QList<PageRef> pages = pagesOf(contents, index);
  QStringList seen;
  for (const PageRef& page : pages) {
    seen << page.title + u'=' + page.source;
  }
  EXPECT_EQ(seen, QStringList({"A=a.htm", "B=b.htm", "c topic=c.htm"}));
}

TEST(HelpSearch, FindsPagesHoldingEveryWordBestFirst) {
  // Each page gives a title, a source, its text and its keywords; Operate mentions "serial" only
  // as a keyword.
  const QList<SearchablePage> pages = {
      {"Port", "port.htm", "Choose the serial port. The port opens.", "", ""},
      {"Firmware", "fw.htm", "Load firmware through the serial port report.", "", ""},
      {"Operate", "op.htm", "Frequency and output.", "serial", ""},
  };
  const auto titles = [&pages](const QString& query) {
    QStringList found;
    for (const SearchHit& hit : searchPages(pages, searchWords(query))) {
      found << hit.title;
    }
    return found;
  };
  // Matching ignores case and needs whole words, so "report" does not count for "port". Port
  // mentions the word twice and Firmware once, and Port comes first.
  EXPECT_EQ(titles("PORT"), QStringList({"Port", "Firmware"}));   // "report" is no hit
  EXPECT_EQ(titles("serial port"), QStringList({"Port", "Firmware"}));
  // A keyword says what a page is about: it outweighs a mention in the text.
  EXPECT_EQ(titles("serial"), QStringList({"Operate", "Port", "Firmware"}));
  // Every word must be found: Operate holds "serial" as a keyword and "frequency" in its text, and
  // no other page has both.
  EXPECT_EQ(titles("serial frequency"), QStringList({"Operate"}));
  EXPECT_EQ(titles("port missing"), QStringList());
  // A query of blanks and punctuation yields no words and so no hits.
  EXPECT_EQ(titles("  ;;  "), QStringList());

  // A page about the words comes before one that only mentions them, however often.
  const QList<SearchablePage> aboutAndMentions = {
      {"Errors", "errors.htm", "boot loader, boot loader, boot loader, boot loader", "", ""},
      {"Loading", "load.htm", "through the boot loader", "boot loader", ""},
  };
  const QList<SearchHit> hits = searchPages(aboutAndMentions, searchWords("boot loader"));
  ASSERT_EQ(hits.size(), 2);
  EXPECT_EQ(hits.at(0).title, "Loading");
  // Words are lower-cased and split at punctuation, and repeats are dropped. "ports" stays a
  // separate word from "port".
  EXPECT_EQ(searchWords("Port, port; PORTS"), QStringList({"port", "ports"}));
  // Characters that have meaning in patterns only split words here.
  EXPECT_EQ(searchWords("a.b(c)[d]*"), QStringList({"a", "b", "c", "d"}));
}

// Every file the shipped contents and index name, and every page a shipped page links to.
TEST(ShippedHelp, EverySourceNamedInTheContentsAndIndexExists) {
  const HelpContents contents = readContents(kShipped);
  const HelpIndex index = readIndex(kShipped);
  ASSERT_TRUE(contents.problem.isEmpty()) << contents.problem.toStdString();
  ASSERT_TRUE(index.problem.isEmpty()) << index.problem.toStdString();
  EXPECT_FALSE(contents.entries.isEmpty());
  EXPECT_FALSE(index.topics.isEmpty());

  const QList<PageRef> pages = pagesOf(contents, index);
  // The first page of the combined list is the home page named first in the shipped contents.
  EXPECT_EQ(pages.at(0).source, "RZ7Utility.htm");
  for (const IndexTopic& topic : index.topics) {
    EXPECT_TRUE(QFile::exists(QDir(kShipped).filePath(topic.source)))
        << topic.name.toStdString() << ": " << topic.source.toStdString();
  }
  // Captures each href target up to any '#'. A target holding ':' (a web link) or one that is only
  // a fragment does not match, so only files inside the folder are checked; href="load.htm#top"
  // yields "load.htm".
  static const QRegularExpression kLink(QStringLiteral("href=\"([^\"#:]+)(#[^\"]*)?\""));
  for (const PageRef& page : pages) {
    QFile file(QDir(kShipped).filePath(page.source));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.source.toStdString();
    const QString html = QString::fromUtf8(file.readAll());
    auto links = kLink.globalMatch(html);
    while (links.hasNext()) {
      const QString target = links.next().captured(1);
      EXPECT_TRUE(QFile::exists(QDir(kShipped).filePath(target)))
          << page.source.toStdString() << " links to " << target.toStdString();
    }
  }
  // Every page in the folder is reachable from the contents.
  QStringList listed;
  for (const PageRef& page : pages) {
    listed << page.source;
  }
  // Only plain files ending in .htm are required to be listed; other files, such as the licence
  // checked below, are not.
  for (const QString& file : QDir(kShipped).entryList({"*.htm"}, QDir::Files)) {
    EXPECT_TRUE(listed.contains(file)) << file.toStdString() << " is in no list";
  }
  EXPECT_TRUE(QFile::exists(QDir(kShipped).filePath("RZ7UtilityLicense.rtf")));
}

}  // namespace
