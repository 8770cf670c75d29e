#pragma once

#include <QByteArray>

class QTextDocument;

namespace platform {

// What reading an RTF text found besides the text itself.
struct RtfReadResult {
  // The text was one whole RTF group: it began with "{\rtf" and every group it opened
  // was closed. False for truncated or damaged input, whose readable part is still shown.
  bool complete = false;
};

// Reads an RTF text (the kind a licence or release notes are written in) into the
// document, replacing what it held. Understands groups, paragraphs ("\par"), line
// breaks, tabs, bold, italic, underline, font size, paragraph alignment, the "\'hh"
// characters of the Windows-1252 code page, "\uN" characters with their fallback
// skipped ("\ucN"), and the usual symbols (dashes, quotes, bullet). Font and colour
// tables, style sheets, document information, pictures, headers, footers and every
// "\*" destination are skipped. Unknown control words are ignored.
//
// Never fails: damaged or truncated input gives what could be read up to the damage.
// Time and memory grow linearly with the input; no input makes it loop or recurse.
RtfReadResult readRtf(const QByteArray& rtf, QTextDocument& document);

}  // namespace platform
