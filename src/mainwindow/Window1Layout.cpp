/*
 * Builds the main window's controls as one constant table of ControlDecl entries and its keyboard
 * focus order as a second table of ControlRef entries, each handed out by an accessor as a
 * read-only span. Small constexpr helpers build the repeated kinds of control (memory buttons,
 * band labels, output-level radio buttons with their labels, and macro buttons), so only index,
 * position and text change from call to call. Each entry ties a control to a tab page by the page
 * numbers below. Where a control sits in a group box, it can name that box as its parent. The
 * focus table refers to controls by name and, for control arrays, by index, so its order does not
 * depend on the order of creation.
 */
#include "mainwindow/Window1Layout.h"

#include "platform/ReasonLine.h"

namespace window1layout {
namespace {

using platform::ControlDecl;
using platform::ControlRef;
using enum platform::ControlKind;
using platform::TextAlign;

// Short aliases for the platform's anchor masks, as the entries below use them; an entry that
// names no anchors keeps ControlDecl's default.
constexpr unsigned kLT = platform::kAnchorLeftTop;
constexpr unsigned kLR = platform::kAnchorLeftRight;
constexpr unsigned kAll = platform::kAnchorAll;
constexpr unsigned kBottom = platform::kAnchorBottom;

// The Firmware page's headings.
constexpr QRgb kHeadingBlue = 0x0046D7;

// Page numbers for .page, in the same order as the captions in the tab panel's text, which are
// separated by \r: Port is the first caption and Command Tester the fifth. The entries that leave
// .page unset, the tab panel and the status label, are on no page.
constexpr int kPort = 1;
constexpr int kFirmware = 2;
constexpr int kOperate = 3;
constexpr int kConfiguration = 4;
constexpr int kTester = 5;

// A frequency-memory button; members are made in the order 0 to 7, 9, 8, 10, 11.
constexpr ControlDecl freqMemory(int index, int left, int top, const char* caption) {
  // Every memory button is 100 by 20 inside GroupBox5. The calls below place them in two columns
  // at left 82 and 251, in rows 37 pixels apart from top 186, so index 4 sits at (82, 334) and
  // index 11 at (251, 371).
  return {.kind = PushButton, .name = "FreqMemory", .index = index, .parent = "GroupBox5",
          .page = kOperate, .left = left, .top = top, .width = 100, .height = 20,
          .anchors = kLT, .text = caption};
}

// A band label at the left of a memory button.
constexpr ControlDecl bandLabel(const char* name, int left, int top, const char* text) {
  // Band labels are 32 wide and right-aligned, so the text ends next to its button. At left 38 a
  // label ends at 70, 12 pixels short of the button column at 82. At left 206 it ends at 238,
  // short of the column at 251. At left 410 it ends at 442, short of the sweep buttons at 454.
  return {.kind = Label, .name = name, .page = kOperate, .left = left, .top = top,
          .width = 32, .height = 20, .text = text, .alignment = TextAlign::Right};
}

// An output-level radio button; members are made in the order 3, 2, 1, 0.
constexpr ControlDecl outputLevel(int index, int top, const char* helpTag) {
  // All four radio buttons share left 522 and one 23-by-20 size; only index, top and help tag
  // vary. Their tops are 25 pixels apart, from 83 for index 3 down to 158 for index 0, so the
  // highest level is at the bottom.
  return {.kind = RadioButton, .name = "OutputLevel", .index = index, .parent = "GroupBox7",
          .page = kOperate, .left = 522, .top = top, .width = 23, .height = 20,
          .helpTag = helpTag};
}

// The label for one output level. Each call gives it the same top and help tag as its radio
// button, so the pair lines up and carries one hint. At left 445 and width 71 it ends at 516, 6
// pixels left of the buttons at 522.
constexpr ControlDecl levelLabel(const char* name, int top, const char* text,
                                 const char* helpTag) {
  return {.kind = Label, .name = name, .parent = "GroupBox7", .page = kOperate, .left = 445,
          .top = top, .width = 71, .height = 20, .text = text, .helpTag = helpTag,
          .alignment = TextAlign::Right};
}

// A macro button of the Command Tester page, in three rows of five.
constexpr ControlDecl macroButton(int index, int left, int top, const char* caption) {
  // The calls below put columns 114 pixels apart from left 22 (a 100-pixel button plus a 14-pixel
  // gap) and rows 28 apart from top 99. The index is row times five plus column: index 7 is row 1,
  // column 2, at (250, 127), captioned Macro 8.
  return {.kind = PushButton, .name = "CommandMacroButton", .index = index,
          .parent = "MacroButtonsGroupBox", .page = kTester, .left = left, .top = top,
          .width = 100, .height = 20, .anchors = kLT, .text = caption};
}

// The Operate page's line under the frequency field that says why the frequency was not
// sent, across the rest of the box "Current Frequency (MHz)". Made after every control
// of the layout, so that it keeps their numbers.
constexpr ControlDecl frequencyNotSentLine() {
  // The platform helper builds the line's declaration from its name, parent and rectangle but
  // takes no page, so the page is set afterwards. Its left of 47 lines it up with CurrentFreq. Its
  // top of 119 falls just below that field's bottom at 93 + 25 = 118. Its right edge at 47 + 318 =
  // 365 stays inside GroupBox6, which ends at 30 + 340 = 370.
  ControlDecl line =
      platform::reason_line::declaration("FrequencyNotSent", "GroupBox6", 47, 119, 318, 22);
  line.page = kOperate;
  return line;
}

// The order of this array is the order of creation, which the numbered comments below count from
// 1; the reason line that closes it is the 100th entry. Every group box named as a .parent here
// appears earlier than the entries that name it, so a box is made before its contents. Fields an
// entry leaves out take ControlDecl's own default member values. To move a control from one tab to
// another, change its .page and, where it has one, its .parent box.
constexpr ControlDecl kControls[] = {
    // 1: the tab panel, outside the pages.
    {.kind = TabPanel, .name = "TabPanel1", .left = 8, .top = 0, .width = 583, .height = 510,
     .anchors = kAll, .text = "Port\rFirmware\rOperate\rConfiguration\rCommand Tester",
     .textSize = 12},

    // 2-5: Port page.
    {.kind = Label, .name = "StaticText18", .page = kPort, .left = 89, .top = 86,
     .width = 252, .height = 20, .text = "Choose Serial Port connected to RZ7:"},
    {.kind = PopupMenu, .name = "SerialPortMenu", .page = kPort, .left = 89, .top = 118,
     .width = 142, .height = 20, .helpTag = "Choose port connected to the RZ7"},
    {.kind = CheckBox, .name = "PortCheck", .page = kPort, .left = 88, .top = 166,
     .width = 19, .height = 20, .visible = false},
    {.kind = TextField, .name = "PortField", .page = kPort, .left = 112, .top = 165,
     .width = 117, .height = 20, .text = "/dev/ttyUSB0", .visible = false},

    // 6-22: Firmware page.
    {.kind = Label, .name = "StaticText1", .page = kFirmware, .left = 37, .top = 33,
     .width = 149, .height = 20, .text = "Folder Location", .textSize = 12,
     .colour = kHeadingBlue, .multiLine = true},
    {.kind = GroupBox, .name = "GroupBox2", .page = kFirmware, .left = 27, .top = 49,
     .width = 546, .height = 78, .anchors = kLR, .textSize = 12},
    {.kind = TextField, .name = "FolderPath", .parent = "GroupBox2", .page = kFirmware,
     .left = 35, .top = 92, .width = 525, .height = 22, .anchors = kLR,
     .helpTag = "Local folder for firmware files", .focusRing = false},
    {.kind = Label, .name = "StaticText21", .parent = "GroupBox2", .page = kFirmware,
     .left = 37, .top = 69, .width = 213, .height = 20,
     .text = "Local folder for firmware files:", .textSize = 12},
    {.kind = PushButton, .name = "DefaultButton", .parent = "GroupBox2", .page = kFirmware,
     .left = 380, .top = 60, .width = 80, .height = 20, .anchors = kLT, .text = "Default"},
    {.kind = PushButton, .name = "BrowseButton", .parent = "GroupBox2", .page = kFirmware,
     .left = 482, .top = 60, .width = 80, .height = 20, .anchors = kLT, .text = "Browse"},
    {.kind = Label, .name = "StaticText22", .page = kFirmware, .left = 37, .top = 136,
     .width = 149, .height = 20, .text = "Check for New Files", .textSize = 12,
     .colour = kHeadingBlue, .multiLine = true},
    {.kind = GroupBox, .name = "CheckNewFilesGroup", .page = kFirmware, .left = 27, .top = 152,
     .width = 546, .height = 51, .anchors = kLR, .textSize = 12},
    {.kind = Label, .name = "SerialNumberText", .page = kFirmware, .left = 37, .top = 212,
     .width = 117, .height = 20, .text = "Firmware Revision", .textSize = 12,
     .colour = kHeadingBlue, .multiLine = true},
    {.kind = GroupBox, .name = "DownloadGroup", .page = kFirmware, .left = 27, .top = 228,
     .width = 546, .height = 61, .anchors = kLR, .textSize = 12},
    {.kind = Label, .name = "StaticText5", .parent = "DownloadGroup", .page = kFirmware,
     .left = 74, .top = 238, .width = 101, .height = 20, .text = "Installed in RZ7",
     .textSize = 12},
    {.kind = Label, .name = "StaticText6", .parent = "DownloadGroup", .page = kFirmware,
     .left = 188, .top = 238, .width = 70, .height = 20, .text = "Available", .textSize = 12},
    {.kind = Label, .name = "MCUinstalledText", .parent = "DownloadGroup", .page = kFirmware,
     .left = 82, .top = 260, .width = 66, .height = 20, .text = "??.??", .textSize = 12,
     .alignment = TextAlign::Centre},
    {.kind = Label, .name = "MCUavailableText", .parent = "DownloadGroup", .page = kFirmware,
     .left = 193, .top = 260, .width = 55, .height = 20, .text = "missing", .textSize = 12},
    {.kind = Label, .name = "StaticText23", .page = kFirmware, .left = 37, .top = 297,
     .width = 82, .height = 20, .text = "Activity Log", .textSize = 12,
     .colour = kHeadingBlue, .multiLine = true},
    {.kind = GroupBox, .name = "GroupBox1", .page = kFirmware, .left = 27, .top = 315,
     .width = 546, .height = 185, .anchors = kAll, .textSize = 12},
    {.kind = TextArea, .name = "StatusField", .parent = "GroupBox1", .page = kFirmware,
     .left = 35, .top = 323, .width = 528, .height = 168, .anchors = kAll, .textSize = 12,
     .focusRing = false, .verticalScrollBar = true, .horizontalScrollBar = true},

    // 23-41: Command Tester page, first part.
    {.kind = GroupBox, .name = "MacroButtonsGroupBox", .page = kTester, .left = 15, .top = 93,
     .width = 570, .height = 90},
    macroButton(0, 22, 99, "Macro 1"),
    macroButton(1, 136, 99, "Macro 2"),
    macroButton(2, 250, 99, "Macro 3"),
    macroButton(3, 364, 99, "Macro 4"),
    macroButton(4, 478, 99, "Macro 5"),
    macroButton(5, 22, 127, "Macro 6"),
    macroButton(6, 136, 127, "Macro 7"),
    macroButton(7, 250, 127, "Macro 8"),
    macroButton(8, 364, 127, "Macro 9"),
    macroButton(9, 478, 127, "Macro 10"),
    macroButton(10, 22, 155, "Macro 11"),
    macroButton(11, 136, 155, "Macro 12"),
    macroButton(12, 250, 155, "Macro 13"),
    macroButton(13, 362, 155, "Macro 14"),
    macroButton(14, 478, 155, "Macro 15"),
    {.kind = Label, .name = "StaticText19", .page = kTester, .left = 15, .top = 40,
     .width = 447, .height = 20, .text = "Enter RZ7 command. Return key or semicolon sends:",
     .textSize = 12},
    {.kind = TextArea, .name = "TesterTermField", .page = kTester, .left = 15, .top = 195,
     .width = 568, .height = 298, .anchors = kAll, .enabled = false,
     .verticalScrollBar = true, .horizontalScrollBar = false},
    {.kind = TextField, .name = "TesterField", .page = kTester, .left = 15, .top = 64,
     .width = 569, .height = 25, .anchors = kLR, .enabled = false},

    // 42-78: Operate page.
    {.kind = GroupBox, .name = "GroupBox5", .page = kOperate, .left = 30, .top = 158,
     .width = 340, .height = 300, .text = "Frequency Memories"},
    freqMemory(0, 82, 186, "1.820000"),
    freqMemory(1, 82, 223, "3.520000"),
    freqMemory(2, 82, 260, "5.330500"),
    freqMemory(3, 82, 297, "7.020000"),
    freqMemory(4, 82, 334, "10.120000"),
    freqMemory(5, 82, 371, "14.020000"),
    freqMemory(6, 251, 186, "18.120000"),
    freqMemory(7, 251, 223, "21.020000"),
    freqMemory(9, 250, 297, "28.020000"),
    freqMemory(8, 251, 260, "24.900000"),
    freqMemory(10, 251, 334, "50.120000"),
    freqMemory(11, 251, 371, "144.220000"),
    {.kind = PushButton, .name = "Edit", .parent = "GroupBox5", .page = kOperate, .left = 166,
     .top = 420, .width = 89, .height = 20, .anchors = kLT, .text = "Edit"},
    {.kind = GroupBox, .name = "GroupBox6", .page = kOperate, .left = 30, .top = 54,
     .width = 340, .height = 89, .text = "Current Frequency (MHz)"},
    {.kind = UpDownArrows, .name = "UpDownArrows1", .parent = "GroupBox6", .page = kOperate,
     .left = 145, .top = 94, .width = 13, .height = 23, .tabStop = false},
    {.kind = TextField, .name = "StepSize", .parent = "GroupBox6", .page = kOperate,
     .left = 251, .top = 92, .width = 95, .height = 25, .helpTag = "Up/down step size in MHz",
     .alignment = TextAlign::Right},
    {.kind = Label, .name = "StaticText26", .parent = "GroupBox6", .page = kOperate,
     .left = 175, .top = 94, .width = 71, .height = 20, .text = "Step Size:",
     .alignment = TextAlign::Right},
    {.kind = TextField, .name = "CurrentFreq", .page = kOperate, .left = 47, .top = 93,
     .width = 95, .height = 25, .helpTag = "Current frequency in MHz",
     .alignment = TextAlign::Right},
    {.kind = GroupBox, .name = "GroupBox7", .page = kOperate, .left = 437, .top = 54,
     .width = 117, .height = 141, .text = "Output Level"},
    outputLevel(3, 83, "1 uV, S2 to S3"),
    levelLabel("StaticText27", 83, "-107 dBm", "1 uV, S2 to S3"),
    outputLevel(2, 108, "50 uV, S9"),
    levelLabel("StaticText28", 108, "-73 dBm", "50 uV, S9"),
    levelLabel("StaticText29", 133, "-33 dBm", "5000 uV, S9 + 40 dB"),
    outputLevel(1, 133, "5000 uV, S9 + 40 dB"),
    // 0 dBm is 1 mW, about 0.22 V into the generator's 50 ohms.
    outputLevel(0, 158, "0.22 V"),
    levelLabel("StaticText30", 158, "0 dBm", "0.22 V"),
    bandLabel("StaticText31", 38, 186, "160"),
    bandLabel("StaticText32", 38, 223, "80"),
    bandLabel("StaticText33", 38, 260, "60"),
    bandLabel("StaticText34", 38, 297, "40"),
    bandLabel("StaticText35", 38, 334, "30"),
    bandLabel("StaticText36", 38, 371, "20"),
    {.kind = CheckBox, .name = "EnableOutput", .page = kOperate, .left = 437, .top = 260,
     .width = 135, .height = 20, .text = "Enable Output",
     .helpTag = "Check to enable RF output"},
    bandLabel("StaticText43", 410, 297, "PF1"),
    bandLabel("StaticText44", 410, 334, "PF2"),

    // 79-83: the buttons of the Port and Firmware pages.
    {.kind = PushButton, .name = "RefreshPortButton", .page = kPort, .left = 296, .top = 119,
     .width = 160, .height = 20, .text = "Refresh Port List"},
    {.kind = PushButton, .name = "TestCommunicationsButton", .page = kPort, .left = 296,
     .top = 165, .width = 160, .height = 20, .anchors = kLT, .text = "Test Communications"},
    {.kind = PushButton, .name = "GetRevButton", .page = kFirmware, .left = 35, .top = 168,
     .width = 192, .height = 20, .anchors = kLT, .text = "Check Revisions Now",
     .helpTag = "Check revisions now"},
    {.kind = PushButton, .name = "CopyNewFilesButton", .page = kFirmware, .left = 352,
     .top = 168, .width = 210, .height = 20, .anchors = kLT,
     .text = "Copy New Files from Quillmet"},
    {.kind = PushButton, .name = "SendRZ7Button", .page = kFirmware, .left = 352, .top = 248,
     .width = 210, .height = 20, .anchors = kLT, .text = "Send Firmware to RZ7",
     .enabled = false},

    // 84-93: Operate page, right band labels and the sweep column.
    bandLabel("StaticText37", 206, 186, "17"),
    bandLabel("StaticText38", 206, 223, "15"),
    bandLabel("StaticText39", 206, 260, "12"),
    bandLabel("StaticText40", 206, 297, "10"),
    bandLabel("StaticText41", 206, 334, "6"),
    bandLabel("StaticText42", 206, 371, "2"),
    {.kind = PushButton, .name = "Sweep1", .page = kOperate, .left = 454, .top = 297,
     .width = 100, .height = 20, .anchors = kLT, .text = "Sweep 1"},
    {.kind = PushButton, .name = "Sweep2", .page = kOperate, .left = 454, .top = 334,
     .width = 100, .height = 20, .anchors = kLT, .text = "Sweep 2"},
    {.kind = PushButton, .name = "Sweep21", .page = kOperate, .left = 454, .top = 371,
     .width = 100, .height = 20, .anchors = kLT, .text = "Edit Sweeps"},
    {.kind = PushButton, .name = "Info", .page = kOperate, .left = 454, .top = 408,
     .width = 100, .height = 20, .anchors = kLT, .text = "Info"},

    // 94-96: Configuration page.
    {.kind = PushButton, .name = "EditFrequencyMemories", .page = kConfiguration, .left = 64,
     .top = 97, .width = 222, .height = 20, .anchors = kLT, .text = "Edit Frequency Memories"},
    {.kind = PushButton, .name = "EditSweepMemories", .page = kConfiguration, .left = 64,
     .top = 141, .width = 222, .height = 20, .anchors = kLT, .text = "Edit Sweep Memories"},
    {.kind = PushButton, .name = "EditOtherSettings", .page = kConfiguration, .left = 64,
     .top = 185, .width = 222, .height = 20, .anchors = kLT, .text = "Edit Other Settings"},

    // 97-98: Command Tester page, the buttons at its top right.
    {.kind = PushButton, .name = "EditMacrosButton1", .page = kTester, .left = 391, .top = 32,
     .width = 90, .height = 20, .anchors = kLT, .text = "Edit Macros"},
    {.kind = PushButton, .name = "ClearButton", .page = kTester, .left = 493, .top = 32,
     .width = 90, .height = 20, .anchors = kLT, .text = "Clear", .enabled = false},

    // 99: the status label below the panel, which nothing shows.
    {.kind = Label, .name = "DisplayStatus", .left = 8, .top = 519, .width = 549,
     .height = 18, .anchors = kBottom, .text = "Ready", .textSize = 11, .visible = false},
    frequencyNotSentLine(),
};

// Names controls rather than table positions, with an index for control arrays. FreqMemory
// therefore runs 0 to 11 here, although 9 is created before 8. OutputLevel runs 3 to 0, top to
// bottom as the buttons are placed. Group boxes, labels, the arrows, the hidden status label and
// the FrequencyNotSent line are not in the list. The invisible PortCheck and PortField are in it,
// and so are the controls that start disabled. Every name listed is declared in kControls, so a
// renamed control must be renamed here too.
constexpr ControlRef kKeyboardOrder[] = {
    {"TabPanel1"},
    // Port
    {"SerialPortMenu"}, {"PortCheck"}, {"PortField"}, {"RefreshPortButton"},
    {"TestCommunicationsButton"},
    // Firmware
    {"GetRevButton"}, {"DefaultButton"}, {"BrowseButton"}, {"FolderPath"},
    {"CopyNewFilesButton"}, {"StatusField"}, {"SendRZ7Button"},
    // Operate: the arrows take no focus.
    {"CurrentFreq"}, {"StepSize"},
    {"FreqMemory", 0}, {"FreqMemory", 1}, {"FreqMemory", 2}, {"FreqMemory", 3},
    {"FreqMemory", 4}, {"FreqMemory", 5}, {"FreqMemory", 6}, {"FreqMemory", 7},
    {"FreqMemory", 8}, {"FreqMemory", 9}, {"FreqMemory", 10}, {"FreqMemory", 11},
    {"Edit"},
    {"OutputLevel", 3}, {"OutputLevel", 2}, {"OutputLevel", 1}, {"OutputLevel", 0},
    {"EnableOutput"}, {"Sweep1"}, {"Sweep2"}, {"Sweep21"}, {"Info"},
    // Configuration
    {"EditFrequencyMemories"}, {"EditSweepMemories"}, {"EditOtherSettings"},
    // Command Tester
    {"EditMacrosButton1"}, {"ClearButton"}, {"TesterField"},
    {"CommandMacroButton", 0}, {"CommandMacroButton", 1}, {"CommandMacroButton", 2},
    {"CommandMacroButton", 3}, {"CommandMacroButton", 4}, {"CommandMacroButton", 5},
    {"CommandMacroButton", 6}, {"CommandMacroButton", 7}, {"CommandMacroButton", 8},
    {"CommandMacroButton", 9}, {"CommandMacroButton", 10}, {"CommandMacroButton", 11},
    {"CommandMacroButton", 12}, {"CommandMacroButton", 13}, {"CommandMacroButton", 14},
    {"TesterTermField"},
};

}  // namespace

// The span views the namespace-scope constant array, which lives for the whole program, so callers
// may keep it. Its size is the array's: 99 controls plus the reason line.
std::span<const ControlDecl> controls() {
  return kControls;
}

// Like controls(), a view of a static table; the table is not copied or rebuilt on each call.
std::span<const ControlRef> keyboardOrder() {
  return kKeyboardOrder;
}

}  // namespace window1layout
