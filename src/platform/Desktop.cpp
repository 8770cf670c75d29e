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

bool SystemMouseButtonProbe::isMouseButtonDown() const {
  return QGuiApplication::mouseButtons() != Qt::NoButton;
}

}  // namespace platform
