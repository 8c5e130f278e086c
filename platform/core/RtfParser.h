#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

// Reads rich text format into paragraphs of formatted runs, with nothing
// but Qt Core: paragraphs and line breaks, tabs, table cells and rows,
// bold, italic, underline, hidden text, font face and size, colours,
// alignment, indents and paragraph spacing; 8-bit text in the code page of
// the document or of the font, the Symbol font, Unicode escapes. Pictures,
// objects, fields' instructions, headers, footers, style sheets and every
// other destination it has no use for are skipped.
//
// The input is outside data: broken, truncated, deeply nested, binary or
// huge files never crash it and never make it hang, and its cost grows
// linearly with the input; it keeps what it could read up to the point
// where the data stops making sense.
namespace RtfParser
{

// Longest text kept, in characters, and most paragraphs kept; the rest of
// a bigger file is dropped.
inline constexpr int kMaxChars = 1000000;
inline constexpr int kMaxParagraphs = 50000;
// A word longer than any real word or address gets an invisible break
// chance (U+200B) after every so many letters: Qt lays out an unbroken
// line in time that grows with its square. It counts as one of the text's
// characters.
inline constexpr int kMaxUnbrokenChars = 128;

enum class Align : uint8_t { Left, Center, Right, Justify };

struct CharFormat {
    int font = -1; // -1: the document's default font
    int color = 0; // index into the colour table; 0 is "automatic"
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool hidden = false;
    bool operator==(const CharFormat &) const = default;
};

// Measures in twips.
struct ParFormat {
    Align align = Align::Left;
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0;
    QList<int> tabs;
};

struct Run {
    CharFormat format;
    QString text;
};

struct Paragraph {
    ParFormat format;
    std::vector<Run> runs;
};

struct Document {
    // Never empty: a file without text still has its one paragraph.
    std::vector<Paragraph> paragraphs;
    int defaultFont = 0;
    // Font number to family name.
    QHash<int, QString> fontNames;
    // 0xRRGGBB, or -1 for "automatic".
    QList<int> colors;
};

// Reads `rtf` into `doc`. Returns false, leaving `doc` as one empty
// paragraph, when `rtf` does not begin like an RTF file.
bool parse(QByteArrayView rtf, Document &doc);

} // namespace RtfParser
