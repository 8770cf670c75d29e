/*
 * Declares the frequency-memories editor's controls and keyboard order as constant tables. A group
 * box holds twelve band memory fields in two columns of six, each with a right-aligned band label,
 * plus a factory-default button and a reason line. The OK, Cancel and Apply row lies below.
 * controls() and keyboardOrder() hand the tables out as spans.
 */
#include "editors/EditFrequencyMemoriesLayout.h"

#include "platform/ReasonLine.h"

namespace freqmemorieslayout {
namespace {

using platform::ControlDecl;
using platform::ControlRef;
using enum platform::ControlKind;
using platform::TextAlign;

constexpr unsigned kLT = platform::kAnchorLeftTop;
// The longest default text, "144.220000", has 10 characters, so the limit leaves one to spare.
constexpr int kFrequencyCharacters = 11;

// A band label at the left of its memory field.
constexpr ControlDecl bandLabel(const char* name, int left, int top, const char* text) {
  return {.kind = Label, .name = name, .parent = "GroupBox1", .left = left, .top = top,
          .width = 31, .height = 20, .text = text, .alignment = TextAlign::Right};
}

// Each field sits 50 pixels right of its label (75 against 25, and 270 against 220). It is
// right-aligned and limited to kFrequencyCharacters.
constexpr ControlDecl freqMem(int index, int left, int top, const char* text) {
  return {.kind = TextField, .name = "FreqMem", .index = index, .parent = "GroupBox1",
          .left = left, .top = top, .width = 93, .height = 22, .text = text,
          .helpTag = "Enter frequency in MHz, e.g., 14.250", .alignment = TextAlign::Right,
          .maxLength = kFrequencyCharacters};
}

// All three buttons share top 350. "Apply" is declared disabled, so it starts off until the
// frame's change check enables it.
constexpr ControlDecl button(const char* name, int left, const char* caption,
                             bool enabled = true) {
  return {.kind = PushButton, .name = name, .left = left, .top = 350, .width = 80,
          .height = 20, .anchors = kLT, .text = caption, .enabled = enabled};
}

// Rows lie 39 pixels apart (27, 66, 105 and so on). The group box spans 20 to 400 across, the same
// right edge as the Apply button (320 + 80).
constexpr ControlDecl kControls[] = {
    {.kind = GroupBox, .name = "GroupBox1", .left = 20, .top = 14, .width = 380, .height = 324},
    bandLabel("StaticText1", 25, 27, "160"),
    freqMem(0, 75, 27, "1.820000"),
    bandLabel("StaticText2", 25, 66, "80"),
    freqMem(1, 75, 66, "3.520000"),
    bandLabel("StaticText3", 25, 105, "60"),
    freqMem(2, 75, 105, "5.330500"),
    bandLabel("StaticText4", 25, 144, "40"),
    freqMem(3, 75, 144, "7.020000"),
    bandLabel("StaticText5", 25, 183, "30"),
    freqMem(4, 75, 183, "10.120000"),
    bandLabel("StaticText6", 25, 222, "20"),
    freqMem(5, 75, 222, "14.020000"),
    bandLabel("StaticText7", 220, 27, "17"),
    freqMem(6, 270, 27, "18.120000"),
    bandLabel("StaticText8", 220, 66, "15"),
    freqMem(7, 270, 66, "21.020000"),
    bandLabel("StaticText9", 220, 105, "12"),
    freqMem(8, 270, 105, "24.900000"),
    bandLabel("StaticText10", 220, 144, "10"),
    freqMem(9, 270, 144, "28.020000"),
    bandLabel("StaticText11", 220, 183, "6"),
    freqMem(10, 270, 183, "50.120000"),
    bandLabel("StaticText12", 220, 222, "2"),
    // One pixel above its label (221 against 222), unlike the other fields, which line
    // up with theirs: every control of this window keeps its fixed place, this one too.
    freqMem(11, 270, 221, "144.220000"),
    {.kind = PushButton, .name = "DefaultButton", .parent = "GroupBox1", .left = 117,
     .top = 281, .width = 186, .height = 20, .anchors = kLT,
     .text = "Set All to Factory Default"},
    // Under the button: names the memories the user typed that are not written.
    platform::reason_line::declaration("Unwritten", "GroupBox1", 30, 305, 360, 32,
                                TextAlign::Centre),
    button("ApplyButton", 320, "Apply", false),
    button("CancelButton", 229, "Cancel"),
    button("OKButton", 137, "OK"),
};

// Tab runs down the left column (160 to 20 m), then down the right column, then to the default
// button, OK, Cancel and Apply. The labels and the reason line are skipped.
constexpr ControlRef kKeyboardOrder[] = {
    {"FreqMem", 0}, {"FreqMem", 1}, {"FreqMem", 2},  {"FreqMem", 3},
    {"FreqMem", 4}, {"FreqMem", 5}, {"FreqMem", 6},  {"FreqMem", 7},
    {"FreqMem", 8}, {"FreqMem", 9}, {"FreqMem", 10}, {"FreqMem", 11},
    {"DefaultButton"}, {"OKButton"}, {"CancelButton"}, {"ApplyButton"},
};

}  // namespace

// The tables are constexpr arrays at namespace scope, so the spans stay valid for the whole
// program.
std::span<const ControlDecl> controls() {
  return kControls;
}

std::span<const ControlRef> keyboardOrder() {
  return kKeyboardOrder;
}

}  // namespace freqmemorieslayout
