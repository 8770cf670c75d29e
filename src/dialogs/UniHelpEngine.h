#pragma once

#include "platform/help/HelpSettings.h"

#include <QPointer>
#include <QString>

#include <memory>

namespace platform::help {
class HelpViewer;
}

// The program's help engine: the help viewer's settings for this program, and the one
// help window it opens.
class UniHelpEngine {
 public:
  // Applies the program's help settings; the help folder is Globals.appHelpFolder as it
  // is now.
  UniHelpEngine();

  // Closes any help window that is open and opens a new one on the page (a file of the
  // help folder), with the contents and the index of the help folder.
  void Run(const QString& page);

  // The open help window, or nullptr.
  platform::help::HelpViewer* viewer() const;

  bool AutoSet = false;
  QString FontName;
  QString AltFont;
  int FontSize = 0;
  bool UseFullTextSearch = false;
  bool ShowSearchHighlights = false;
  bool ShowPrintButton = false;
  bool UseVirtualVolume = false;
  QString HelpFolder;
  QString HomePage;
  QString HelpTitle;

 private:
  platform::help::HelpSettings settings() const;

  QPointer<platform::help::HelpViewer> m_viewer;
};

// Where the help window goes when the engine does not choose (AutoSet off).
namespace UniHelpGlobals {
inline int UHelpWidth = 0;
inline int UHelpHeight = 0;
inline int UHelpTop = 0;
inline int UHelpLeft = 0;
// The program's help engine, made when the program starts.
inline std::unique_ptr<UniHelpEngine> UniHelp;
}  // namespace UniHelpGlobals

// The Help menu's "RZ7 Utility Help": the help window on the home page "RZ7Utility.htm".
void runHelpOnHomePage();
