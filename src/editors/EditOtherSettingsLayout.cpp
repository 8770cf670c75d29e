/*
 * Declares the other-settings editor's controls as one constant table in creation order, with a
 * separate keyboard order. controls() and keyboardOrder() return spans over these static arrays,
 * so the spans stay valid for the whole run. Each text field has a reason line just beneath it.
 * The four brightness buttons are placed in GroupBox1 by naming it as their parent.
 */
#include "editors/EditOtherSettingsLayout.h"

#include "platform/ReasonLine.h"

namespace othersettingslayout {
namespace {

using platform::ControlDecl;
using platform::ControlRef;
using enum platform::ControlKind;
using platform::TextAlign;

// These become the fields' maxLength, the longest text each field accepts.
constexpr int kPowerOffCharacters = 4;
constexpr int kCalibrationCharacters = 5;

// A brightness button; they are made in the order 3 (dimmest) to 0 (brightest).
constexpr ControlDecl brightness(int index, int top, const char* caption,
                                 const char* helpTag = "") {
  // All four buttons share the name LEDBrightness and differ only by index, top and caption, so
  // the window looks each one up by its index.
  return {.kind = RadioButton, .name = "LEDBrightness", .index = index, .parent = "GroupBox1",
          .left = 265, .top = top, .width = 86, .height = 20, .text = caption,
          .helpTag = helpTag};
}

constexpr char kUnfinishedHelpTag[] = "HelpTag:\t\t";

// The line under a field that says why what the user typed there is not written: from
// the labels' left edge to the field's right edge, in the gap above the next row.
constexpr ControlDecl unwrittenLine(const char* name, int top) {
  // For the power-off line, left 46 plus width 328 gives a right edge of 374, which is the field's
  // 314 plus 60. Top 68 is the field's 44 plus its height of 22 plus 2, and a height of 20 ends
  // the line at 88, above the next row at 93.
  return platform::reason_line::declaration(name, "", 46, top, 328, 20, TextAlign::Right);
}

constexpr ControlDecl button(const char* name, int left, const char* caption,
                             bool enabled = true) {
  return {.kind = PushButton, .name = name, .left = left, .top = 350, .width = 80,
          .height = 20, .text = caption, .enabled = enabled};
}

// Apply is created disabled here. The order keys take between controls comes from kKeyboardOrder,
// not from this table.
constexpr ControlDecl kControls[] = {
    {.kind = Label, .name = "StaticText1", .left = 46, .top = 44, .width = 256, .height = 20,
     .text = "Automatic Power Off Time (minutes):", .alignment = TextAlign::Right},
    {.kind = TextField, .name = "PowerOffTime", .left = 314, .top = 44, .width = 60,
     .height = 22, .alignment = TextAlign::Right, .maxLength = kPowerOffCharacters},
    unwrittenLine("PowerOffUnwritten", 68),
    {.kind = Label, .name = "StaticText2", .left = 159, .top = 93, .width = 143, .height = 20,
     .text = "Calibration Factor:", .alignment = TextAlign::Right},
    {.kind = TextField, .name = "CalibrationFactor", .left = 314, .top = 93, .width = 60,
     .height = 22, .alignment = TextAlign::Right, .maxLength = kCalibrationCharacters},
    unwrittenLine("CalibrationUnwritten", 117),
    {.kind = GroupBox, .name = "GroupBox1", .left = 254, .top = 141, .width = 120,
     .height = 176, .text = "LED Brightness"},
    brightness(3, 170, "Dimmest"),
    brightness(2, 208, "", kUnfinishedHelpTag),
    brightness(1, 242, "", kUnfinishedHelpTag),
    brightness(0, 276, "Brightest", kUnfinishedHelpTag),
    button("OKButton", 146, "OK"),
    button("CancelButton", 238, "Cancel"),
    button("ApplyButton", 329, "Apply", false),
};

// Runs top to bottom, with the brightness buttons from dimmest (3) to brightest (0) as they appear
// on screen, then OK, Cancel and Apply from left to right.
constexpr ControlRef kKeyboardOrder[] = {
    {"PowerOffTime"},      {"CalibrationFactor"}, {"LEDBrightness", 3},
    {"LEDBrightness", 2},  {"LEDBrightness", 1},  {"LEDBrightness", 0},
    {"OKButton"},          {"CancelButton"},      {"ApplyButton"},
};

}  // namespace

std::span<const ControlDecl> controls() {
  return kControls;
}

std::span<const ControlRef> keyboardOrder() {
  return kKeyboardOrder;
}

}  // namespace othersettingslayout
