#include "RtfReader.h"

#include <QColor>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

using namespace RtfParser;

namespace RtfReader
{
namespace
{

// Twips per pixel at 96 dots per inch.
constexpr double kTwipsPerPixel = 15.0;

QTextCharFormat charFormat(const CharFormat &ch, const Document &doc)
{
    QTextCharFormat f;
    f.setFontWeight(ch.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(ch.italic);
    f.setFontUnderline(ch.underline);
    f.setFontPointSize(ch.halfPoints / 2.0);
    const auto font = doc.fontNames.constFind(ch.font >= 0 ? ch.font : doc.defaultFont);
    if (font != doc.fontNames.cend())
        f.setFontFamilies(QStringList{*font});
    if (ch.color > 0 && ch.color < doc.colors.size() && doc.colors[ch.color] >= 0)
        f.setForeground(QColor(QRgb(doc.colors[ch.color])));
    return f;
}

QTextBlockFormat blockFormat(const ParFormat &par)
{
    QTextBlockFormat f;
    switch (par.align) {
    case Align::Left:
        f.setAlignment(Qt::AlignLeft);
        break;
    case Align::Center:
        f.setAlignment(Qt::AlignHCenter);
        break;
    case Align::Right:
        f.setAlignment(Qt::AlignRight);
        break;
    case Align::Justify:
        f.setAlignment(Qt::AlignJustify);
        break;
    }
    f.setLeftMargin(par.li / kTwipsPerPixel);
    f.setRightMargin(par.ri / kTwipsPerPixel);
    f.setTextIndent(par.fi / kTwipsPerPixel);
    f.setTopMargin(par.sb / kTwipsPerPixel);
    f.setBottomMargin(par.sa / kTwipsPerPixel);

    // RTF measures tab stops from the paragraph's left edge, Qt from
    // where the line starts; the first line is the one that counts.
    QList<int> stops = par.tabs;
    // A hanging first line tabs to the paragraph's indent, as word
    // processors do for list items.
    if (par.fi < 0)
        stops.append(par.li);
    const int lineStart = par.li + par.fi;
    QList<QTextOption::Tab> tabs;
    std::sort(stops.begin(), stops.end());
    for (qsizetype i = 0; i < stops.size(); ++i) {
        if (stops[i] > lineStart && (i == 0 || stops[i] != stops[i - 1]))
            tabs.append(QTextOption::Tab((stops[i] - lineStart) / kTwipsPerPixel, QTextOption::LeftTab));
    }
    if (!tabs.isEmpty())
        f.setTabPositions(tabs);
    return f;
}

void build(const Document &rtf, QTextDocument *doc)
{
    QTextCursor cursor(doc);
    // One edit: the cursor does not lay its block out again after every
    // insert, which made a paragraph of many runs cost their square.
    cursor.beginEditBlock();
    bool first = true;
    for (const Paragraph &p : rtf.paragraphs) {
        if (first)
            cursor.setBlockFormat(blockFormat(p.format));
        else
            cursor.insertBlock(blockFormat(p.format));
        first = false;
        for (const Run &r : p.runs)
            cursor.insertText(r.text, charFormat(r.format, rtf));
    }
    cursor.endEditBlock();
}

} // namespace

bool read(QByteArrayView rtf, QTextDocument *doc)
{
    doc->clear();
    doc->setUndoRedoEnabled(false);
    // Default tab stops every half inch, as in word processors.
    QTextOption option = doc->defaultTextOption();
    option.setTabStopDistance(720 / kTwipsPerPixel);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(option);
    Document parsed;
    if (!RtfParser::parse(rtf, parsed))
        return false;
    build(parsed, doc);
    return true;
}

} // namespace RtfReader
