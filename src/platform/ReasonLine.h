#pragma once

#include "platform/layout/ControlDecl.h"

class QLabel;
class QString;

// The quiet dark-red line a window shows beside a value of the user's that did not go to
// the generator, saying why: the device editors' "Not written: ..." under a setting they
// do not write, the Operate tab's "Not sent: ..." beside a frequency it does not send. A
// line instead of a message box, so that the user sees the reason where the value stands
// and can correct it there.
namespace platform::reason_line {

inline constexpr QRgb kColour = 0xB00000;

// The line in a layout: it wraps within its box, and stays hidden until it has
// something to say.
constexpr ControlDecl declaration(const char* name, const char* parent, int left, int top,
                                  int width, int height,
                                  TextAlign alignment = TextAlign::Left) {
  return {.kind = ControlKind::Label, .name = name, .parent = parent, .left = left,
          .top = top, .width = width, .height = height, .colour = kColour,
          .alignment = alignment, .multiLine = true, .visible = false};
}

// Shows `why` in the line, or hides the line when there is nothing to say.
void show(QLabel* line, const QString& why);

}  // namespace platform::reason_line
