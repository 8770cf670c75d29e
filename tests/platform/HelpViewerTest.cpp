// The help viewer on the shipped help folder and on damaged ones: the page it opens, its
// lists, the search and its highlights, links, history and printing.
#include "platform/help/HelpViewer.h"

#include "platform/help/HelpSettings.h"
#include "support/FakeServices.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using platform::help::HelpSettings;
using platform::help::HelpViewer;

// Path of the shipped help folder, supplied by the build through the RZ7_SHIPPED_HELP_FOLDER
// macro.
const QString kShipped = QStringLiteral(RZ7_SHIPPED_HELP_FOLDER);

// Settings pointing the viewer at the given folder, with the home page, title and fonts the tests
// expect.
HelpSettings settingsFor(const QString& folder) {
  HelpSettings settings;
  settings.helpFolder = folder;
  settings.homePage = QStringLiteral("RZ7Utility.htm");
  settings.helpTitle = QStringLiteral("RZ7 Utility Help");
  settings.fontName = QStringLiteral("Arial");
  settings.altFont = QStringLiteral("Helvetica");
  return settings;
}

int countItems(const QTreeWidget& tree) {
  // The iterator walks every item at every depth, not only the top level. It takes a non-const
  // tree, hence the const_cast.
  int count = 0;
  QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree));
  while (*it != nullptr) {
    ++count;
    ++it;
  }
  return count;
}

QString shownFile(const HelpViewer& viewer) {
  // Only the file name is compared, so tests do not depend on where the help folder lies.
  return QFileInfo(viewer.currentFile()).fileName();
}

class HelpViewerOnShippedHelp : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the fake desktop is in place before the viewer is
  // made. The destructor body deletes the viewer before those members go.
  HelpViewerOnShippedHelp() : viewer(new HelpViewer(settingsFor(kShipped))) {
    viewer->showPage(QStringLiteral("RZ7Utility.htm"));
  }
  // Through the QPointer, data() is null once the viewer has been deleted elsewhere, and deleting
  // null does nothing.
  ~HelpViewerOnShippedHelp() override { delete viewer.data(); }

  FakeDesktop desktop;
  ScopedDesktop useDesktop{desktop};
  QPointer<HelpViewer> viewer;
};

TEST_F(HelpViewerOnShippedHelp, OpensOnTheHomePageWithContentsAndIndexFilled) {
  EXPECT_EQ(viewer->windowTitle(), "RZ7 Utility Help");
  EXPECT_EQ(shownFile(*viewer), "RZ7Utility.htm");
  EXPECT_TRUE(viewer->browser()->toPlainText().contains("RZ7 Utility controls"));
  EXPECT_GT(countItems(*viewer->contentsList()), 10);
  EXPECT_GT(viewer->indexList()->count(), 10);
  EXPECT_TRUE(viewer->contentsProblem()->isHidden());
  EXPECT_TRUE(viewer->indexProblem()->isHidden());
  EXPECT_NE(viewer->printAction(), nullptr);
  EXPECT_EQ(viewer->sidePanel()->font().family(), "Arial");
}

TEST_F(HelpViewerOnShippedHelp, ContentsAndIndexOpenTheirPages) {
  // The signals are emitted directly, as a click or a keystroke would raise them. Typing "trac"
  // selects the first index entry it begins, "Trace", and Return opens that entry's page.
  const QList<QTreeWidgetItem*> found =
      viewer->contentsList()->findItems("Loading Firmware", Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_EQ(found.size(), 1);
  Q_EMIT viewer->contentsList()->itemClicked(found.at(0), 0);
  EXPECT_EQ(shownFile(*viewer), "load.htm");

  viewer->indexField()->setText("trac");
  Q_EMIT viewer->indexField()->textEdited("trac");
  ASSERT_NE(viewer->indexList()->currentItem(), nullptr);
  EXPECT_EQ(viewer->indexList()->currentItem()->text(), "Trace");
  Q_EMIT viewer->indexField()->returnPressed();
  EXPECT_EQ(shownFile(*viewer), "trace.htm");
}

TEST_F(HelpViewerOnShippedHelp, AWordPastedWithItsLineEndIsLookedUpWithoutIt) {
  // The pasted line end is not kept in the one-line field, yet the lookup runs on the paste as it
  // does on typing.
  QGuiApplication::clipboard()->setText(QStringLiteral("trac\n"));
  QTest::keyClick(viewer->indexField(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(viewer->indexField()->text(), "trac");
  ASSERT_NE(viewer->indexList()->currentItem(), nullptr);
  EXPECT_EQ(viewer->indexList()->currentItem()->text(), "Trace");
}

// A word copied from a document may hold a soft hyphen, drawn as nothing: the search
// field holds the word as it shows it, and finds it.
TEST_F(HelpViewerOnShippedHelp, AWordPastedWithASoftHyphenIsSearchedAsItShows) {
  // A plain search first gives the count the pasted word must match. Both the field and the
  // results are cleared so that the later count comes only from the paste.
  const int sweep = viewer->search("sweep");
  ASSERT_GT(sweep, 0);
  viewer->searchField()->clear();
  viewer->searchResults()->clear();
  // U+00AD is the soft hyphen; the field must drop it and hold "sweep".
  QGuiApplication::clipboard()->setText(QStringLiteral("swe\u00ADep"));
  QTest::keyClick(viewer->searchField(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(viewer->searchField()->text(), "sweep");
  QTest::keyClick(viewer->searchField(), Qt::Key_Return);
  EXPECT_EQ(viewer->searchResults()->count(), sweep);
}

TEST_F(HelpViewerOnShippedHelp, SearchFindsAWordAndHighlightsItInThePageOpened) {
  EXPECT_GT(viewer->search("bootloader"), 0);  // a keyword of the loading page
  const int found = viewer->search("boot loader");
  EXPECT_EQ(found, viewer->searchResults()->count());
  ASSERT_GT(viewer->searchResults()->count(), 0);
  EXPECT_TRUE(viewer->searchStatus()->text().contains("found"));
  EXPECT_EQ(viewer->searchResults()->item(0)->text(), "Loading Firmware");

  // Opening the first hit shows its page with each search word marked by a background colour.
  // Every mark's text, lower-cased, must be one of the two words.
  viewer->openSearchHit(0);

  EXPECT_EQ(shownFile(*viewer), "load.htm");
  EXPECT_EQ(viewer->highlightedWords(), QStringList({"boot", "loader"}));
  const QList<QTextEdit::ExtraSelection> marks = viewer->browser()->extraSelections();
  ASSERT_FALSE(marks.isEmpty());
  for (const QTextEdit::ExtraSelection& mark : marks) {
    const QString word = mark.cursor.selectedText().toLower();
    EXPECT_TRUE(word == "boot" || word == "loader") << word.toStdString();
    EXPECT_TRUE(mark.format.background().style() != Qt::NoBrush);
  }

  // Going on by a link leaves the highlights behind.
  Q_EMIT viewer->browser()->anchorClicked(QUrl("firmware.htm"));
  EXPECT_TRUE(viewer->browser()->extraSelections().isEmpty());
}

TEST_F(HelpViewerOnShippedHelp, ASearchForNothingFindsNothing) {
  EXPECT_EQ(viewer->search("zzzunknownword"), 0);
  EXPECT_EQ(viewer->searchResults()->count(), 0);
  EXPECT_EQ(viewer->searchStatus()->text(), "No page holds every word.");
  // A query of blanks also finds nothing, and openSearchHit with no hits leaves the home page
  // shown.
  EXPECT_EQ(viewer->search("  "), 0);
  viewer->openSearchHit(0);  // nothing to open
  EXPECT_EQ(shownFile(*viewer), "RZ7Utility.htm");
}

TEST_F(HelpViewerOnShippedHelp, LinksOpenTheirTargetsAndBackAndForwardRetraceThem) {
  // Only the home page has been shown, so there is nothing to go back to.
  EXPECT_FALSE(viewer->backAction()->isEnabled());
  Q_EMIT viewer->browser()->anchorClicked(QUrl("port.htm"));
  EXPECT_EQ(shownFile(*viewer), "port.htm");
  // The fragment is not part of the file name, so the page shown is firmware.htm.
  Q_EMIT viewer->browser()->anchorClicked(QUrl("firmware.htm#x"));
  EXPECT_EQ(shownFile(*viewer), "firmware.htm");
  EXPECT_TRUE(viewer->backAction()->isEnabled());

  viewer->backAction()->trigger();
  EXPECT_EQ(shownFile(*viewer), "port.htm");
  EXPECT_TRUE(viewer->forwardAction()->isEnabled());
  viewer->forwardAction()->trigger();
  EXPECT_EQ(shownFile(*viewer), "firmware.htm");
  viewer->homeAction()->trigger();
  EXPECT_EQ(shownFile(*viewer), "RZ7Utility.htm");
}

TEST_F(HelpViewerOnShippedHelp, WebLinksGoToTheBrowserAndOutsideFilesAreNotFollowed) {
  // A web link is handed to the desktop (here the fake, which records it), and the page shown
  // stays the same.
  Q_EMIT viewer->browser()->anchorClicked(QUrl("https://example.com/rz7"));
  ASSERT_EQ(desktop.openedUrls.size(), 1);
  EXPECT_EQ(desktop.openedUrls.at(0), QUrl("https://example.com/rz7"));
  EXPECT_EQ(shownFile(*viewer), "RZ7Utility.htm");

  // A relative path that climbs out of the help folder is not followed: the current file stays the
  // same, and the browser instead shows text saying the target is not in the help folder.
  Q_EMIT viewer->browser()->anchorClicked(QUrl("../../CMakeLists.txt"));
  EXPECT_EQ(shownFile(*viewer), "RZ7Utility.htm");
  EXPECT_TRUE(viewer->browser()->toPlainText().contains("is not in the help folder"));

  // A link with any other scheme is neither handed to the desktop nor followed.
  Q_EMIT viewer->browser()->anchorClicked(QUrl("script:doSomething"));
  EXPECT_EQ(desktop.openedUrls.size(), 1);
}

TEST_F(HelpViewerOnShippedHelp, AWebLinkThatNothingOpensIsReported) {
  FakeNotifier notifier;
  ScopedNotifier useNotifier(notifier);
  // With opens false the fake desktop reports failure, and the viewer then sends one two-line
  // error to the notifier installed just above.
  desktop.opens = false;
  Q_EMIT viewer->browser()->anchorClicked(QUrl("https://example.com/rz7"));
  EXPECT_EQ(desktop.openedUrls.size(), 1);
  EXPECT_EQ(notifier.messages, QStringList{"ERROR: Cannot open link! (https://example.com/rz7)\n"
                                           "The system found no program to open it."});
  EXPECT_EQ(shownFile(*viewer), "RZ7Utility.htm");
}

// The text of a PDF file, read by poppler's pdftotext (scripts/deps.sh installs it).
QString pdfText(const QString& pdf) {
  // The tool is looked up on the PATH. A missing tool or a failed run records a test failure and
  // returns an empty string, so the caller's checks fail as well. The "-" argument makes pdftotext
  // write to standard output, read here as UTF-8.
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (tool.isEmpty()) {
    ADD_FAILURE() << "pdftotext is missing: install poppler-utils (scripts/deps.sh)";
    return {};
  }
  QProcess reader;
  reader.start(tool, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
  if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
    ADD_FAILURE() << "pdftotext failed: " << reader.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(reader.readAllStandardOutput());
}

// The printed page holds the shown page's text, not only a blank sheet.
TEST_F(HelpViewerOnShippedHelp, PrintsThePageShown) {
  QTemporaryDir folder;
  const QString pdf = folder.filePath("page.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  viewer->printTo(printer);
  // simplified() joins the line breaks that pdftotext leaves, so a sentence split across printed
  // lines still matches. The printed text must begin with the help title.
  const QString printed = pdfText(pdf).simplified();
  EXPECT_TRUE(printed.startsWith("RZ7 Utility Help")) << printed.left(200).toStdString();
  EXPECT_TRUE(printed.contains("RZ7 Utility controls the Quillmet RZ7 RF signal generator"))
      << printed.left(200).toStdString();
}

TEST(HelpViewerPlace, ChoosesItsOwnPlaceUnlessToldOtherwise) {
  HelpSettings settings = settingsFor(kShipped);
  // With autoSet the viewer picks its own geometry, which must differ from the rectangle given as
  // placement below.
  settings.autoSet = true;
  HelpViewer chosen(settings);
  EXPECT_NE(chosen.geometry(), QRect(80, 80, 900, 600));

  settings.autoSet = false;
  settings.placement = QRect(80, 80, 900, 600);
  HelpViewer told(settings);
  // Only the size is compared against the given placement, not its position.
  EXPECT_EQ(told.geometry().size(), QSize(900, 600));
}

TEST(HelpViewerDamaged, MissingOrBrokenListsAreEmptyWithALineSayingWhy) {
  QTemporaryDir folder;
  QFile contents(folder.filePath("uhtoc.xml"));
  ASSERT_TRUE(contents.open(QIODevice::WriteOnly));
  // The contents file is cut off mid-element and no index file exists. The home page is missing
  // too, so the browser shows text naming it, and searching lists that hold nothing finds nothing.
  contents.write("<helpbook><page name=\"a\"");
  contents.close();

  HelpViewer viewer(settingsFor(folder.path()));
  viewer.showPage("RZ7Utility.htm");

  EXPECT_EQ(viewer.contentsList()->topLevelItemCount(), 0);
  EXPECT_FALSE(viewer.contentsProblem()->isHidden());
  EXPECT_TRUE(viewer.contentsProblem()->text().contains("uhtoc.xml"));
  EXPECT_EQ(viewer.indexList()->count(), 0);
  EXPECT_FALSE(viewer.indexProblem()->isHidden());
  EXPECT_TRUE(viewer.indexProblem()->text().contains("\"uhindex.xml\" is missing"));
  EXPECT_TRUE(viewer.browser()->toPlainText().contains("RZ7Utility.htm"));
  EXPECT_EQ(viewer.search("anything"), 0);
}

}  // namespace
