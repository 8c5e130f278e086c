// Record editor: the four page icons and the OK and Cancel glyphs.
#include "Artwork.h"

#include <QImage>
#include <string_view>
#include <vector>

namespace
{

// Pixel pictures in the 16 classic colours. '.' is the background, which
// the forms make transparent (the colour of the bottom-left pixel).
QRgb colourOf(char c)
{
    switch (c) {
    case 'K':
        return qRgb(0, 0, 0);
    case 'r':
        return qRgb(128, 0, 0);
    case 'g':
        return qRgb(0, 128, 0);
    case 'y':
        return qRgb(128, 128, 0);
    case 'b':
        return qRgb(0, 0, 128);
    case 'p':
        return qRgb(128, 0, 128);
    case 'c':
        return qRgb(0, 128, 128);
    case 'S':
        return qRgb(192, 192, 192);
    case 'G':
        return qRgb(128, 128, 128);
    case 'R':
        return qRgb(255, 0, 0);
    case 'L':
        return qRgb(0, 255, 0);
    case 'Y':
        return qRgb(255, 255, 0);
    case 'B':
        return qRgb(0, 0, 255);
    case 'C':
        return qRgb(0, 255, 255);
    case 'W':
        return qRgb(255, 255, 255);
    default:
        return qRgb(255, 0, 255);
    }
}

using Rows = std::vector<std::string_view>;

QImage fromRows(const Rows &rows)
{
    const int h = int(rows.size());
    const int w = int(rows.front().size());
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        Q_ASSERT(int(rows[size_t(y)].size()) == w);
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, colourOf(rows[size_t(y)][size_t(x)]));
    }
    return img;
}

// The strip of a button glyph: the picture, then its disabled form (the
// shape in grey with a white relief one pixel down and right).
QImage glyphStrip(const QImage &glyph)
{
    const int w = glyph.width(), h = glyph.height();
    // The same corner rule as for the forms. Any pixel of this colour counts as outside the shape,
    // so drawing something in that corner would swap the roles: the real background would then be
    // stamped grey as if it were part of the glyph.
    const QRgb bg = glyph.pixel(0, h - 1);
    QImage strip(2 * w, h, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the right half is written only where there is
    // relief or shape, so the rest of it needs this fill.
    strip.fill(bg);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            strip.setPixel(x, y, glyph.pixel(x, y));
            // The limits keep the relief inside its own half. The check mark touches column 17 of
            // its 18 columns in row 3; its relief would fall at x = 18 + 17 + 1 = 36, just past
            // the 36-pixel strip, so it is dropped.
            if (glyph.pixel(x, y) != bg && x + 1 < w && y + 1 < h)
                strip.setPixel(w + x + 1, y + 1, qRgb(255, 255, 255));
        }
    }
    // Grey goes on after the white and wins where they overlap, leaving relief only on background
    // pixels whose upper-left neighbour belongs to the shape. In kOk, pixel (5, 13) puts white at
    // (24, 14) of the strip, then pixel (6, 14) covers it with grey; the white that (6, 14) left
    // at (25, 15) stays. All the glyph's colours merge into one flat grey.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (glyph.pixel(x, y) != bg)
                strip.setPixel(w + x, y, qRgb(128, 128, 128));
        }
    }
    return strip;
}

// A note sheet with a paper clip.
const Rows kGeneral = {
    "................................", "..........GGGG..................", ".........GSSSSG.................",
    "........GS....SG................", "......KKGSKKKKSGKKKKKKKKK.......", "......KWGSWGGWSGWWWWWWWWKK......",
    "......KWGSWGWSGWWWWWWWWWKSK.....", "......KWGSWGWSGWWWWWWWWWKSSK....", "......KWGSWGWSGWWWWWWWWWKSSSK...",
    "......KWGSWGWSGWbbbbbWWWKKKKKK..", "......KWGSWGWSGWWWWWWWWWWWWWWKG.", "......KWGSWGWSGWbbbbbbbbbbbWWKG.",
    "......KWWGSSSGWWWWWWWWWWWWWWWKG.", "......KWWWGGGWWWbbbbbbbbbbbWWKG.", "......KWWWWWWWWWWWWWWWWWWWWWWKG.",
    "......KWWbbbbbbbbbbbbbbbbbbWWKG.", "......KWWWWWWWWWWWWWWWWWWWWWWKG.", "......KWWbbbbbbbbbbbbbbbbbbWWKG.",
    "......KWWWWWWWWWWWWWWWWWWWWWWKG.", "......KWWbbbbbbbbbbbbbbbbbbWWKG.", "......KWWWWWWWWWWWWWWWWWWWWWWKG.",
    "......KWWbbbbbbbbbbbbbbbbbbWWKG.", "......KWWWWWWWWWWWWWWWWWWWWWWKG.", "......KWWbbbbbbbbbbbbbWWWWWWWKG.",
    "......KWWWWWWWWWWWWWWWWWWWWWWKG.", "......KWWWWWWWWWWWWWWWWRRWRWWKG.", "......KWWWWWWWWWWWWWWWRWWRWRWKG.",
    "......KWWWWWWWWWWWWWWWWWWWWWWKG.", "......KKKKKKKKKKKKKKKKKKKKKKKKG.", ".......GGGGGGGGGGGGGGGGGGGGGGGG.",
    "................................", "................................",
};

// The front of a red car.
const Rows kCar = {
    "................................", "................................", "................................",
    "................................", "................................", "..........KKKKKKKKKKKK..........",
    ".........KRRRRRRRRRRRRK.........", "........KRrKKKKKKKKKKrRK........", "........KKCWWCCCCCCCCCKK........",
    ".......KKCWCCCCCCCCCCCCKK.......", ".......KKCCCCCCCCCCCCCCKK.......", "......KKCCCCCCCCCCCCCCCCKK......",
    "..KKK.KKccccccccccccccccKK.KKK..", ".KRRRKKKKKKKKKKKKKKKKKKKKKKRRRK.", ".KrrKRRRRRRRRRRRRRRRRRRRRRRKrrK.",
    "...KRRRRRRRRRRRRRRRRRRRRRRRRK...", "..KRRRRRRRRRRRRRRRRRRRRRRRRRRK..", "..KRKKKKKRRKKKKKKKKKKRRKKKKKRK..",
    "..KKSYYWSKRKGGGGGGGGKRKSWYYSKK..", "..KKYYYYSKRKKKKKKKKKKRKSYYYYKK..", "..KKSYYYSKRKGGGGGGGGKRKSYYYSKK..",
    "..KRKKKKKRRKKKKKKKKKKRRKKKKKRK..", "..KRRRRRRRRRRRRRRRRRRRRRRRRRRK..", "..KrrrrrrrrrKKKKKKKKrrrrrrrrrK..",
    "..KSSSSSSSSSKWWWWWWKSSSSSSSSSK..", "..KGGGGGGGGGKWKWWKWKGGGGGGGGGK..", "..KKKKKKKKKKKWWWWWWKKKKKKKKKKK..",
    "...KKKKKK...KKKKKKKK...KKKKKK...", "...KGGGGK..............KGGGGK...", "...KKKKKK..............KKKKKK...",
    "................................", "................................",
};

// A man's head in profile.
const Rows kPrincipal = {
    "................................", "................................", "...........KKKKKKKKK............",
    ".........KKrrrrrrrrrKK..........", "........KrrrrrrrrrrrrrK.........", ".......KrrrrrrrrrrrrrrrK........",
    ".......KrrrrrrrrrrrrrrrrK.......", "......KWWWrrrrrrrrrrrrrrK.......", "......KWWWWWWWWrrrrrrrrrrK......",
    "......KWWWWWWWWWWrrrrrrrrK......", "......KWKKKWWWWWWWrrrrrrrK......", ".....KWWKWWWWWWWWKKKrrrrrK......",
    ".....KWWKWWWWWWWKSWWKrrrrK......", "....KWWWWWWWWWWWKSWSKrrrrK......", "...KWWWWWWWWWWWWKSSWKrrrK.......",
    "...KWWWWWWWWWWWWWKKSKrrrK.......", "....KKSWWWWWWWWWWWWKrrrK........", "......KWWWWWWWWWWWWSKrrK........",
    "......KWKKWWWWWWWWWSKrK.........", "......KWWWWWWWWWWWWSKK..........", ".......KWWWWWWWWWWSSK...........",
    "........KKSWWWWWWSSSK...........", "..........KKKKWWWWSSK...........", ".............KWWWWSSK...........",
    ".............KWWWWSSK...........", "..........KKKKWWWWSSKKKK........", "........KKbbbKKWWWSKbbbbKK......",
    "......KKbbbbbbKRWWKbbbbbbbKK....", ".....KbbbbbbbbKRRKbbbbbbbbbbK...", "....KbbbbbbbbbbKRKbbbbbbbbbbbK..",
    "...KbbbbbbbbbbbKRKbbbbbbbbbbbbK.", "...KbbbbbbbbbbbKRKbbbbbbbbbbbbK.",
};

// A figure in a hat, dark glasses and a coat.
const Rows kTrusted = {
    "................................", "...........KKKKKKKKKK...........", "..........KGGGGGGGGGGK..........",
    ".........KGGGGGKKGGGGGK.........", ".........KGGGGGKKGGGGGK.........", ".........KGGGGGGGGGGGGK.........",
    "........KKKKKKKKKKKKKKKK........", "........KGGGGGGGGGGGGGGK........", "....KKKKGGGGGGGGGGGGGGGGKKKK....",
    "...KGGGGGGGGGGGGGGGGGGGGGGGGK...", "....KKKKKKKKKKKKKKKKKKKKKKKK....", "........KSWWWWWWWWWWWWSK........",
    "........KKGKKKKKKKKKKGKK........", ".........KKKKKWWWWKKKKK.........", ".......KyKKKKKKWWKKKKKKyK.......",
    "......KyyKWWWWWWWWWWWWKyyK......", "......KyyySWWWWWWWWWWSyyyK......", "......KyyyySWKKKKKKWSyyyyK......",
    ".....KyyyyyKSWWWWWWSKyyyyyK.....", "....KyyyyyyyKSWWWWSKyyyyyyyK....", "...KyyyyyyyyyKSSSSKyyyyyyyyyK...",
    "..KyyyyyyyyyyyKKKKyyyyyyyyyyyK..", "..KyyyyyyyyyyyKyyKyyyyyyyyyyyK..", "..KyyyKyyyyyyKyyyyKyyyyyyKyyyK..",
    "..KyyyKyyyyyyKyyyyKyyyyyyKyyyK..", "..KyyyKyyyyyyKyKKyKyyyyyyKyyyK..", "..KyyyKyyyyyyKyyyyKyyyyyyKyyyK..",
    "..KyyyKrrrrrrrrrrrrrrrrrrKyyyK..", "..KyyyKrrrrrrrrrrrrrrrrrrKyyyK..", "..KyyyKyyyyyyKyyyyKyyyyyyKyyyK..",
    "..KyyyKyyyyyyKyKKyKyyyyyyKyyyK..", "..KyyyKyyyyyyKyyyyKyyyyyyKyyyK..",
};

// OK: a green check mark.
const Rows kOk = {
    "..................", "..................", "..............ggg.", ".............gLLLg", "............gLLLg.",
    "...........gLLLg..", "..........gLLLg...", ".........gLLLg....", "..ggg...gLLLg.....", ".gLLLg.gLLLg......",
    "..gLLLgLLLg.......", "...gLLLLLg........", "....gLLLg.........", ".....gLg..........", "......g...........",
    "..................", "..................", "..................",
};

// Cancel: a red cross.
const Rows kCancel = {
    "................", "................", "...rr.......rr..", "..rRRr.....rRRr.",
    "..rRRRr...rRRRr.", "...rRRRr.rRRRr..", "....rRRRrRRRr...", ".....rRRRRRr....",
    "......rRRRr.....", ".....rRRRRRr....", "....rRRRrRRRr...", "...rRRRr.rRRRr..",
    "..rRRRr...rRRRr.", "..rRRr.....rRRr.", "...rr.......rr..", "................",
};

// Writes the six pictures under Edit/art below the source directory. The colours are already exact
// palette entries, so the nearest-colour step in save16 has nothing to shift.
void drawEdit(const QString &src)
{
    const QString dir = src + QStringLiteral("/Edit/art/");
    // The page icons are saved as single 32 x 32 pictures with no disabled half.
    Artwork::save16(fromRows(kGeneral), dir + QStringLiteral("page_general.png"));
    Artwork::save16(fromRows(kCar), dir + QStringLiteral("page_car.png"));
    Artwork::save16(fromRows(kPrincipal), dir + QStringLiteral("page_principal.png"));
    Artwork::save16(fromRows(kTrusted), dir + QStringLiteral("page_trusted.png"));
    // The button glyphs go through glyphStrip, which doubles their width: OK becomes 36 x 18 and
    // Cancel 32 x 16, with the normal picture on the left.
    Artwork::save16(glyphStrip(fromRows(kOk)), dir + QStringLiteral("glyph_ok.png"));
    Artwork::save16(glyphStrip(fromRows(kCancel)), dir + QStringLiteral("glyph_cancel.png"));
}

// Constructing this object at start-up registers drawEdit. The string lists are initialised at
// start-up too, in order of definition within the file, so they are ready before the function is
// handed over. The unnamed namespace lets each drawing file have its own reg.
const Artwork::Registrar reg("Edit", drawEdit);

} // namespace
