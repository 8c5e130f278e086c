#pragma once

#include "RtfParser.h"

#include <QByteArrayView>

class QTextDocument;

// Reads rich text format (see RtfParser for what of it) into a Qt text
// document, in time linear in the text, its runs and its paragraphs. A
// word wider than the page breaks where it must.
namespace RtfReader
{

// Longest text kept, in characters, and most paragraphs kept; the rest of
// a bigger file is dropped.
inline constexpr int kMaxChars = RtfParser::kMaxChars;
inline constexpr int kMaxParagraphs = RtfParser::kMaxParagraphs;
inline constexpr int kMaxUnbrokenChars = RtfParser::kMaxUnbrokenChars;

// Replaces the content of `doc` with the text read from `rtf`. Returns
// false, leaving `doc` empty, when `rtf` does not begin like an RTF file.
bool read(QByteArrayView rtf, QTextDocument *doc);

} // namespace RtfReader
