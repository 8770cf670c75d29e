#pragma once

#include "platform/layout/ControlDecl.h"

#include <QSize>
#include <QString>

#include <span>

// The main window's layout: its own settings, its 99 controls with a face in creation
// order and, made after them, the Operate page's line that says why a frequency was not
// sent, and the keyboard order of its pages.
namespace window1layout {

inline const QString kTitle = QStringLiteral("Quillmet RZ7 Utility");
// The content size the control rectangles are made for.
constexpr QSize kContentSize{600, 540};
// The user cannot make the content smaller; 30 pixels more than the layout's height.
constexpr QSize kMinimumContentSize{600, 570};
constexpr QSize kMaximumContentSize{32000, 32000};

std::span<const platform::ControlDecl> controls();
// The whole window's Tab order: the tab panel, then each page's controls page by page.
std::span<const platform::ControlRef> keyboardOrder();

}  // namespace window1layout
