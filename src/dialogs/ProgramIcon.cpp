#include "dialogs/ProgramIcon.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>

namespace {

const QString kPictureFile = QStringLiteral(":/icon-48.png");
const QString kMaskFile = QStringLiteral(":/icon-48-mask.png");

// The picture with the mask as its transparency.
QPixmap maskedPicture(const QImage& picture, const QImage& mask) {
  if (picture.isNull()) {
    return {};
  }
  QImage result = picture.convertToFormat(QImage::Format_ARGB32);
  if (!mask.isNull()) {
    const QImage grey = mask.convertToFormat(QImage::Format_Grayscale8);
    const int width = std::min(result.width(), grey.width());
    const int height = std::min(result.height(), grey.height());
    for (int y = 0; y < height; ++y) {
      auto* pixels = reinterpret_cast<QRgb*>(result.scanLine(y));
      const uchar* levels = grey.constScanLine(y);
      for (int x = 0; x < width; ++x) {
        const QRgb p = pixels[x];
        pixels[x] = qRgba(qRed(p), qGreen(p), qBlue(p), 255 - levels[x]);
      }
    }
  }
  return QPixmap::fromImage(result);
}

}  // namespace

// The program's resources sit in a static library, whose registration code the linker
// drops unless something calls it.
static void registerResources() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(resources);
    return true;
  }();
  Q_UNUSED(registered);
}

// Both pictures are kept on purpose to the end of the process: windows made and closed
// at any time share them, and a picture must not outlive the application object that
// draws it, which a static QPixmap object would.
const QPixmap& icon48mask() {
  registerResources();
  static const QPixmap* const mask = new QPixmap(kMaskFile);
  return *mask;
}

const QPixmap& icon48() {
  registerResources();
  static const QPixmap* const icon =
      new QPixmap(maskedPicture(QImage(kPictureFile), icon48mask().toImage()));
  return *icon;
}

IconCanvas::IconCanvas(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
}

void IconCanvas::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, backdrop());
}
