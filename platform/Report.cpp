#include "Report.h"

#include "Exception.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextBoundaryFinder>
#include <cmath>

namespace
{

// Pages are composed in hundredths of a point: fine enough that text
// measured there breaks the same on every device, and whole for every
// point size the forms use, since fonts are set in these units.
constexpr qreal kUnitsPerInch = 7200.0;
// About 283.46 units to the millimetre, so the 210 mm width of an A4 sheet is roughly 59528 units.
constexpr qreal kUnitsPerMm = kUnitsPerInch / 25.4;
// A millionth of a millimetre. It absorbs rounding, so that text exactly as wide as its box still
// counts as fitting.
constexpr qreal kEpsilon = 1e-6 * kUnitsPerMm;

qreal units(qreal mm)
{
    return mm * kUnitsPerMm;
}

QRectF units(const QRectF &mm)
{
    return QRectF(units(mm.x()), units(mm.y()), units(mm.width()), units(mm.height()));
}

// The font as the page draws it: its size in page units, unhinted, so that
// its advances do not depend on the device's resolution.
QFont pageFont(const QFont &font)
{
    QFont f(font);
    // pointSizeF() is -1 for a font set in pixels. Such a font of 13 pixels becomes 9.75 points
    // and then 975 units.
    qreal points = font.pointSizeF();
    if (points <= 0)
        points = font.pixelSize() * 72.0 / 96.0; // a form font given at 96 dpi
    f.setPixelSize(qMax(1, qRound(points * 100.0)));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QString trimmedRight(const QString &s)
{
    // Strips the plain space alone; tabs and no-break spaces count as text here and in the line
    // breaking.
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    return s.left(n);
}

QString trimmedLeft(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == u' ')
        ++i;
    return s.mid(i);
}

// The longest start of `word`, in whole characters, that fits `width`.
QString cutToWidth(const QString &word, qreal width, const QFontMetricsF &fm)
{
    // Cutting at grapheme boundaries keeps an accent with its letter and a surrogate pair whole.
    // toNextBoundary() returns -1 at the end, which stops the loop; the result is empty when not
    // even the first character fits.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, word);
    qsizetype fits = 0;
    for (qsizetype pos = graphemes.toNextBoundary(); pos > 0; pos = graphemes.toNextBoundary()) {
        if (fm.horizontalAdvance(word.left(pos)) > width + kEpsilon)
            break;
        fits = pos;
    }
    return word.left(fits);
}

// Breaks `text` into lines at spaces to `width`. Paragraphs end at '\n'.
// A paragraph's leading spaces stay on its first line; spaces where a line
// breaks are dropped; a word wider than the box keeps what fits of it and
// loses the rest, which sets `*cut`.
QStringList breakLines(const QString &text, qreal width, const QFontMetricsF &fm, bool *cut = nullptr)
{
    if (cut)
        *cut = false;
    QString all = text;
    all.remove(u'\r');
    QStringList lines;
    auto fits = [&](const QString &s) { return fm.horizontalAdvance(trimmedRight(s)) <= width + kEpsilon; };
    for (const QString &para : all.split(u'\n')) {
        QString line;
        bool firstLine = true;
        qsizetype pos = 0;
        while (pos < para.size()) {
            const qsizetype start = pos;
            while (pos < para.size() && para.at(pos) == u' ')
                ++pos;
            while (pos < para.size() && para.at(pos) != u' ')
                ++pos;
            QString token = para.mid(start, pos - start);
            if (line.isEmpty() && !firstLine)
                token = trimmedLeft(token);
            if (fits(line + token)) {
                line += token;
                continue;
            }
            if (!line.isEmpty()) {
                lines.append(trimmedRight(line));
                firstLine = false;
                line.clear();
                token = trimmedLeft(token);
                if (fits(token)) {
                    line = token;
                    continue;
                }
            }
            lines.append(cutToWidth(token, width, fm));
            if (cut)
                *cut = true;
            firstLine = false;
        }
        if (!line.isEmpty() || firstLine)
            lines.append(line);
    }
    return lines;
}

// The lines of `text` in `font` laid in `box`, the first on `baseline`,
// each next one font cell lower; only those ending inside the box.
struct Lines {
    QStringList lines;
    bool whole = false; // nothing was cut or left out
};

Lines layLines(const QString &text, const QRectF &box, const QFont &font, qreal baseline)
{
    const QFontMetricsF fm(font);
    const qreal cell = fm.ascent() + fm.descent();
    Lines out;
    bool cut = false;
    const QStringList all = breakLines(text, box.width(), fm, &cut);
    for (const QString &line : all) {
        if (baseline + fm.descent() > box.bottom() + kEpsilon)
            break;
        out.lines.append(line);
        baseline += cell;
    }
    out.whole = !cut && out.lines.size() == all.size();
    return out;
}

// The font a value or memo is set in: its own, unless the caption does not
// fit whole and a smaller size of at least `smallestPoints` lets it.
QFont fittingFont(const QString &text, const QRectF &box, const QFont &font, qreal smallestPoints)
{
    const qreal baseline = box.top() + QFontMetricsF(font).ascent();
    if (smallestPoints <= 0 || layLines(text, box, font, baseline).whole)
        return font;
    // Page fonts are sized in hundredths of a point.
    const int smallest = qRound(smallestPoints * 100.0);
    QFont f(font);
    for (int size = font.pixelSize() / 10 * 10; size > smallest; size -= 10) {
        if (size == font.pixelSize())
            continue;
        f.setPixelSize(size);
        if (layLines(text, box, f, baseline).whole)
            return f;
    }
    f.setPixelSize(qMin(smallest, font.pixelSize()));
    return f;
}

} // namespace

// ---------------------------------------------------------------------------

ReportItem::ReportItem(Kind kind, QString name, const QRectF &geometryMm)
    : m_kind(kind), m_name(std::move(name)), m_geometry(geometryMm)
{
}

ReportBand::ReportBand(QString name, const QSizeF &sizeMm) : m_name(std::move(name)), m_size(sizeMm)
{
}

ReportItem *ReportBand::add(ReportItem::Kind kind, const QString &name, const QRectF &geometryMm)
{
    // The band owns the item. Items are held by pointer, so the one returned stays valid when more
    // are added and the vector grows.
    m_items.push_back(std::make_unique<ReportItem>(kind, name, geometryMm));
    return m_items.back().get();
}

ReportItem *ReportBand::item(const QString &name) const
{
    // With duplicate names the item added first wins.
    for (const auto &i : m_items) {
        if (i->name() == name)
            return i.get();
    }
    return nullptr;
}

// ---------------------------------------------------------------------------

QSizeF ReportPage::sizeMm() const
{
    const QSizeF s = m_pageSize.size(QPageSize::Millimeter);
    // The page size is taken as upright: A4 is 210 by 297 mm and becomes 297 by 210 in landscape.
    return m_orientation == QPageLayout::Landscape ? s.transposed() : s;
}

void ReportPage::paint(QPainter &painter, qreal dotsPerInch) const
{
    painter.save();
    // At 1200 dpi the scale is 1/6, so a 10 point font, 1000 units high, comes out about 167
    // device pixels high.
    const qreal scale = dotsPerInch / kUnitsPerInch;
    painter.scale(scale, scale);
    // Rules and frames are the thinnest line the device draws.
    QPen hairline(Qt::black, 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // A cosmetic pen ignores the scale above, which would otherwise apply to its width.
    hairline.setCosmetic(true);
    for (const Op &op : m_ops) {
        switch (op.type) {
        case Op::Fill:
            painter.fillRect(op.rect, Qt::white);
            break;
        case Op::Line:
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(hairline);
            painter.drawLine(op.line);
            break;
        case Op::Frame:
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(hairline);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(op.rect);
            break;
        case Op::Text:
            // The inner save and restore confine the clip to this text. Intersecting leaves a clip
            // set by the caller in force, such as the preview's clip to the sheet.
            painter.save();
            if (!op.rect.isNull())
                painter.setClipRect(op.rect, Qt::IntersectClip);
            painter.setFont(op.font);
            painter.setPen(Qt::black);
            painter.drawText(op.origin, op.text);
            painter.restore();
            break;
        }
    }
    painter.restore();
}

QImage ReportPage::toImage(qreal dotsPerInch) const
{
    const QSizeF mm = sizeMm();
    // Rounded up so that a partial pixel at the edge is kept: A4 at 96 dpi is 793.7 by 1122.5 and
    // becomes 794 by 1123.
    QImage image(qCeil(mm.width() / 25.4 * dotsPerInch), qCeil(mm.height() / 25.4 * dotsPerInch), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    paint(painter, dotsPerInch);
    return image;
}

void ReportPage::writePdf(const QString &fileName) const
{
    QPdfWriter writer(fileName);
    writer.setTitle(m_title);
    writer.setCreator(m_title);
    writer.setResolution(1200);
    // The report's margins are already part of the recorded positions; margins here would shift
    // the page a second time. Layout and resolution are set before begin(), which opens the first
    // page.
    writer.setPageLayout(QPageLayout(m_pageSize, m_orientation, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer))
        throw Exception(QStringLiteral("Невозможно записать на ") + fileName);
    paint(painter, writer.resolution());
    if (!painter.end())
        throw Exception(QStringLiteral("Невозможно записать на ") + fileName);
}

void ReportPage::print(QPrinter &printer) const
{
    // The only page lies outside a range that starts after it.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 1)
        return;
    printer.setFullPage(true);
    printer.setDocName(m_title);
    const QString where = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    QPainter painter;
    if (!painter.begin(&printer))
        throw Exception(QStringLiteral("Невозможно печатать на ") + where);
    paint(painter, printer.resolution());
    if (!painter.end())
        throw Exception(QStringLiteral("Невозможно печатать на ") + where);
}

// ---------------------------------------------------------------------------

Report::Report(QObject *parent) : QObject(parent)
{
    m_font = QFont(QStringLiteral("Arial"));
    m_font.setPointSizeF(10);
}

Report::~Report() = default;

ReportBand *Report::addBand(const QString &name, const QSizeF &sizeMm)
{
    // Bands are held by pointer as well, so earlier results of addBand() survive later calls.
    m_bands.push_back(std::make_unique<ReportBand>(name, sizeMm));
    return m_bands.back().get();
}

ReportPage Report::compose() const
{
    ReportPage page;
    page.m_title = m_title;
    page.m_pageSize = m_pageSize;
    page.m_orientation = m_orientation;
    page.m_copies = m_copies;
    auto &ops = page.m_ops;

    auto fill = [&](const QRectF &r) { ops.push_back({ReportPage::Op::Fill, r, {}, {}, {}, {}}); };
    auto text = [&](const QPointF &origin, const QString &s, const QFont &f, const QRectF &clip) {
        if (!s.isEmpty())
            ops.push_back({ReportPage::Op::Text, clip, {}, origin, s, f});
    };
    // Lines of a value or memo from the box's top, one font cell apart; a
    // line is drawn only when it ends inside the box. A smaller size keeps
    // the first baseline of the item's own.
    auto lines = [&](const ReportItem &item, const QRectF &box, const QFont &own) {
        const QFont f = fittingFont(item.caption(), box, own, item.smallestPointSize());
        const QFontMetricsF fm(f);
        const qreal cell = fm.ascent() + fm.descent();
        qreal baseline = box.top() + QFontMetricsF(own).ascent();
        for (const QString &line : layLines(item.caption(), box, f, baseline).lines) {
            const qreal x = (item.alignment() & Qt::AlignRight) ? box.right() - fm.horizontalAdvance(line) : box.left();
            text(QPointF(x, baseline), line, f, box);
            baseline += cell;
        }
    };

    qreal bandTop = m_margins.top();
    for (const auto &band : m_bands) {
        const QRectF bandRect = units(QRectF(QPointF(m_margins.left(), bandTop), band->size()));
        fill(bandRect);
        for (const auto &itemPtr : band->items()) {
            const ReportItem &item = *itemPtr;
            const QRectF box = units(item.geometry()).translated(bandRect.topLeft());
            const QFont f = pageFont(item.font().value_or(m_font));
            switch (item.kind()) {
            case ReportItem::Kind::Text: {
                const QFontMetricsF fm(f);
                const qreal width = fm.horizontalAdvance(item.caption());
                const qreal left = item.centredOnBand() ? bandRect.left() + (bandRect.width() - width) / 2 : box.left();
                const QRectF own(left, box.top(), width, box.height());
                fill(own);
                text(QPointF(left, own.top() + fm.ascent()), item.caption(), f, QRectF());
                break;
            }
            case ReportItem::Kind::Value:
                lines(item, box, f);
                break;
            case ReportItem::Kind::Memo:
                fill(box);
                lines(item, box, f);
                break;
            case ReportItem::Kind::Rule: {
                const qreal y = box.center().y();
                ops.push_back({ReportPage::Op::Line, {}, QLineF(box.left(), y, box.right(), y), {}, {}, {}});
                break;
            }
            case ReportItem::Kind::Rectangle:
                fill(box);
                ops.push_back({ReportPage::Op::Frame, box, {}, {}, {}, {}});
                break;
            }
        }
        bandTop += band->size().height();
    }
    return page;
}
