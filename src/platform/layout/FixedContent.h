#pragma once

#include <QSize>

class QWidget;

namespace platform {

// Gives a window a content area of exactly the layout's size, which the window follows:
// the window cannot be resized, and it has its final size at once, so it can be placed
// before it is shown. Returns the content area, where the layout's controls go.
QWidget* makeFixedContentArea(QWidget& window, QSize contentSize);

}  // namespace platform
