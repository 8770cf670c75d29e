#pragma once

#include <QString>

namespace platform {

// Line ends as text from elsewhere brings them: CR LF (one line end), CR, LF, and the
// Unicode line and paragraph separators.
bool isLineEnd(QChar c);

// Whether a one-line field draws the character as a blank although it holds another:
// a line end, a control character other than the tab (a vertical tab, a form feed, an
// escape, a NUL), or the object replacement character.
bool isDrawnAsBlank(QChar c);

// The text with each line end written as one blank, for a place that holds one line.
QString lineEndsAsBlanks(const QString& text);

// What a one-line field holds once a text with line ends has come into it (a paste, a
// drop, text set by code), `caret` standing at the end of what came in: the line ends
// just before the caret are dropped, since a copied line or cell brings its line end
// along, and every other line end, like every other character the field draws as a
// blank, becomes one blank, so that the field holds what it shows. "14.25\n" gives
// "14.25"; "V;\nI;\n" gives "V; I;"; "A\x0bB" gives "A B". `caret` moves with the text.
QString keptOnOneLine(QString text, qsizetype& caret);

// The same for a text that comes in whole, with the caret after it.
QString keptOnOneLine(const QString& text);

}  // namespace platform
