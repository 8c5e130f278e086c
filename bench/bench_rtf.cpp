// The about box's RTF reading, from bytes to a laid-out view, against the
// size of what the file holds: runs of alternating formatting in one
// paragraph, and one word without spaces. Prints the time of reading the
// document and of showing it in a view; both should grow linearly.
//
//   bench_rtf [sizes...]      default: 10000 20000 40000 80000 160000
#include "RichView.h"
#include "RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cstdio>
#include <functional>

namespace
{

// `n` runs, bold and plain in turn, in one paragraph.
QByteArray runs(int n)
{
    QByteArray rtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard ");
    for (int i = 0; i < n; ++i)
        rtf += (i % 2 ? "\\b0 " : "\\b ") + QByteArray::number(i % 10) + ' ';
    return rtf + "\\par}";
}

// One word of `n` letters.
QByteArray word(int n)
{
    return "{\\rtf1\\ansi\\pard " + QByteArray(n, 'a') + "\\par}";
}

// `n` short paragraphs.
QByteArray paragraphs(int n)
{
    return "{\\rtf1\\ansi " + QByteArray("{\\b x} y\\par ").repeated(n) + "}";
}

double readMs(const QByteArray &rtf)
{
    QTextDocument doc;
    QElapsedTimer t;
    t.start();
    RtfReader::read(rtf, &doc);
    return double(t.nsecsElapsed()) / 1e6;
}

// As the box does it: load the file into a view of the page's size, show
// it and lay out the text.
double viewMs(const QByteArray &rtf, const QString &path)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(rtf);
    f.close();
    QElapsedTimer t;
    t.start();
    RichView view;
    view.resize(598, 285);
    view.loadFromFile(path);
    view.show();
    QApplication::processEvents();
    view.document()->documentLayout()->documentSize();
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(QByteArray(argv[i]).toInt());
    if (sizes.isEmpty())
        sizes = {10000, 20000, 40000, 80000, 160000};

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plmr.rtf"));
    const struct {
        const char *name;
        std::function<QByteArray(int)> make;
    } cases[] = {{"runs in one paragraph", runs}, {"letters in one word", word}, {"paragraphs", paragraphs}};

    for (const auto &c : cases) {
        std::printf("%s\n%10s %10s %12s %12s %14s\n", c.name, "n", "bytes", "read ms", "view ms", "view us per n");
        for (int n : sizes) {
            const QByteArray rtf = c.make(n);
            const double r = readMs(rtf);
            const double v = viewMs(rtf, path);
            std::printf("%10d %10lld %12.1f %12.1f %14.2f\n", n, qlonglong(rtf.size()), r, v, v * 1000 / n);
            std::fflush(stdout);
        }
    }
    return 0;
}
