/*
 * Lays out the sweep-memory editor as two matching groups, Sweep 1 and Sweep 2, followed by the
 * three dialog buttons below both. Each group holds four number fields under centred headings, a
 * Repeat box and a reason line. The second group is the first moved down by kSecondGroupDown, and
 * its children's tops add the same amount, so both groups line up. controls() and keyboardOrder()
 * return spans over the static tables.
 */
#include "editors/EditSweepMemoriesLayout.h"

#include "platform/ReasonLine.h"

namespace sweepmemorieslayout {
namespace {

using platform::ControlDecl;
using platform::ControlRef;
using enum platform::ControlKind;
using platform::TextAlign;

// Only the three buttons are given this; every other declaration leaves .anchors unset.
constexpr unsigned kLT = platform::kAnchorLeftTop;
// These become maxLength for the frequency fields and for the step-time fields.
constexpr int kFrequencyCharacters = 11;
constexpr int kStepTimeCharacters = 5;
// The second group stands this much lower than the first.
constexpr int kSecondGroupDown = 164;

constexpr ControlDecl heading(const char* name, const char* group, int left, int top,
                              int width, const char* text) {
  return {.kind = Label, .name = name, .parent = group, .left = left, .top = top,
          .width = width, .height = 20, .text = text, .alignment = TextAlign::Centre};
}

// Each field is right-aligned and capped at characters. helpTag carries the field's own
// descriptive text.
constexpr ControlDecl numberField(const char* name, const char* group, int left, int top,
                                  int width, const char* helpTag, int characters) {
  return {.kind = TextField, .name = name, .parent = group, .left = left, .top = top,
          .width = width, .height = 22, .helpTag = helpTag, .alignment = TextAlign::Right,
          .maxLength = characters};
}

// Both Repeat boxes share the left edge, size, caption and help text; only their name, group and
// top differ.
constexpr ControlDecl repeatBox(const char* name, const char* group, int top) {
  return {.kind = CheckBox, .name = name, .parent = group, .left = 160, .top = top,
          .width = 100, .height = 20, .text = "Repeat",
          .helpTag = "Sweep repeats continuously"};
}

// The line beside "Repeat" that says why a sweep the user changed is not written.
constexpr ControlDecl unwrittenLine(const char* name, const char* group, int top) {
  // Left 268 clears the Repeat box, which ends at 160 + 100 = 260, and width 136 reaches 404,
  // inside the group's right edge at 9 + 402 = 411. Height 64 from top 104 ends at 168, above the
  // group's bottom at 173.
  return platform::reason_line::declaration(name, group, 268, top, 136, 64);
}

constexpr ControlDecl button(const char* name, int left, const char* caption,
                             bool enabled = true) {
  return {.kind = PushButton, .name = name, .left = left, .top = 350, .width = 80,
          .height = 20, .anchors = kLT, .text = caption, .enabled = enabled};
}

// Group 1 spans tops 21 to 173 (21 plus its height of 152). Group 2 starts at 21 + 164 = 185,
// which leaves a gap of 12 between the groups.
constexpr int kDown = kSecondGroupDown;

// The buttons are created as Apply, Cancel, OK, which is right to left on screen; kKeyboardOrder
// reverses them. Apply starts disabled.
constexpr ControlDecl kControls[] = {
    {.kind = GroupBox, .name = "GroupBox1", .left = 9, .top = 21, .width = 402, .height = 152,
     .text = "Sweep 1"},
    heading("StaticText1", "GroupBox1", 33, 50, 100, "Start Frequency"),
    numberField("Sweep1StartFreq", "GroupBox1", 33, 75, 100, "Start frequency in MHz",
                kFrequencyCharacters),
    heading("StaticText2", "GroupBox1", 160, 50, 100, "End Frequency"),
    numberField("Sweep1EndFreq", "GroupBox1", 161, 75, 100, "End frequency in MHz",
                kFrequencyCharacters),
    heading("StaticText3", "GroupBox1", 288, 50, 100, "Step Frequency"),
    numberField("Sweep1StepFreq", "GroupBox1", 289, 75, 100, "Step size in MHz",
                kFrequencyCharacters),
    heading("StaticText4", "GroupBox1", 32, 109, 117, "Step Time (mSec)"),
    numberField("Sweep1StepTime", "GroupBox1", 33, 134, 73, "Milliseconds between steps",
                kStepTimeCharacters),
    repeatBox("Sweep1Repeat", "GroupBox1", 134),
    unwrittenLine("Sweep1Unwritten", "GroupBox1", 104),
    {.kind = GroupBox, .name = "GroupBox2", .left = 9, .top = 21 + kDown, .width = 402,
     .height = 152, .text = "Sweep 2"},
    heading("StaticText5", "GroupBox2", 33, 50 + kDown, 100, "Start Frequency"),
    numberField("Sweep2StartFreq", "GroupBox2", 33, 75 + kDown, 100, "Start frequency in MHz",
                kFrequencyCharacters),
    heading("StaticText6", "GroupBox2", 160, 50 + kDown, 100, "End Frequency"),
    numberField("Sweep2EndFreq", "GroupBox2", 161, 75 + kDown, 100, "End frequency in MHz",
                kFrequencyCharacters),
    heading("StaticText7", "GroupBox2", 288, 50 + kDown, 100, "Step Frequency"),
    numberField("Sweep2StepFreq", "GroupBox2", 289, 75 + kDown, 100, "Step size in MHz",
                kFrequencyCharacters),
    heading("StaticText8", "GroupBox2", 32, 109 + kDown, 117, "Step Time (mSec)"),
    numberField("Sweep2StepTime", "GroupBox2", 33, 134 + kDown, 73,
                "Milliseconds between steps", kStepTimeCharacters),
    repeatBox("Sweep2Repeat", "GroupBox2", 134 + kDown),
    unwrittenLine("Sweep2Unwritten", "GroupBox2", 104 + kDown),
    button("ApplyButton", 331, "Apply", false),
    button("CancelButton", 240, "Cancel"),
    button("OKButton", 148, "OK"),
};

// Lists each group's fields in reading order and then its Repeat box. Headings and reason lines
// are left out of the list.
constexpr ControlRef kKeyboardOrder[] = {
    {"Sweep1StartFreq"}, {"Sweep1EndFreq"}, {"Sweep1StepFreq"}, {"Sweep1StepTime"},
    {"Sweep1Repeat"},    {"Sweep2StartFreq"}, {"Sweep2EndFreq"}, {"Sweep2StepFreq"},
    {"Sweep2StepTime"},  {"Sweep2Repeat"},    {"OKButton"},      {"CancelButton"},
    {"ApplyButton"},
};

}  // namespace

std::span<const ControlDecl> controls() {
  return kControls;
}

std::span<const ControlRef> keyboardOrder() {
  return kKeyboardOrder;
}

}  // namespace sweepmemorieslayout
