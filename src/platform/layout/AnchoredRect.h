#pragma once

#include <QRect>
#include <QSize>

namespace platform {

// Where a control stands in the window once the window's content area has grown by
// `growth` (negative when it shrank) from the size its layout was made for: it keeps its
// distance to each window edge it is anchored to, and stretches when anchored to two
// opposite edges. Both rectangles are in window coordinates.
QRect anchoredRect(const QRect& declared, unsigned anchors, const QSize& growth);

}  // namespace platform
