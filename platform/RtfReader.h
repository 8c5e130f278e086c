#pragma once

#include <QByteArrayView>

class QTextDocument;

// Reads rich text format into a Qt text document: paragraphs and line
// breaks, tabs, bold, italic, underline, font face and size, colours,
// alignment, indents and paragraph spacing; 8-bit text in the code page of
// the document or of the font, Unicode escapes. Pictures, objects, fields'
// instructions, headers, footers, style sheets and every other
// destination it has no use for are skipped.
//
// The input is outside data: broken, truncated, deeply nested, binary or
// huge files never crash it and never make it hang; it keeps what it could
// read up to the point where the data stops making sense.
namespace RtfReader
{

// Longest text kept, in characters, and most paragraphs kept; the rest of
// a bigger file is dropped.
inline constexpr int kMaxChars = 1000000;
inline constexpr int kMaxParagraphs = 50000;

// Replaces the content of `doc` with the text read from `rtf`. Returns
// false, leaving `doc` empty, when `rtf` does not begin like an RTF file.
bool read(QByteArrayView rtf, QTextDocument *doc);

} // namespace RtfReader
