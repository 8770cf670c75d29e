#pragma once

#include <QString>

namespace platform {

// Line ends as text from elsewhere brings them: CR LF (one line end), CR, LF, and the
// Unicode line and paragraph separators.
bool isLineEnd(QChar c);

// Whether a one-line field draws the character as a blank although it holds another: a
// line end, a control character (a tab, which it draws as a wider blank, a vertical tab,
// a form feed, an escape, a NUL), the object replacement character, or a blank of
// another width or kind (a no-break space, the spaces U+2000 to U+200A, the narrow
// no-break space, the ideographic space), such as web pages and documents bring along.
bool isDrawnAsBlank(QChar c);

// Whether the character is a line end, a control character other than the tab or the
// object replacement character: characters no file is named with, which even a field
// holding a path takes as the blank it draws.
bool isBlankEvenInAPath(QChar c);

// Whether a one-line field draws the character as nothing at all: the format characters
// (a zero-width space or joiner, a soft hyphen, a byte order mark, the direction marks
// and controls, the tag characters) and the variation selectors, save the few format
// characters that are drawn as signs of their own (the Arabic number signs and the like).
bool isDrawnAsNothing(char32_t c);

// The text with each line end written as one blank, for a place that holds one line.
QString lineEndsAsBlanks(const QString& text);

// What a one-line field holds once a text has come into it (typed, a paste, a drop,
// text set by code), `caret` standing at the end of what came in, so that the field
// holds what it shows: every character drawn as nothing goes, the line ends just before
// the caret are dropped, since a copied line or cell brings its line end along, and
// every other line end, like every other character the field draws as a blank, becomes
// one blank. "14.25\n" gives "14.25"; "V;\nI;\n" gives "V; I;"; "A\x0bB" gives "A B";
// "14.25" with a no-break space gives "14.25 "; "V;" U+200B "I;" gives "V;I;". `caret`
// moves with the text.
QString keptOnOneLine(QString text, qsizetype& caret);

// The same for a text that comes in whole, with the caret after it.
QString keptOnOneLine(const QString& text);

// What a one-line field that holds a path of the file system keeps of a text: a name may
// hold any character but a line end, a blank of another kind or one drawn as nothing
// among them, and must keep it to name its file or folder. Only line ends and control
// characters other than the tab are dealt with, as keptOnOneLine does.
QString pathKeptOnOneLine(QString text, qsizetype& caret);

}  // namespace platform
