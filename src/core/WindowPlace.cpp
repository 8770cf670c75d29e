#include "core/WindowPlace.h"

#include <algorithm>

namespace {

// One axis: `start` and `length` of the window, `origin` and `extent` of the screen.
int keepOnAxis(int start, int length, int origin, int extent) {
  const int offset = start - origin;
  if (offset < 0) {
    return origin;
  }
  if (offset >= extent) {
    // Past the far edge (or on it, where not a pixel would show): the window's far
    // edge meets the screen's.
    return std::max(origin, origin + extent - length);
  }
  return start;
}

}  // namespace

QRect keepWindowOnScreen(const QRect& stored, const QRect& available, const QSize& minimum) {
  const int width = std::max(stored.width(), minimum.width());
  const int height = std::max(stored.height(), minimum.height());
  const int left = keepOnAxis(stored.x(), width, available.x(), available.width());
  const int top = keepOnAxis(stored.y(), height, available.y(), available.height());
  return {left, top, width, height};
}
