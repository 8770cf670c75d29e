#pragma once

class QWidget;

// Makes a window one of the program's own: it belongs to the main window, so it never
// keeps the program alive on its own and goes when the program ends, and it carries the
// shared menu bar (or, for a dialog, the menu items' shortcuts: Quit works from it).
// Call it in the window's constructor, after its window flags are set.
void joinProgram(QWidget& window);
