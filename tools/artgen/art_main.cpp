// Main window: background, button face, toolbar glyphs, program icon.
#include "Artwork.h"

#include <QPainter>

namespace {

void drawMain(const QString &src)
{
    const QString dir = src + QStringLiteral("/Main/art/");
    QImage bg(600, 400, QImage::Format_RGB32);
    bg.fill(QColor(0, 0, 128));
    Artwork::save16(bg, dir + QStringLiteral("background.png"));

    QImage face(39, 39, QImage::Format_RGB32);
    face.fill(Qt::white);
    {
        QPainter p(&face);
        p.setBrush(QColor(192, 192, 192));
        p.setPen(Qt::black);
        p.drawEllipse(1, 1, 36, 36);
    }
    Artwork::save16(face, dir + QStringLiteral("face.png"));

    for (const char *name : {"add", "delete", "edit", "print", "exit"}) {
        QImage g(32, 16, QImage::Format_RGB32);
        g.fill(QColor(192, 192, 192));
        Artwork::save16(g, dir + QStringLiteral("glyph_%1.png").arg(QLatin1String(name)));
    }
    QImage about(16, 16, QImage::Format_RGB32);
    about.fill(QColor(192, 192, 192));
    Artwork::save16(about, dir + QStringLiteral("glyph_about.png"));

    QImage icon(32, 32, QImage::Format_RGB32);
    icon.fill(QColor(0, 128, 0));
    Artwork::save16(icon, dir + QStringLiteral("icon.png"));
}

const Artwork::Registrar reg("Main", drawMain);

} // namespace
