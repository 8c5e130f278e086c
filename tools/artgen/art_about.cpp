// About box: the maker's logo, the program's icon and the close glyph.
#include "Artwork.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace
{

// The logo is printed matter: pure black on white, no grey edges.
QImage toBlackAndWhite(const QImage &src)
{
    QImage out = src.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = qGray(line[x]) < 140 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
    return out;
}

QImage drawLogo()
{
    QImage img(192, 129, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Emblem: a ring with a bold "D" and an open book beneath it.
    const QPointF c(96, 36);
    p.setPen(QPen(Qt::black, 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 30, 30);
    p.setPen(QPen(Qt::black, 1.5));
    p.drawEllipse(c, 24.5, 24.5);

    QPainterPath d;
    d.setFillRule(Qt::OddEvenFill);
    d.moveTo(84, 18);
    d.lineTo(95, 18);
    d.cubicTo(110, 18, 116, 27, 116, 34);
    d.cubicTo(116, 42, 110, 50, 95, 50);
    d.lineTo(84, 50);
    d.closeSubpath();
    d.moveTo(91, 24);
    d.lineTo(95, 24);
    d.cubicTo(104, 24, 108, 29, 108, 34);
    d.cubicTo(108, 40, 104, 44, 95, 44);
    d.lineTo(91, 44);
    d.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(d);
    // Serifs of the letter.
    p.drawRect(QRectF(80, 18, 15, 3));
    p.drawRect(QRectF(80, 47, 15, 3));

    // Little book under the letter, inside the ring.
    QPainterPath book;
    book.moveTo(78, 56);
    book.quadTo(87, 52, 96, 56);
    book.quadTo(105, 52, 114, 56);
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(book);
    p.drawLine(QPointF(96, 56), QPointF(96, 60));

    // Word mark.
    QFont name(QStringLiteral("Liberation Serif"));
    name.setPixelSize(27);
    name.setBold(true);
    name.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(name);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 68, 192, 32), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("DRUBELKO"));

    // Rules with a diamond between them, and the line under the name.
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(QPointF(18, 104), QPointF(86, 104));
    p.drawLine(QPointF(106, 104), QPointF(174, 104));
    QPainterPath diamond;
    diamond.moveTo(96, 100);
    diamond.lineTo(100, 104);
    diamond.lineTo(96, 108);
    diamond.lineTo(92, 104);
    diamond.closeSubpath();
    p.fillPath(diamond, Qt::black);

    QFont tag(QStringLiteral("Liberation Sans"));
    tag.setPixelSize(11);
    tag.setBold(true);
    tag.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(tag);
    p.drawText(QRect(0, 110, 192, 16), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("S O F T W A R E"));
    p.end();
    return toBlackAndWhite(img);
}

// A document sheet in a blue frame.
QImage drawIcon()
{
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(QColor(192, 192, 192));
    QPainter p(&img);
    // Frame.
    p.fillRect(0, 0, 32, 32, QColor(0, 0, 128));
    p.fillRect(2, 2, 28, 28, QColor(0, 0, 255));
    p.fillRect(3, 3, 26, 26, QColor(0, 0, 128));
    // Sheet with a folded corner.
    const QPolygon sheet({{8, 5}, {20, 5}, {25, 10}, {25, 27}, {8, 27}});
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawPolygon(sheet);
    p.setBrush(QColor(192, 192, 192));
    p.drawPolygon(QPolygon({{20, 5}, {20, 10}, {25, 10}}));
    // Lines of text.
    p.setPen(QColor(128, 128, 128));
    for (int y : {9, 12, 15, 18})
        p.drawLine(11, y, y == 9 ? 17 : 22, y);
    p.setPen(Qt::black);
    p.drawLine(11, 21, 16, 21);
    // A red seal and a signature.
    p.setPen(QColor(255, 0, 0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(16, 20, 6, 5);
    p.setPen(QColor(0, 0, 128));
    p.drawLine(10, 25, 12, 23);
    p.drawLine(12, 23, 14, 25);
    p.drawLine(14, 25, 16, 23);
    p.end();
    return img;
}

// Two images side by side: the cross, and the cross greyed for the
// disabled state. Fuchsia is the transparent colour.
QImage drawCloseGlyph()
{
    QImage img(32, 16, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 255));
    QPainter p(&img);
    auto cross = [&](int dx, int dy, const QColor &c) {
        p.setPen(QPen(c, 2, Qt::SolidLine, Qt::SquareCap));
        p.drawLine(dx + 4, dy + 4, dx + 11, dy + 11);
        p.drawLine(dx + 11, dy + 4, dx + 4, dy + 11);
    };
    // Normal: red with a dark shadow.
    cross(1, 1, QColor(128, 0, 0));
    cross(0, 0, QColor(255, 0, 0));
    // Disabled: etched grey.
    cross(17, 1, QColor(255, 255, 255));
    cross(16, 0, QColor(128, 128, 128));
    p.end();
    return img;
}

void drawAbout(const QString &src)
{
    const QString dir = src + QStringLiteral("/About/art/");
    Artwork::save16(drawLogo(), dir + QStringLiteral("logo.png"));
    Artwork::save16(drawIcon(), dir + QStringLiteral("icon.png"));
    Artwork::save16(drawCloseGlyph(), dir + QStringLiteral("close.png"));
}

const Artwork::Registrar reg("About", drawAbout);

} // namespace
