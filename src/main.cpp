#include "core/Globals.h"
#include "core/HelpFolder.h"
#include "dialogs/ProgramIcon.h"
#include "dialogs/UniHelpEngine.h"
#include "firmware/FTP.h"
#include "mainwindow/MenuBar1.h"
#include "mainwindow/Window1.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>

#include <memory>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("RZ7 Utility"));
  QApplication::setApplicationVersion(QStringLiteral(RZ7_VERSION_TEXT));
  // The one menu bar exists before any window, and goes before the application does.
  MenuBar1 menuBar;

  // The help folder is known before anything can ask for help.
  Globals.appHelpFolder = helpFolderFor(QCoreApplication::applicationDirPath());
  UniHelpGlobals::UniHelp = std::make_unique<UniHelpEngine>();
  QApplication::setWindowIcon(QIcon(icon48()));

  // The main window is made, and starts, inside the event loop: its message boxes and a
  // request to quit during start-up need a running loop to end the program. Start-up
  // shows the window as its last step.
  QTimer::singleShot(0, [] { Window1::instance(); });
  const int result = QApplication::exec();
  // A download's session ends while the application it reports to is still there.
  FTP.reset();
  UniHelpGlobals::UniHelp.reset();
  // The closed main window deletes itself later; let it go while the menu bar it uses
  // is still there.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return result;
}
