/*
 * Moves and stretches a control's declared rectangle along each axis independently, following the
 * edges it is anchored to and how much the content area has grown since the layout was made.
 */
#include "platform/layout/AnchoredRect.h"

#include "platform/layout/ControlDecl.h"

#include <algorithm>

namespace platform {
namespace {

// One axis: the start edge, the end edge and the growth along it.
void follow(int& position, int& length, bool toStart, bool toEnd, int growth) {
  // With both edges anchored the control stretches: width 100 and growth 40 give width 140 at the
  // same left. With the start edge alone, or no edge, nothing changes.
  if (toEnd && toStart) {
    length += growth;
  } else if (toEnd) {
    position += growth;
  }
}

}  // namespace

QRect anchoredRect(const QRect& declared, unsigned anchors, const QSize& growth) {
  int left = declared.left();
  int top = declared.top();
  int width = declared.width();
  int height = declared.height();
  follow(left, width, (anchors & kAnchorLeft) != 0, (anchors & kAnchorRight) != 0,
         growth.width());
  follow(top, height, (anchors & kAnchorTop) != 0, (anchors & kAnchorBottom) != 0,
         growth.height());
  // If the window shrank by more than the control's size, width 100 with growth -120 gives -20, so
  // the size is clamped to 0.
  return QRect(left, top, std::max(0, width), std::max(0, height));
}

}  // namespace platform
