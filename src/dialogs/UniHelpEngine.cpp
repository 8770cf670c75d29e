/*
 * Builds the help viewer's settings from the engine's fields and the shared placement globals, and
 * opens a new viewer on each Run. A guarded pointer to the last viewer lets the next Run close it
 * first. runHelpOnHomePage makes the engine on its first call, then opens the home page.
 */
#include "dialogs/UniHelpEngine.h"

#include "core/Globals.h"
#include "mainwindow/ProgramWindows.h"
#include "platform/help/HelpViewer.h"

#include <QDir>
#include <QRect>

UniHelpEngine::UniHelpEngine() {
  // The viewer chooses its own size and place; the figures below stand for a viewer
  // told otherwise.
  AutoSet = true;
  UniHelpGlobals::UHelpWidth = 900;
  UniHelpGlobals::UHelpHeight = 600;
  UniHelpGlobals::UHelpTop = 80;
  UniHelpGlobals::UHelpLeft = 80;
  FontName = QStringLiteral("Arial");
  AltFont = QStringLiteral("Helvetica");
  FontSize = 11;
  UseFullTextSearch = true;
  ShowSearchHighlights = true;
  ShowPrintButton = true;
  UseVirtualVolume = false;
  HelpFolder = Globals.appHelpFolder;
  HomePage = QStringLiteral("RZ7Utility.htm");
  HelpTitle = QStringLiteral("RZ7 Utility Help");
}

platform::help::HelpSettings UniHelpEngine::settings() const {
  platform::help::HelpSettings settings;
  settings.autoSet = AutoSet;
  // QRect takes left, top, width and height, so the constructor's figures give a rectangle from
  // (80,80) to (979,679). The globals are read at each call, so a change made after construction
  // counts at the next Run.
  settings.placement = QRect(UniHelpGlobals::UHelpLeft, UniHelpGlobals::UHelpTop,
                             UniHelpGlobals::UHelpWidth, UniHelpGlobals::UHelpHeight);
  settings.fontName = FontName;
  settings.altFont = AltFont;
  settings.fontSize = FontSize;
  settings.useFullTextSearch = UseFullTextSearch;
  settings.showSearchHighlights = ShowSearchHighlights;
  settings.showPrintButton = ShowPrintButton;
  settings.helpFolder = HelpFolder;
  settings.homePage = HomePage;
  settings.helpTitle = HelpTitle;
  return settings;
}

// QPointer clears itself when the viewer object is destroyed, so this gives nullptr from then on,
// even though Run never resets it.
platform::help::HelpViewer* UniHelpEngine::viewer() const {
  return m_viewer.data();
}

void UniHelpEngine::Run(const QString& page) {
  // A viewer that is already destroyed is skipped. An open one is only asked to close here before
  // its replacement is made.
  if (!m_viewer.isNull()) {
    m_viewer->close();
  }
  // Settings are rebuilt for each viewer, so changes to the public fields since the last Run take
  // effect now.
  auto* viewer = new platform::help::HelpViewer(settings());
  joinProgram(*viewer);
  m_viewer = viewer;
  viewer->showPage(page);
  viewer->show();
  viewer->raise();
  viewer->activateWindow();
}

void runHelpOnHomePage() {
  // Only the first call makes the engine; later calls reuse it. Its HelpFolder keeps the value
  // Globals.appHelpFolder had then.
  if (!UniHelpGlobals::UniHelp) {
    UniHelpGlobals::UniHelp = std::make_unique<UniHelpEngine>();
  }
  UniHelpEngine& engine = *UniHelpGlobals::UniHelp;
  engine.Run(QDir(engine.HelpFolder).filePath(QStringLiteral("RZ7Utility.htm")));
}
