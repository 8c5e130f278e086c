#include "Artwork.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

namespace Artwork
{
namespace
{
std::vector<std::pair<const char *, Painter>> &registry()
{
    // Built on first use, so a Registrar constructed during static initialisation finds a live
    // vector whatever the translation unit order.
    static std::vector<std::pair<const char *, Painter>> r;
    return r;
}
} // namespace

Registrar::Registrar(const char *name, Painter painter)
{
    // Only the name pointer is stored, so the string must outlive the loop in main.
    registry().emplace_back(name, std::move(painter));
}

const std::vector<QRgb> &palette16()
{
    static const std::vector<QRgb> p = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    return p;
}

void save16(const QImage &image, const QString &path)
{
    const auto &pal = palette16();
    // 32-bit pixels let each scan line be read as QRgb.
    QImage src = image.convertToFormat(QImage::Format_RGB32);
    QImage out(src.size(), QImage::Format_Indexed8);
    out.setColorTable(QList<QRgb>(pal.begin(), pal.end()));
    for (int y = 0; y < src.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        uchar *o = out.scanLine(y);
        for (int x = 0; x < src.width(); ++x) {
            // The largest possible distance is 3 * 255 * 255 = 195075, so entry 0 always replaces
            // this start value.
            int best = 0, bestDist = 1 << 30;
            for (int i = 0; i < int(pal.size()); ++i) {
                const int dr = qRed(in[x]) - qRed(pal[size_t(i)]);
                const int dg = qGreen(in[x]) - qGreen(pal[size_t(i)]);
                const int db = qBlue(in[x]) - qBlue(pal[size_t(i)]);
                const int d = dr * dr + dg * dg + db * db;
                // Strict comparison keeps the lowest index on a tie: (64,64,64) is 12288 from both
                // black and (128,128,128), and becomes black.
                if (d < bestDist) {
                    bestDist = d;
                    best = i;
                }
            }
            o[x] = uchar(best);
        }
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!out.save(path, "PNG"))
        std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(path));
}

} // namespace Artwork

int main(int argc, char **argv)
{
    // Qt removes the options it recognises from argc and argv, so the count below sees what
    // remains.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: artgen <src-dir>\n");
        return 2;
    }
    const QString src = QString::fromLocal8Bit(argv[1]);
    for (const auto &[name, painter] : Artwork::registry()) {
        std::printf("drawing %s\n", name);
        painter(src);
    }
    return 0;
}
