#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

// Every unit registers a drawing function; artgen runs them all.
namespace Artwork
{

using Painter = std::function<void(const QString &srcDir)>;

struct Registrar {
    Registrar(const char *name, Painter painter);
};

// The 16 colours of the classic Windows palette.
const std::vector<QRgb> &palette16();
// Reduces an image to the 16-colour palette (nearest colour, no dithering)
// and saves it as an indexed PNG.
void save16(const QImage &image, const QString &path);

} // namespace Artwork
