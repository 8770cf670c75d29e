#pragma once

#include <QPoint>
#include <QRect>

// Where the macro editor opens: centred across the main window (computed in doubles and
// cut toward zero) and 40 pixels below its top edge. An editor 594 pixels wide over a
// main window 600 pixels wide at left edge 100 opens at left edge 103.
QPoint macroEditorPosition(const QRect& mainWindow, int editorWidth);
