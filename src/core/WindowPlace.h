#pragma once

#include <QRect>
#include <QSize>

// Where the main window opens, from the place and size it had when it last closed.
//
// A window whose left or top edge lies past the screen's available area is pulled back
// so that its far edge meets the screen's; one with a negative left or top starts at
// the screen's edge. A window whose left and top edges lie inside stays where it is,
// even when it reaches beyond the right or bottom edge.
//
// Damaged values are mended: the size is at least `minimum`, and the top-left corner
// is never left of or above the available area, also when a window wider or taller
// than the screen was pulled back past its edge.
QRect keepWindowOnScreen(const QRect& stored, const QRect& available, const QSize& minimum);
