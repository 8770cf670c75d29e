#include "mainwindow/MenuBar1.h"
#include "mainwindow/Window1.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("RZ7 Utility"));
  QApplication::setApplicationVersion(QStringLiteral(RZ7_VERSION_TEXT));
  // The one menu bar exists before any window, and goes before the application does.
  MenuBar1 menuBar;

  Window1::instance().show();
  return QApplication::exec();
}
