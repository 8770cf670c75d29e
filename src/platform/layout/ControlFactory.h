#pragma once

#include "platform/layout/ControlDecl.h"

#include <QFont>

class QWidget;

namespace platform {

// Makes the widget of a declared control under `parent` and gives it the declaration's
// object name, caption or text, help tag, font, colour, alignment and start state.
// `made`, when given, is a widget the window has made itself under `parent` (a canvas
// that draws the window's own picture): it gets the same settings instead of a new one.
// Placing it is the layout builder's job.
QWidget* makeControl(const ControlDecl& decl, QWidget* parent, const QFont& standardFont,
                     QWidget* made = nullptr);

// The declaration's font: the standard font at the declared size and weight. The size is
// always set on the control itself, so a control never takes the size of a group box
// that holds it.
QFont controlFont(const ControlDecl& decl, const QFont& standardFont);

}  // namespace platform
