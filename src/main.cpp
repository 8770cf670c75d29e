#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("RZ7 Utility"));
  QApplication::setApplicationVersion(QStringLiteral(RZ7_VERSION_TEXT));

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Quillmet RZ7 Utility"));
  window.resize(600, 570);
  window.show();
  return QApplication::exec();
}
