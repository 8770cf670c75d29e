#pragma once

#include "platform/help/HelpBook.h"
#include "platform/help/HelpSearch.h"
#include "platform/help/HelpSettings.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QUrl>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPrinter;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform::help {

// The help window: the pages of a help folder in an HTML view, beside the contents
// ("uhtoc.xml"), the index ("uhindex.xml") and a full-text search whose found words are
// highlighted in the page opened from it; back, forward, home and print.
//
// Links between pages open in the window; web and mail links go to the system's
// browser; links to anything outside the help folder are not followed. It deletes
// itself when closed.
class HelpViewer : public QMainWindow {
  Q_OBJECT

 public:
  explicit HelpViewer(const HelpSettings& settings, QWidget* parent = nullptr);

  // Shows a page: a file of the help folder (absolute, or relative to the folder),
  // with an optional "#anchor". A missing page shows a line saying so.
  void showPage(const QString& file);
  // The file now shown (without its anchor); empty before the first page.
  QString currentFile() const;

  // Fills the search results for the query; returns the number of pages found.
  int search(const QString& query);
  // Opens the search result at that row with its words highlighted.
  void openSearchHit(int row);
  // Prints the page shown.
  void printTo(QPrinter& printer) const;

  // The words highlighted in the page shown; empty when none.
  QStringList highlightedWords() const { return m_highlightWords; }

  QTextBrowser* browser() const { return m_browser; }
  QTabWidget* sidePanel() const { return m_sidePanel; }
  QTreeWidget* contentsList() const { return m_contents; }
  QLabel* contentsProblem() const { return m_contentsProblem; }
  QListWidget* indexList() const { return m_index; }
  QLineEdit* indexField() const { return m_indexField; }
  QLabel* indexProblem() const { return m_indexProblem; }
  QLineEdit* searchField() const { return m_searchField; }
  QListWidget* searchResults() const { return m_searchResults; }
  QLabel* searchStatus() const { return m_searchStatus; }
  QAction* backAction() const { return m_back; }
  QAction* forwardAction() const { return m_forward; }
  QAction* homeAction() const { return m_home; }
  // nullptr when the settings ask for no print button.
  QAction* printAction() const { return m_print; }

 private:
  QWidget* makeContentsTab();
  QWidget* makeIndexTab();
  QWidget* makeSearchTab();
  void makeToolBar();
  void placeWindow();
  void fillContents(const QList<ContentsEntry>& entries, QTreeWidgetItem* parent, int depth);
  void followLink(const QUrl& link);
  void showPageUnhighlighted(const QString& file);
  void contentsItemChosen(QTreeWidgetItem* item);
  void indexItemChosen(QListWidgetItem* item);
  void indexTextEdited(const QString& text);
  void applyHighlights();
  void printWithDialog();
  bool insideHelpFolder(const QString& path) const;
  const QList<SearchablePage>& searchablePages();

  HelpSettings m_settings;
  HelpContents m_book;
  HelpIndex m_topics;
  QList<SearchablePage> m_pages;
  bool m_pagesRead = false;
  QList<SearchHit> m_hits;
  // The words of the last search, and those highlighted in the page shown.
  QStringList m_searchWords;
  QStringList m_highlightWords;

  QTabWidget* m_sidePanel = nullptr;
  QTreeWidget* m_contents = nullptr;
  QLabel* m_contentsProblem = nullptr;
  QListWidget* m_index = nullptr;
  QLineEdit* m_indexField = nullptr;
  QLabel* m_indexProblem = nullptr;
  QLineEdit* m_searchField = nullptr;
  QListWidget* m_searchResults = nullptr;
  QLabel* m_searchStatus = nullptr;
  QTextBrowser* m_browser = nullptr;
  QAction* m_back = nullptr;
  QAction* m_forward = nullptr;
  QAction* m_home = nullptr;
  QAction* m_print = nullptr;
};

}  // namespace platform::help
