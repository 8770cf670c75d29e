/*
 * Builds a help window: a side panel of contents, index and optional search tabs beside a text
 * browser, with a navigation toolbar. The constructor reads the contents and index files once, and
 * the tabs are filled from them. Every page shown goes through showPage, which refuses files
 * outside the help folder. Search hits are kept with their words so that opening one highlights
 * them; other navigation clears the words first. Page texts for the search are read on the first
 * search and kept for the window's life.
 */
#include "platform/help/HelpViewer.h"

#include "platform/Desktop.h"
#include "platform/Notifier.h"
#include "platform/Services.h"
#include "platform/controls/TextField.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPoint>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QSize>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace platform::help {

namespace {

// A page larger than this is searched in its first part only.
constexpr qint64 kMaxPageBytes = 2 * 1024 * 1024;
// Highlights in one page at most; a word found more often is marked this many times.
constexpr int kMaxHighlights = 2000;
constexpr int kMaxChapterDepth = 16;
// The size the viewer chooses for itself, at most, and the share of the screen.
constexpr QSize kPreferredSize(1040, 720);
// At most 85% of the available screen each way: on a 1280 × 800 available area the window is 1040
// × 680.
constexpr double kScreenShare = 0.85;
constexpr int kSidePanelWidth = 280;
const QColor kHighlight(255, 235, 80);

// Contents and index items carry their page source under this role; chapter items carry none, so
// choosing one shows nothing.
constexpr int kSourceRole = Qt::UserRole;

QLabel* problemLine(QWidget* parent) {
  auto* line = new QLabel(parent);
  line->setWordWrap(true);
  line->setVisible(false);
  return line;
}

// The line stays hidden when there is no problem, though its text is still set.
void showProblem(QLabel* line, const QString& what, const QString& problem) {
  line->setText(what + u' ' + problem);
  line->setVisible(!problem.isEmpty());
}

// The page's text without its markup, for the search.
QString pageText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  QTextDocument document;
  // Only the first 2 MiB are read, taken as UTF-8 and parsed as HTML to strip the markup; a page
  // that cannot be opened is searched as empty text, so it matches only by title, keywords or
  // description.
  document.setHtml(QString::fromUtf8(file.read(kMaxPageBytes)));
  return document.toPlainText();
}

}  // namespace

HelpViewer::HelpViewer(const HelpSettings& settings, QWidget* parent)
    : QMainWindow(parent, Qt::Window), m_settings(settings) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(m_settings.helpTitle);

  m_book = readContents(m_settings.helpFolder);
  m_topics = readIndex(m_settings.helpFolder);

  m_browser = new QTextBrowser(this);
  // The browser follows no link by itself; followLink decides which go to the system, which load
  // here and which are ignored.
  m_browser->setOpenLinks(false);
  m_browser->document()->setUndoRedoEnabled(false);
  connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpViewer::followLink);
  // Every source change, back and forward included, reapplies the current highlight words to the
  // new document.
  connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpViewer::applyHighlights);

  m_sidePanel = new QTabWidget(this);
  QFont listFont = m_sidePanel->font();
  // Families are tried in order; a size of zero or less keeps the panel's default point size.
  listFont.setFamilies({m_settings.fontName, m_settings.altFont});
  if (m_settings.fontSize > 0) {
    listFont.setPointSize(m_settings.fontSize);
  }
  m_sidePanel->setFont(listFont);
  m_sidePanel->addTab(makeContentsTab(), QStringLiteral("Contents"));
  m_sidePanel->addTab(makeIndexTab(), QStringLiteral("Index"));
  if (m_settings.useFullTextSearch) {
    m_sidePanel->addTab(makeSearchTab(), QStringLiteral("Search"));
  }

  auto* splitter = new QSplitter(this);
  splitter->addWidget(m_sidePanel);
  splitter->addWidget(m_browser);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({kSidePanelWidth, kPreferredSize.width() - kSidePanelWidth});
  setCentralWidget(splitter);
  makeToolBar();
  placeWindow();
}

QWidget* HelpViewer::makeContentsTab() {
  auto* tab = new QWidget(this);
  auto* layout = new QVBoxLayout(tab);
  m_contents = new QTreeWidget(tab);
  m_contents->setHeaderHidden(true);
  m_contents->setColumnCount(1);
  m_contentsProblem = problemLine(tab);
  layout->addWidget(m_contents);
  layout->addWidget(m_contentsProblem);
  fillContents(m_book.entries, nullptr, 0);
  showProblem(m_contentsProblem, QStringLiteral("No contents:"), m_book.problem);

  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  connect(m_contents, &QTreeWidget::itemExpanded, this,
          [open](QTreeWidgetItem* item) { item->setIcon(0, open); });
  connect(m_contents, &QTreeWidget::itemCollapsed, this,
          [closed](QTreeWidgetItem* item) { item->setIcon(0, closed); });
  connect(m_contents, &QTreeWidget::itemClicked, this, &HelpViewer::contentsItemChosen);
  connect(m_contents, &QTreeWidget::itemActivated, this, &HelpViewer::contentsItemChosen);
  return tab;
}

void HelpViewer::fillContents(const QList<ContentsEntry>& entries, QTreeWidgetItem* parent,
                              int depth) {
  // Depth counts from 0 at the top and stops past 16, a bound that parsed contents never reach.
  if (depth > kMaxChapterDepth) {
    return;
  }
  for (const ContentsEntry& entry : entries) {
    auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_contents);
    item->setText(0, entry.name);
    if (entry.chapter) {
      item->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
      fillContents(entry.children, item, depth + 1);
    } else {
      item->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
      // Only pages store a source; a chapter item's empty data makes contentsItemChosen do nothing
      // for it.
      item->setData(0, kSourceRole, entry.source);
      if (!entry.description.isEmpty()) {
        item->setToolTip(0, entry.description);
      }
    }
  }
}

QWidget* HelpViewer::makeIndexTab() {
  auto* tab = new QWidget(this);
  auto* layout = new QVBoxLayout(tab);
  // One-line fields: a word pasted with its line end is looked up without it.
  m_indexField = new TextField(tab);
  m_indexField->setPlaceholderText(QStringLiteral("Type a word to find it in the index"));
  m_index = new QListWidget(tab);
  m_indexProblem = problemLine(tab);
  layout->addWidget(m_indexField);
  layout->addWidget(m_index);
  layout->addWidget(m_indexProblem);
  for (const IndexTopic& topic : m_topics.topics) {
    auto* item = new QListWidgetItem(topic.name, m_index);
    item->setData(kSourceRole, topic.source);
  }
  showProblem(m_indexProblem, QStringLiteral("No index:"), m_topics.problem);
  // textEdited fires only for user edits, so text set from code does not move the selection.
  connect(m_indexField, &QLineEdit::textEdited, this, &HelpViewer::indexTextEdited);
  // Return opens whichever index row is current, which typing has just selected; with no current
  // row nothing opens.
  connect(m_indexField, &QLineEdit::returnPressed, this,
          [this] { indexItemChosen(m_index->currentItem()); });
  connect(m_index, &QListWidget::itemClicked, this, &HelpViewer::indexItemChosen);
  connect(m_index, &QListWidget::itemActivated, this, &HelpViewer::indexItemChosen);
  return tab;
}

QWidget* HelpViewer::makeSearchTab() {
  auto* tab = new QWidget(this);
  auto* layout = new QVBoxLayout(tab);
  m_searchField = new TextField(tab);
  m_searchField->setPlaceholderText(QStringLiteral("Words to search for"));
  auto* searchButton = new QPushButton(QStringLiteral("Search"), tab);
  m_searchStatus = new QLabel(tab);
  m_searchStatus->setWordWrap(true);
  m_searchResults = new QListWidget(tab);
  layout->addWidget(m_searchField);
  layout->addWidget(searchButton);
  layout->addWidget(m_searchStatus);
  layout->addWidget(m_searchResults);
  const auto run = [this] { search(m_searchField->text()); };
  connect(m_searchField, &QLineEdit::returnPressed, this, run);
  connect(searchButton, &QPushButton::clicked, this, run);
  // Rows map straight to m_hits, as search adds one list item per hit in the same order.
  const auto open = [this](QListWidgetItem* item) { openSearchHit(m_searchResults->row(item)); };
  connect(m_searchResults, &QListWidget::itemClicked, this, open);
  connect(m_searchResults, &QListWidget::itemActivated, this, open);
  return tab;
}

void HelpViewer::makeToolBar() {
  QToolBar* bar = addToolBar(QStringLiteral("Navigation"));
  bar->setMovable(false);
  m_back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Back"));
  m_forward =
      bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Forward"));
  m_home = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Home"));
  m_back->setEnabled(false);
  m_forward->setEnabled(false);
  connect(m_back, &QAction::triggered, m_browser, &QTextBrowser::backward);
  connect(m_forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
  connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
  connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
  connect(m_home, &QAction::triggered, this,
          [this] { showPageUnhighlighted(m_settings.homePage); });
  if (m_settings.showPrintButton) {
    m_print = bar->addAction(QStringLiteral("Print..."));
    connect(m_print, &QAction::triggered, this, &HelpViewer::printWithDialog);
  }
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void HelpViewer::placeWindow() {
  if (!m_settings.autoSet) {
    setGeometry(m_settings.placement);
    return;
  }
  // Without a primary screen the window takes the preferred size at the system's default place.
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    resize(kPreferredSize);
    return;
  }
  const QRect available = screen->availableGeometry();
  const QSize size = kPreferredSize.boundedTo(
      QSize(static_cast<int>(available.width() * kScreenShare),
            static_cast<int>(available.height() * kScreenShare)));
  resize(size);
  move(available.center() - QPoint(size.width() / 2, size.height() / 2));
}

bool HelpViewer::insideHelpFolder(const QString& path) const {
  const QString folder = QFileInfo(m_settings.helpFolder).canonicalFilePath();
  const QString file = QFileInfo(path).canonicalFilePath();
  // Both paths are resolved through symbolic links and ".." first, so a step out of the folder is
  // caught; the added slash keeps a sibling such as "help2" from passing as inside "help". A
  // missing file or folder resolves to empty and is refused.
  return !folder.isEmpty() && !file.isEmpty() && file.startsWith(folder + u'/');
}

void HelpViewer::showPage(const QString& file) {
  QString name = file;
  QString anchor;
  // Only the first '#' splits: "intro.html#setup" shows intro.html scrolled to "setup".
  if (const qsizetype hash = name.indexOf(u'#'); hash >= 0) {
    anchor = name.mid(hash + 1);
    name.truncate(hash);
  }
  // An absolute name is taken as it stands and must still lie inside the help folder.
  const QString path =
      QDir::isAbsolutePath(name) ? name : QDir(m_settings.helpFolder).filePath(name);
  if (!QFileInfo(path).isFile() || !insideHelpFolder(path)) {
    // The name is escaped before going into the HTML, so a name holding markup shows as text.
    m_browser->setHtml(QStringLiteral("<p>The page \"%1\" is not in the help folder.</p>")
                           .arg(name.toHtmlEscaped()));
    return;
  }
  QUrl url = QUrl::fromLocalFile(path);
  if (!anchor.isEmpty()) {
    url.setFragment(anchor);
  }
  m_browser->setSource(url);
}

QString HelpViewer::currentFile() const {
  return m_browser->source().toLocalFile();
}

void HelpViewer::showPageUnhighlighted(const QString& file) {
  m_highlightWords.clear();
  // applyHighlights runs again afterwards, so the old marks go even when the browser signals no
  // source change.
  showPage(file);
  applyHighlights();
}

void HelpViewer::followLink(const QUrl& link) {
  // Web and mail links leave the viewer for the system's handler; a failure to open is reported in
  // a message box.
  const QString scheme = link.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
      scheme == QLatin1String("mailto")) {
    if (!platform::desktop().openUrl(link)) {
      platform::notifier().messageBox(platform::cannotOpenLinkAlert(link.toDisplayString()));
    }
    return;
  }
  // Other links resolve against the current page, so "topic.html" from help/a/page.html means
  // help/a/topic.html.
  const QUrl target = m_browser->source().resolved(link);
  if (!target.isLocalFile()) {
    // Script links and any other kind do nothing here.
    return;
  }
  QString file = target.toLocalFile();
  if (target.hasFragment()) {
    // The fragment is joined back with '#' for showPage to split again; showPage then checks the
    // file lies inside the help folder.
    file += u'#' + target.fragment();
  }
  showPageUnhighlighted(file);
}

void HelpViewer::contentsItemChosen(QTreeWidgetItem* item) {
  if (item == nullptr) {
    return;
  }
  const QString source = item->data(0, kSourceRole).toString();
  if (!source.isEmpty()) {
    showPageUnhighlighted(source);
  }
}

void HelpViewer::indexItemChosen(QListWidgetItem* item) {
  if (item == nullptr) {
    return;
  }
  const QString source = item->data(kSourceRole).toString();
  if (!source.isEmpty()) {
    showPageUnhighlighted(source);
  }
}

void HelpViewer::indexTextEdited(const QString& text) {
  // The first entry that starts with the typed text is selected, as in a book's index.
  const QString typed = text.trimmed();
  if (typed.isEmpty()) {
    return;
  }
  // The first match in list order wins, so the index file's order decides; a text that starts no
  // entry leaves the selection unchanged.
  for (int row = 0; row < m_index->count(); ++row) {
    if (m_index->item(row)->text().startsWith(typed, Qt::CaseInsensitive)) {
      m_index->setCurrentRow(row);
      m_index->scrollToItem(m_index->item(row), QAbstractItemView::PositionAtTop);
      return;
    }
  }
}

const QList<SearchablePage>& HelpViewer::searchablePages() {
  // Pages are read once, on the first search, so a large help folder costs nothing until the
  // search is used; later searches reuse these texts.
  if (!m_pagesRead) {
    m_pagesRead = true;
    for (const PageRef& page : pagesOf(m_book, m_topics)) {
      const QString path = QDir(m_settings.helpFolder).filePath(page.source);
      m_pages.append({page.title, page.source, pageText(path), page.keywords, page.description});
    }
  }
  return m_pages;
}

int HelpViewer::search(const QString& query) {
  // Called from code, the query is first shown in the field; setText sends no textEdited, so
  // nothing else reacts.
  if (m_searchField != nullptr && m_searchField->text() != query) {
    m_searchField->setText(query);
  }
  const QStringList words = searchWords(query);
  m_hits = searchPages(searchablePages(), words);
  if (m_searchResults != nullptr) {
    m_searchResults->clear();
    for (const SearchHit& hit : m_hits) {
      m_searchResults->addItem(hit.title.isEmpty() ? hit.source : hit.title);
    }
  }
  if (m_searchStatus != nullptr) {
    if (words.isEmpty()) {
      m_searchStatus->setText(QStringLiteral("Type one or more words."));
    } else if (m_hits.isEmpty()) {
      m_searchStatus->setText(QStringLiteral("No page holds every word."));
    } else {
      m_searchStatus->setText(m_hits.size() == 1
                                  ? QStringLiteral("1 page found.")
                                  : QStringLiteral("%1 pages found.").arg(m_hits.size()));
    }
  }
  // The words are kept for highlighting when a hit is opened, not applied to the page now shown.
  m_searchWords = words;
  return static_cast<int>(m_hits.size());
}

void HelpViewer::openSearchHit(int row) {
  if (row < 0 || row >= m_hits.size()) {
    return;
  }
  // With highlights turned off the list is emptied, so opening a hit also clears marks left from
  // before.
  m_highlightWords = m_settings.showSearchHighlights ? m_searchWords : QStringList();
  showPage(m_hits.at(row).source);
  applyHighlights();
}

void HelpViewer::applyHighlights() {
  QList<QTextEdit::ExtraSelection> selections;
  QTextDocument* document = m_browser->document();
  for (const QString& word : m_highlightWords) {
    // The whole word from where the match starts, as the reader sees it.
    const QRegularExpression start = wordPattern(word);
    // Extends each match to the end of the word, so "port" marks all of "ports" rather than its
    // first four letters.
    const QRegularExpression pattern(start.pattern() + QStringLiteral("[\\p{L}\\p{N}]*"),
                                     start.patternOptions());
    QTextCursor found = document->find(pattern);
    // The 2000 cap counts all words together, so a frequent early word can leave no room for later
    // ones.
    while (!found.isNull() && selections.size() < kMaxHighlights) {
      QTextEdit::ExtraSelection selection;
      selection.cursor = found;
      selection.format.setBackground(kHighlight);
      selections.append(selection);
      // Searching from the last cursor moves past each match, so the loop ends when find returns a
      // null cursor at the document's end.
      found = document->find(pattern, found);
    }
  }
  m_browser->setExtraSelections(selections);
}

void HelpViewer::printTo(QPrinter& printer) const {
  m_browser->print(&printer);
}

void HelpViewer::printWithDialog() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(QStringLiteral("Print Help Page"));
  if (dialog.exec() == QDialog::Accepted) {
    printTo(printer);
  }
}

}  // namespace platform::help
