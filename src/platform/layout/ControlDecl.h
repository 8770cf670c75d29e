#pragma once

#include <QRect>
#include <QRgb>

namespace platform {

// The control kinds a window layout can declare.
enum class ControlKind {
  TabPanel,
  Label,
  PopupMenu,
  CheckBox,
  TextField,
  GroupBox,
  PushButton,
  TextArea,
  UpDownArrows,
  RadioButton,
  // A surface that draws a picture; the window that declares it may make its own (see
  // LayoutBuilder::build), else it is left blank.
  Canvas,
};

// The window edges a control keeps its distance to while the window is resized. Left
// with Right stretches a control, Right alone moves it; the same for Top and Bottom.
// A control anchored to no edge keeps its place and size, as with Left and Top.
enum Anchor : unsigned {
  kAnchorNone = 0,
  kAnchorLeft = 1u << 0,
  kAnchorTop = 1u << 1,
  kAnchorRight = 1u << 2,
  kAnchorBottom = 1u << 3,
};
constexpr unsigned kAnchorLeftTop = kAnchorLeft | kAnchorTop;
constexpr unsigned kAnchorLeftRight = kAnchorLeft | kAnchorRight;
constexpr unsigned kAnchorAll = kAnchorLeft | kAnchorTop | kAnchorRight | kAnchorBottom;

enum class TextAlign { Default, Left, Centre, Right };

constexpr QRgb kBlack = 0x000000;

// One control of a window layout, as the layout tables give it. Left and Top are window
// coordinates (from the top-left corner of the window's content area), also for a
// control inside a group box or on a tab page. A control lies directly on its page, or
// on the window when its page is 0, unless it names the group box that holds it.
struct ControlDecl {
  ControlKind kind;
  // The control's name; the members of a control array share it.
  const char* name;
  // The member's index in its control array; -1 for a single control.
  int index = -1;
  // The group box that holds the control; empty for one on its page or the window.
  const char* parent = "";
  // The tab page, counted from 1; 0 outside the tab panel.
  int page = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  unsigned anchors = kAnchorNone;
  // A caption or a text at creation; a tab panel's captions are separated by "\r".
  const char* text = "";
  // The tip shown while the pointer rests on the control.
  const char* helpTag = "";
  // The text size in pixels, so that a control's text keeps to the box its layout gives
  // it whatever the screen's resolution; 0 is the standard size.
  int textSize = 0;
  bool bold = false;
  QRgb colour = kBlack;
  TextAlign alignment = TextAlign::Default;
  bool multiLine = false;
  // The most characters the user can type into a text field; 0 for no limit.
  int maxLength = 0;
  bool visible = true;
  bool enabled = true;
  bool tabStop = true;
  bool focusRing = true;
  // Scroll bars of a text area.
  bool verticalScrollBar = true;
  bool horizontalScrollBar = false;

  QRect rect() const { return QRect(left, top, width, height); }
};

// A control named in a keyboard order: a single control, or a member of an array.
struct ControlRef {
  const char* name;
  int index = -1;
};

}  // namespace platform
