#include "platform/Desktop.h"

#include <QDesktopServices>
#include <QGuiApplication>

namespace platform {

bool SystemDesktop::openFile(const QString& path) {
  // A file URL carries the path as one argument, whatever blanks or quotes it holds.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool SystemDesktop::openUrl(const QUrl& url) {
  return QDesktopServices::openUrl(url);
}

namespace {
const QString kNoProgram = QStringLiteral("The system found no program to open it.");
}  // namespace

QString cannotOpenFileAlert(const QString& fileName) {
  return QStringLiteral("ERROR: Cannot open file! (%1)\n%2").arg(fileName, kNoProgram);
}

QString cannotOpenLinkAlert(const QString& link) {
  return QStringLiteral("ERROR: Cannot open link! (%1)\n%2").arg(link, kNoProgram);
}

bool SystemMouseButtonProbe::isMouseButtonDown() const {
  return QGuiApplication::mouseButtons() != Qt::NoButton;
}

}  // namespace platform
