#include "Glyphs.h"

#include <QtGlobal>

namespace Glyphs
{

int cellWidth(const QImage &strip, int count)
{
    return strip.isNull() ? 0 : strip.width() / qMax(1, count);
}

QRect cell(const QImage &strip, int count, bool enabled)
{
    const int w = cellWidth(strip, count);
    const int index = (!enabled && count > 1) ? 1 : 0;
    return QRect(index * w, 0, w, strip.height());
}

QImage cornerTransparent(const QImage &picture)
{
    if (picture.isNull())
        return picture;
    QImage img = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = img.pixel(0, img.height() - 1);
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if (line[x] == transparent)
                line[x] = 0;
        }
    }
    return img;
}

} // namespace Glyphs
