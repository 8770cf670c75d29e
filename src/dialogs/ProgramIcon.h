#pragma once

#include <QPixmap>
#include <QWidget>

// The program's 48-pixel icon: the picture "icon-48.png" of the program's resources with
// the mask "icon-48-mask.png" applied (black in the mask is opaque, white transparent,
// greys between). Each is read on its first use and the same picture is returned on
// every later call, to the end of the program. A picture missing from the resources
// gives an empty picture; a missing mask leaves the icon unmasked.
const QPixmap& icon48();
const QPixmap& icon48mask();

// The canvas that shows the program icon at its top left corner, over whatever lies
// behind it; it takes no focus. The About, question and notice windows carry one.
class IconCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit IconCanvas(QWidget* parent = nullptr);

  // The picture it shows: always icon48() itself.
  const QPixmap& backdrop() const { return icon48(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};
