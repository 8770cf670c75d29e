#pragma once

#include "platform/layout/ControlDecl.h"

class QLabel;
class QString;

// Why a value the user changed in a device editor is not written.
enum class Unwritten {
  kNone,
  // The generator's value was not read in this opening, and what the user entered is
  // not enough to write it: the field's value is not the generator's nor wholly the
  // user's.
  kNotRead,
  // A field holds no value the generator can take.
  kInvalidValue,
};

// The quiet dark-red line a device editor shows near a change of the user's that it does
// not write, saying why. Closing the window over it would drop the change as if it had
// been written, so the editor's hasUnwrittenChange keeps "OK" from closing while a line
// has something to say.
namespace unwritten_line {

inline constexpr QRgb kColour = 0xB00000;

// The line in a layout: it wraps within its box, and stays hidden until it has
// something to say.
constexpr platform::ControlDecl declaration(
    const char* name, const char* parent, int left, int top, int width, int height,
    platform::TextAlign alignment = platform::TextAlign::Left) {
  return {.kind = platform::ControlKind::Label, .name = name, .parent = parent, .left = left,
          .top = top, .width = width, .height = height, .colour = kColour,
          .alignment = alignment, .multiLine = true, .visible = false};
}

// Shows `why` in the line, or hides the line when there is nothing to say.
void show(QLabel* line, const QString& why);

}  // namespace unwritten_line
