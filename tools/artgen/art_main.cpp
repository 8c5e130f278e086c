// Main window: background, button face, toolbar glyphs, program icon.
#include "Artwork.h"
#include "Main/WindowOutline.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <numbers>

namespace
{

// The sixteen colours by name.
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kMaroon = qRgb(128, 0, 0);
const QRgb kGreen = qRgb(0, 128, 0);
const QRgb kOlive = qRgb(128, 128, 0);
const QRgb kNavy = qRgb(0, 0, 128);
const QRgb kPurple = qRgb(128, 0, 128);
const QRgb kTeal = qRgb(0, 128, 128);
const QRgb kSilver = qRgb(192, 192, 192);
const QRgb kGrey = qRgb(128, 128, 128);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kLime = qRgb(0, 255, 0);
const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kFuchsia = qRgb(255, 0, 255);
const QRgb kAqua = qRgb(0, 255, 255);
const QRgb kWhite = qRgb(255, 255, 255);

// Pixel-art letters: '.' is the background, the rest name a colour.
QRgb letterColour(char c, QRgb background)
{
    switch (c) {
    case 'k':
        return kBlack;
    case 'r':
        return kMaroon;
    case 'g':
        return kGreen;
    case 'o':
        return kOlive;
    case 'n':
        return kNavy;
    case 'p':
        return kPurple;
    case 't':
        return kTeal;
    case 's':
        return kSilver;
    case 'd':
        return kGrey;
    case 'R':
        return kRed;
    case 'G':
        return kLime;
    case 'Y':
        return kYellow;
    case 'B':
        return kBlue;
    case 'M':
        return kFuchsia;
    case 'C':
        return kAqua;
    case 'W':
        return kWhite;
    default:
        return background;
    }
}

QImage pixelArt(std::initializer_list<const char *> rows, QRgb background)
{
    const int h = int(rows.size());
    const int w = int(std::strlen(*rows.begin()));
    QImage img(w, h, QImage::Format_RGB32);
    int y = 0;
    for (const char *row : rows) {
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, letterColour(row[x], background));
        ++y;
    }
    return img;
}

// ---------------------------------------------------------------------------
// Button face and glyphs

// The glyphs sit on the flat silver middle of the face.
const QRgb kFaceMiddle = kSilver;

// How a disabled glyph keeps its shape: a solid symbol greys as a whole;
// a drawn object keeps only its dark lines, as bright paint fades out.
enum class Grey { Solid, Lines };

// The greyed picture of a disabled button: the kept parts of the glyph
// stamped in grey over a white copy one pixel down and right.
QImage disabledGlyph(const QImage &normal, Grey mode)
{
    QImage out(normal.size(), QImage::Format_RGB32);
    out.fill(kFaceMiddle);
    auto stamped = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= normal.width() || y >= normal.height())
            return false;
        const QRgb c = normal.pixel(x, y) | 0xFF000000;
        if (c == kFaceMiddle)
            return false;
        if (mode == Grey::Solid)
            return true;
        return qGray(c) < 140;
    };
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if (stamped(x - 1, y - 1))
                out.setPixel(x, y, kWhite);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if (stamped(x, y))
                out.setPixel(x, y, kGrey);
    return out;
}

QImage glyphStrip(const QImage &normal, Grey mode)
{
    QImage strip(normal.width() * 2, normal.height(), QImage::Format_RGB32);
    QPainter p(&strip);
    p.drawImage(0, 0, normal);
    p.drawImage(normal.width(), 0, disabledGlyph(normal, mode));
    return strip;
}

QImage glyphAdd()
{
    return pixelArt(
        {
            "................",
            ".....kkkkkk.....",
            ".....kWGGgk.....",
            ".....kGGGgk.....",
            ".....kGGGgk.....",
            ".kkkkkGGGgkkkkk.",
            ".kWGGGGGGGGGGgk.",
            ".kGGGGGGGGGGGgk.",
            ".kGGGGGGGGGGGgk.",
            ".kggggGGGgggggk.",
            ".kkkkkGGGgkkkkk.",
            ".....kGGGgk.....",
            ".....kGGGgk.....",
            ".....kggggk.....",
            ".....kkkkkk.....",
            "................",
        },
        kFaceMiddle);
}

// A glyph from a fill rule: the rule names the colour letter of each
// pixel ('.' outside), and a black outline is drawn around the shape.
QImage outlinedGlyph(const std::function<char(int, int)> &fill)
{
    const int n = 16;
    auto at = [&](int x, int y) { return (x < 0 || y < 0 || x >= n || y >= n) ? '.' : fill(x, y); };
    QImage img(n, n, QImage::Format_RGB32);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            char c = at(x, y);
            if (c == '.' && (at(x - 1, y) != '.' || at(x + 1, y) != '.' || at(x, y - 1) != '.' || at(x, y + 1) != '.'))
                c = 'k';
            img.setPixel(x, y, letterColour(c, kFaceMiddle));
        }
    }
    return img;
}

QImage glyphDelete()
{
    // Two bars along the diagonals, shaded on their lower right edges.
    auto inside = [](int x, int y) {
        if (x < 2 || y < 2 || x > 13 || y > 13)
            return false;
        return std::abs(x - y) <= 1 || std::abs(x + y - 15) <= 1;
    };
    return outlinedGlyph([&](int x, int y) {
        if (!inside(x, y))
            return '.';
        if (!inside(x + 1, y) && !inside(x, y + 1))
            return 'r';
        return 'R';
    });
}

QImage glyphEdit()
{
    // A pencil, point to the lower left.
    return pixelArt(
        {
            "................",
            "...........kkkk.",
            "..........kMMMpk",
            ".........kMMMpk.",
            "........kWsddk..",
            ".......kWsddk...",
            "......kYYYok....",
            ".....kYYYok.....",
            "....kYYYok......",
            "...kYYYok.......",
            "..kWWWok........",
            ".kWWok..........",
            "kdWk............",
            "kdk.............",
            "kk..............",
            "................",
        },
        kFaceMiddle);
}

QImage glyphPrint()
{
    return pixelArt(
        {
            "................",
            "....kkkkkkkk....",
            "....kWWWWWWk....",
            "....kWkkkkWk....",
            "....kWWWWWWk....",
            "..kkkkkkkkkkkk..",
            ".kWWWWWWWWWWWsk.",
            ".kWsssssssssGdk.",
            ".kWssssssssssdk.",
            ".kkkkkkkkkkkkkk.",
            ".kdkWWWWWWWWkdk.",
            ".kkkWkkkkkkWkkk.",
            "...kWWWWWWWWk...",
            "...kWkkkkWWWk...",
            "...kkkkkkkkkk...",
            "................",
        },
        kFaceMiddle);
}

QImage glyphExit()
{
    // An open door, its leaf swung towards us, daylight and the way out.
    return pixelArt(
        {
            "................",
            "kk.kkkkkkk......",
            "krkkdddddk......",
            "krrkdYYYdk......",
            "krrkdYYYdkk.....",
            "krrkdYYYdkGk....",
            "krrkkkkkkkGGk...",
            "krrkGGGGGGGGGk..",
            "kYrkGGGGGGGGGGk.",
            "krrkgggggggGGk..",
            "krrkkkkkkkggk...",
            "krrkdYYYdkgk....",
            "krrkdYYYdkk.....",
            "krrkdYYYdk......",
            "krkkdYYYdk......",
            "kk.kkkkkkk......",
        },
        kFaceMiddle);
}

QImage glyphAbout()
{
    return pixelArt(
        {
            "................",
            ".....kkkkkk.....",
            "...kkBBBBBBkk...",
            "..kBBBBWWBBBBk..",
            "..kBBBBWWBBBnk..",
            ".kBBBBBBBBBBBnk.",
            ".kBBBBWWWBBBBnk.",
            ".kBBBBBWWBBBBnk.",
            ".kBBBBBWWBBBBnk.",
            ".kBBBBBWWBBBBnk.",
            ".kBBBBBWWBBBnnk.",
            "..kBBBWWWWBBnk..",
            "..kBBBBBBBBnnk..",
            "...kknnnnnnkk...",
            ".....kkkkkk.....",
            "................",
        },
        kFaceMiddle);
}

// 4 x 4 ordered dither threshold in (0, 1).
double bayer(int x, int y)
{
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (m[y & 3][x & 3] + 0.5) / 16.0;
}

// Picks from a ramp of palette colours at t in [0, 1], dithered between
// neighbouring steps.
QRgb ramp(std::initializer_list<QRgb> steps, double t, int x, int y)
{
    const int n = int(steps.size()) - 1;
    const double pos = std::clamp(t, 0.0, 1.0) * n;
    int i = std::min(int(pos), n - 1);
    const double frac = pos - i;
    return steps.begin()[frac > bayer(x, y) ? i + 1 : i];
}

// A round, raised metal button on white (the transparent colour): a grey
// rim, a bezel lit from the top left, and a flat silver middle wide enough
// for a 16 x 16 glyph.
QImage buttonFace()
{
    const int size = 39;
    const double c = (size - 1) / 2.0;
    QImage face(size, size, QImage::Format_RGB32);
    face.fill(kWhite);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double dx = x - c, dy = y - c;
            const double r = std::sqrt(dx * dx + dy * dy);
            // +1 where the light falls from the top left, -1 bottom right.
            const double lit = r > 0 ? -(dx + dy) / (r * std::sqrt(2.0)) : 0;
            QRgb col;
            if (r > 19.4)
                continue;
            if (r > 18.4)
                col = kGrey;
            else if (r > 15.4)
                col = lit > 0.4 ? kSilver : lit > -0.4 ? kGrey : kBlack;
            else if (r > 14.4)
                col = lit > 0.0 ? kBlack : kGrey;
            else
                col = kFaceMiddle;
            face.setPixel(x, y, col);
        }
    }
    return face;
}

// ---------------------------------------------------------------------------
// Background

// A shape as a mask (non-zero inside), painted without antialiasing so
// every edge stays a clean palette edge.
QImage maskOf(const QSize &size, const std::function<void(QPainter &)> &draw)
{
    QImage m(size, QImage::Format_Grayscale8);
    m.fill(0);
    QPainter p(&m);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    draw(p);
    return m;
}

QImage roundedMask(const QSize &size, const QRect &r, int radius)
{
    return maskOf(size, [&](QPainter &p) {
        QPainterPath path;
        path.addRoundedRect(QRectF(r), radius, radius);
        p.drawPath(path);
    });
}

// For every pixel of a mask: how deep inside it lies (distance to the
// nearest pixel outside, 1 at the edge), and whether that nearest edge
// faces the light from the top left.
struct Depth {
    int w = 0, h = 0;
    std::vector<float> depth;
    std::vector<bool> lit;
    float at(int x, int y) const { return depth[size_t(y * w + x)]; }
    bool litAt(int x, int y) const { return lit[size_t(y * w + x)]; }
};

Depth depthOf(const QImage &mask, int reach)
{
    Depth d;
    d.w = mask.width();
    d.h = mask.height();
    d.depth.assign(size_t(d.w * d.h), 0.f);
    d.lit.assign(size_t(d.w * d.h), false);
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < d.w && y < d.h && mask.constScanLine(y)[x] != 0; };
    for (int y = 0; y < d.h; ++y) {
        for (int x = 0; x < d.w; ++x) {
            if (!inside(x, y))
                continue;
            int best = (reach + 1) * (reach + 1) * 2, bx = 0, by = 0;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int q = dx * dx + dy * dy;
                    if (q < best && !inside(x + dx, y + dy)) {
                        best = q;
                        bx = dx;
                        by = dy;
                    }
                }
            const size_t i = size_t(y * d.w + x);
            d.depth[i] = std::sqrt(float(best));
            // Ties on a diagonal go to the light, as on a classic bevel.
            d.lit[i] = bx + by < 0 || (bx + by == 0 && bx < 0);
        }
    }
    return d;
}

// Paints the rings of a bevel: ring n (from the edge inwards) takes the
// first colour where it faces the light and the second where it does not.
// Pixels deeper than the rings are left alone.
void paintRings(QImage &img, const Depth &d, std::initializer_list<std::pair<QRgb, QRgb>> rings)
{
    for (int y = 0; y < d.h; ++y)
        for (int x = 0; x < d.w; ++x) {
            const float depth = d.at(x, y);
            if (depth <= 0)
                continue;
            const int ring = std::max(1, int(std::lround(depth)));
            if (ring > int(rings.size()))
                continue;
            const auto &c = rings.begin()[ring - 1];
            img.setPixel(x, y, d.litAt(x, y) ? c.first : c.second);
        }
}

void paintInside(QImage &img, const Depth &d, const std::function<QRgb(int, int)> &colour)
{
    for (int y = 0; y < d.h; ++y)
        for (int x = 0; x < d.w; ++x)
            if (d.at(x, y) > 0)
                img.setPixel(x, y, colour(x, y));
}

// A rectangular bevel of one pixel just outside r.
void frameAround(QImage &img, const QRect &r, QRgb topLeft, QRgb bottomRight)
{
    const QRect o = r.adjusted(-1, -1, 1, 1);
    for (int x = o.left(); x <= o.right(); ++x) {
        img.setPixel(x, o.top(), topLeft);
        img.setPixel(x, o.bottom(), bottomRight);
    }
    for (int y = o.top(); y <= o.bottom(); ++y) {
        img.setPixel(o.left(), y, topLeft);
        img.setPixel(o.right(), y, bottomRight);
    }
    img.setPixel(o.right(), o.top(), kGrey);
    img.setPixel(o.left(), o.bottom(), kGrey);
}

// The skin's mask: the window's outline, two rows short at the bottom.
QImage windowMask()
{
    const QRegion shape = windowOutline(QSize(600, 398));
    return maskOf(QSize(600, 400), [&](QPainter &p) {
        for (const QRect &r : shape)
            p.drawRect(r);
    });
}

// The dark body of the skin: black, with a fine grid of grey dots like a
// perforated metal sheet.
QRgb bodyTexture(int x, int y)
{
    return (x % 3 == 0 && y % 3 == 0) ? kGrey : kBlack;
}

// "Velsinor" in chrome letters with a teal glow.
void drawTitle(QImage &img, const QRect &area)
{
    QFont f(QStringLiteral("Liberation Serif"));
    f.setPixelSize(34);
    f.setBold(true);
    f.setItalic(true);
    f.setStyleStrategy(QFont::NoAntialias);
    QPainterPath path;
    path.addText(0, 0, f, QStringLiteral("Velsinor"));
    const QRectF b = path.boundingRect();
    path.translate(area.center().x() - b.center().x(), area.center().y() - b.center().y());
    const QImage text = maskOf(img.size(), [&](QPainter &p) { p.drawPath(path); });
    const QRect tb = path.boundingRect().toAlignedRect();
    auto on = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < text.width() && y < text.height() && text.constScanLine(y)[x] != 0;
    };
    const QRect zone = tb.adjusted(-3, -3, 3, 3);
    // A teal glow around the letters, then the letters in bands of
    // chrome: sky, a dark horizon, and the lighter ground below it.
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            if (!on(x, y) && (on(x - 1, y) || on(x + 1, y) || on(x, y - 1) || on(x, y + 1)))
                img.setPixel(x, y, kTeal);
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            if (on(x, y)) {
                const double t = double(y - tb.top()) / std::max(1, tb.height() - 1);
                const QRgb c = t < 0.42 ? kWhite : t < 0.52 ? kSilver : t < 0.6 ? kGrey : t < 0.8 ? kSilver : kWhite;
                img.setPixel(x, y, c);
            }
}

// A steering wheel, faintly embossed on the panel.
void drawWheel(QImage &img, const QPoint &c, double radius)
{
    constexpr double pi = std::numbers::pi;
    for (int y = int(c.y() - radius - 2); y <= int(c.y() + radius + 2); ++y)
        for (int x = int(c.x() - radius - 2); x <= int(c.x() + radius + 2); ++x) {
            const double dx = x - c.x(), dy = y - c.y();
            const double r = std::sqrt(dx * dx + dy * dy);
            const double lit = r > 0 ? -(dx + dy) / (r * std::sqrt(2.0)) : 0;
            const double angle = std::atan2(dy, dx); // 0 to the right, pi/2 down
            bool wheel = false;
            if (r > radius - 5 && r <= radius)
                wheel = true;
            else if (r <= radius * 0.3)
                wheel = true;
            else if (r < radius - 4) {
                // Three spokes: left, right and down.
                for (double spoke : {0.0, pi / 2, pi}) {
                    double da = std::remainder(angle - spoke, 2 * pi);
                    if (std::abs(da * r) <= 2.5)
                        wheel = true;
                }
            }
            if (!wheel)
                continue;
            const bool outer = r > radius - 1.2;
            const bool inner = (r > radius - 5 && r <= radius - 3.8) || (r > radius * 0.3 - 1.2 && r <= radius * 0.3);
            QRgb col = kNavy;
            if (outer)
                col = lit > 0.3 ? kTeal : kNavy;
            else if (inner)
                col = lit < -0.3 ? kTeal : kNavy;
            img.setPixel(x, y, col);
        }
}

QImage background()
{
    const QSize size(600, 400);
    QImage img(size, QImage::Format_RGB32);
    img.fill(kBlack);

    // Body and outer frame.
    const Depth outline = depthOf(windowMask(), 8);
    paintInside(img, outline, bodyTexture);
    paintRings(img, outline, {{kGrey, kGrey}, {kWhite, kGrey}, {kSilver, kGrey}, {kGrey, kSilver}, {kBlack, kBlack}});
    // The two rows below the window never show; keep them in the frame's colour.
    for (int y = 398; y < 400; ++y)
        for (int x = 0; x < 600; ++x)
            img.setPixel(x, y, kGrey);

    // Wells behind the two button groups.
    for (const QRect &well : {QRect(11, 6, 195, 45), QRect(478, 6, 98, 45)}) {
        const Depth d = depthOf(roundedMask(size, well, 22), 4);
        paintInside(img, d, [](int, int) { return kBlack; });
        paintRings(img, d, {{kBlack, kSilver}, {kGrey, kWhite}});
    }

    // Name plate in the drag band.
    const QRect plate(218, 8, 244, 41);
    {
        const Depth d = depthOf(roundedMask(size, plate, 10), 4);
        paintInside(img, d, [&](int x, int y) {
            return ramp({kNavy, kBlack}, double(y - plate.top()) / plate.height() * 1.4, x, y);
        });
        paintRings(img, d, {{kBlack, kSilver}, {kGrey, kWhite}});
        drawTitle(img, plate.adjusted(0, 0, 0, -2));
    }

    // An etched line under the toolbar.
    for (int x = 10; x < 590; ++x) {
        img.setPixel(x, 61, kGrey);
        img.setPixel(x, 62, kSilver);
    }

    // Record list and detail panel sit in sunken black panels.
    const QRect list(19, 76, 391, 300);
    const QRect panel(424, 73, 160, 306);
    for (const QRect &r : {list.adjusted(-3, -3, 3, 3), panel}) {
        const Depth d = depthOf(maskOf(size, [&](QPainter &p) { p.drawRect(r); }), 3);
        paintInside(img, d, [](int, int) { return kBlack; });
        paintRings(img, d, {{kGrey, kWhite}, {kBlack, kSilver}});
    }
    // Fields of the detail panel, where the values are shown.
    for (const QRect &field : {QRect(433, 98, 142, 39), QRect(433, 162, 142, 13), QRect(433, 205, 142, 13),
                               QRect(433, 245, 142, 13), QRect(433, 285, 142, 13)})
        frameAround(img, field, kGrey, kTeal);
    drawWheel(img, QPoint(503, 339), 30);
    return img;
}

// ---------------------------------------------------------------------------
// Program icon

// The key colour of the icon, shown as transparent.
const QRgb kIconKey = kFuchsia;

// Calls paint(x, y, r, lit) for the pixels of a disc around (cx, cy).
void forDisc(QImage &img, double cx, double cy, double radius,
             const std::function<void(int, int, double, double)> &paint)
{
    for (int y = int(cy - radius - 1); y <= int(cy + radius + 1); ++y)
        for (int x = int(cx - radius - 1); x <= int(cx + radius + 1); ++x) {
            if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
                continue;
            const double dx = x - cx, dy = y - cy;
            const double r = std::sqrt(dx * dx + dy * dy);
            if (r > radius)
                continue;
            paint(x, y, r, r > 0 ? -(dx + dy) / (r * std::sqrt(2.0)) : 0);
        }
}

// A power of attorney: a sheet with a folded corner, a steering wheel and
// a red seal.
QImage programIcon()
{
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(kIconKey);

    // The sheet, with its shadow.
    const int left = 9, top = 1, right = 28, bottom = 26, fold = 6;
    auto onSheet = [&](int x, int y) {
        return x >= left && x <= right && y >= top && y <= bottom && (x - (right - fold)) <= (y - top);
    };
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (!onSheet(x, y) && onSheet(x - 1, y - 1) && x > left && y > top)
                img.setPixel(x, y, kGrey);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            if (!onSheet(x, y))
                continue;
            const bool edge = !onSheet(x - 1, y) || !onSheet(x + 1, y) || !onSheet(x, y - 1) || !onSheet(x, y + 1);
            img.setPixel(x, y, edge ? kBlack : kWhite);
        }
    // The folded corner.
    for (int y = top; y <= top + fold; ++y)
        for (int x = right - fold; x <= right; ++x) {
            const int u = x - (right - fold), v = y - top;
            if (u > v)
                continue;
            const bool edge = u == v || x == right - fold || y == top + fold;
            img.setPixel(x, y, edge ? kBlack : (u + v < fold ? kSilver : kWhite));
        }
    // A heading and the lines of text.
    for (int x = left + 3; x <= right - fold - 2; ++x)
        img.setPixel(x, top + 3, kNavy);
    for (int x = left + 3; x <= right - fold - 2; x += 1)
        img.setPixel(x, top + 4, kBlue);
    const int lineEnds[] = {right - 3, right - 3, right - 6, right - 3, right - 9};
    for (int i = 0; i < 5; ++i)
        for (int x = left + 3; x <= lineEnds[i]; ++x)
            if ((x + i) % 7 != 0)
                img.setPixel(x, top + 8 + i * 3, kGrey);

    // The steering wheel, lower left; the sheet shows between its spokes.
    const double wx = 10.5, wy = 21.5;
    // The hub and its three spokes as one silver piece outlined in black.
    auto spokes = [&](int x, int y) {
        const double dx = std::abs(x - wx), dy = y - wy;
        return std::hypot(dx, dy) <= 7.5 && (std::abs(dy) <= 1.5 || (dy > 0 && dx <= 1.5) || std::hypot(dx, dy) <= 3.2);
    };
    forDisc(img, wx, wy, 10.0, [&](int x, int y, double r, double lit) {
        QRgb c = 0;
        if (r > 9.0)
            c = kBlack;
        else if (r > 7.0)
            c = lit > 0.3 ? kSilver : kGrey;
        else if (spokes(x, y)) {
            const bool core = spokes(x - 1, y) && spokes(x + 1, y) && spokes(x, y - 1) && spokes(x, y + 1);
            c = core ? kSilver : kBlack;
        } else if (r > 6.0)
            c = kBlack;
        if (c)
            img.setPixel(x, y, c);
    });

    // The seal on its ribbons, lower right.
    const char *const seal[] = {
        "....kkkkk....", "..kkRRRRRkk..", ".kRWRRRRRRrk.", ".kWRRrrrRRrk.", "kRRRrRRRrRRrk",
        "kRRrRRRRRrRrk", "kRRrRRRRRrRrk", "kRRrRRRRRrRrk", "kRRRrRRRrRrrk", ".kRRRrrrRrrk.",
        ".kRRRRRRrrrk.", "..kkrrrrrkk..", "..kRrkkkRrk..", ".kRrk...kRrk.",
    };
    for (int row = 0; row < 14; ++row)
        for (int col = 0; col < 13; ++col)
            if (seal[row][col] != '.')
                img.setPixel(19 + col, 18 + row, letterColour(seal[row][col], kIconKey));
    return img;
}

// Saves the icon in the sixteen colours, its key colour made transparent.
void saveIcon(const QImage &icon, const QString &path)
{
    Artwork::save16(icon, path);
    QImage indexed(path);
    QList<QRgb> table = indexed.colorTable();
    for (QRgb &c : table)
        if ((c & 0xFFFFFF) == (kIconKey & 0xFFFFFF))
            c = qRgba(qRed(c), qGreen(c), qBlue(c), 0);
    indexed.setColorTable(table);
    indexed.save(path, "PNG");
}

// ---------------------------------------------------------------------------

void drawMain(const QString &src)
{
    const QString dir = src + QStringLiteral("/Main/art/");
    Artwork::save16(background(), dir + QStringLiteral("background.png"));

    Artwork::save16(buttonFace(), dir + QStringLiteral("face.png"));

    const struct {
        const char *name;
        QImage glyph;
        Grey mode;
    } strips[] = {
        {"add", glyphAdd(), Grey::Solid},   {"delete", glyphDelete(), Grey::Solid},
        {"edit", glyphEdit(), Grey::Lines}, {"print", glyphPrint(), Grey::Lines},
        {"exit", glyphExit(), Grey::Lines},
    };
    for (const auto &[name, glyph, mode] : strips)
        Artwork::save16(glyphStrip(glyph, mode), dir + QStringLiteral("glyph_%1.png").arg(QLatin1String(name)));
    Artwork::save16(glyphAbout(), dir + QStringLiteral("glyph_about.png"));

    saveIcon(programIcon(), dir + QStringLiteral("icon.png"));
}

const Artwork::Registrar reg("Main", drawMain);

} // namespace
