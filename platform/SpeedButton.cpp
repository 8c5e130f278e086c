#include "SpeedButton.h"

#include <QEvent>
#include <QPainter>

namespace
{

const QColor kHighlight(255, 255, 255);
const QColor kShadow(128, 128, 128);
const QColor kDarkShadow(0, 0, 0);
const QColor kLight(192, 192, 192);

// One edge: `topLeft` along the top and left side, `bottomRight` along
// the other two.
void drawEdge(QPainter &p, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    p.setPen(topLeft);
    p.drawLine(r.left(), r.bottom() - 1, r.left(), r.top());
    p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    p.setPen(bottomRight);
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
}

} // namespace

SpeedButton::SpeedButton(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void SpeedButton::setFlat(bool flat)
{
    m_flat = flat;
    update();
}

void SpeedButton::setGlyphImage(const QString &path)
{
    m_glyphPath = path;
    QImage img(path);
    if (!img.isNull()) {
        img = img.convertToFormat(QImage::Format_ARGB32);
        const QRgb transparent = img.pixel(0, img.height() - 1);
        for (int y = 0; y < img.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                if (line[x] == transparent)
                    line[x] = 0;
            }
        }
    }
    m_glyph = img;
    updateGeometry();
    update();
}

void SpeedButton::setNumGlyphs(int n)
{
    m_numGlyphs = qMax(1, n);
    update();
}

QImage SpeedButton::currentGlyph() const
{
    if (m_glyph.isNull())
        return {};
    const int w = m_glyph.width() / m_numGlyphs;
    const int index = (!isEnabled() && m_numGlyphs > 1) ? 1 : 0;
    return m_glyph.copy(index * w, 0, w, m_glyph.height());
}

QSize SpeedButton::sizeHint() const
{
    const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
    const int glyphW = m_glyph.isNull() ? 0 : m_glyph.width() / m_numGlyphs;
    const int glyphH = m_glyph.isNull() ? 0 : m_glyph.height();
    return QSize(text.width() + glyphW + 8, qMax(text.height(), glyphH) + 8);
}

bool SpeedButton::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::EnabledChange:
        update();
        break;
    default:
        break;
    }
    return QAbstractButton::event(e);
}

void SpeedButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    const bool down = isDown() || isChecked();
    const bool hot = isEnabled() && underMouse();

    if (!m_flat) {
        p.fillRect(r, palette().button());
        if (down) {
            drawEdge(p, r, kDarkShadow, kHighlight);
            drawEdge(p, r.adjusted(1, 1, -1, -1), kShadow, kLight);
        } else {
            drawEdge(p, r, kHighlight, kDarkShadow);
            drawEdge(p, r.adjusted(1, 1, -1, -1), kLight, kShadow);
        }
    } else if (down) {
        drawEdge(p, r, kShadow, kHighlight);
    } else if (hot) {
        drawEdge(p, r, kHighlight, kShadow);
    }

    // Glyph left of the caption, the pair centred; a pressed face sinks by
    // one pixel.
    const QPoint shift = down ? QPoint(1, 1) : QPoint(0, 0);
    const QImage glyph = currentGlyph();
    const QString caption = text();
    const QFontMetrics fm = fontMetrics();
    const int textW = caption.isEmpty() ? 0 : fm.horizontalAdvance(caption);
    const int spacing = (!glyph.isNull() && textW > 0) ? 4 : 0;
    const int totalW = glyph.width() + spacing + textW;
    int x = (r.width() - totalW) / 2;
    if (!glyph.isNull()) {
        p.drawImage(QPoint(x, (r.height() - glyph.height()) / 2) + shift, glyph);
        x += glyph.width() + spacing;
    }
    if (textW > 0) {
        const QRect tr(QPoint(x, 0) + shift, QSize(textW + 1, r.height()));
        if (isEnabled()) {
            p.setPen(palette().color(QPalette::ButtonText));
            p.drawText(tr, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
        } else {
            p.setPen(kHighlight);
            p.drawText(tr.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
            p.setPen(kShadow);
            p.drawText(tr, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
        }
    }
}
