#pragma once

#include <QImage>
#include <QRect>

// Button pictures as the forms' artwork gives them: glyph strips of equal
// cells side by side (the normal glyph first, then the disabled one), and
// bitmaps whose bottom-left pixel names their transparent colour.
namespace Glyphs
{
// The width of one cell of a strip of `count` glyphs.
int cellWidth(const QImage &strip, int count);

// The cell to show: the disabled glyph when there is one and the button is
// disabled, else the first.
QRect cell(const QImage &strip, int count, bool enabled);

// The picture as ARGB with every pixel of its bottom-left pixel's colour
// made transparent; a null picture stays null.
QImage cornerTransparent(const QImage &picture);
} // namespace Glyphs
