#include "SpeedButton.h"

#include "Edge3D.h"
#include "Glyphs.h"

#include <QEvent>
#include <QPainter>

using namespace Edge3D;

SpeedButton::SpeedButton(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Without this attribute Qt sends no hover events, and a flat button would not repaint its
    // edge as the mouse comes and goes.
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
    m_glyph = Glyphs::cornerTransparent(QImage(path));
    updateGeometry();
    update();
}

void SpeedButton::setNumGlyphs(int n)
{
    // The count is a divisor in currentGlyph and sizeHint, so it must never drop below 1.
    m_numGlyphs = qMax(1, n);
    update();
}

QImage SpeedButton::currentGlyph() const
{
    if (m_glyph.isNull())
        return {};
    return m_glyph.copy(Glyphs::cell(m_glyph, m_numGlyphs, isEnabled()));
}

QSize SpeedButton::sizeHint() const
{
    const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
    const int glyphW = Glyphs::cellWidth(m_glyph, m_numGlyphs);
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
            Edge3D::draw(p, r, kDarkShadow, kHighlight);
            Edge3D::draw(p, r.adjusted(1, 1, -1, -1), kShadow, kLight);
        } else {
            Edge3D::draw(p, r, kHighlight, kDarkShadow);
            Edge3D::draw(p, r.adjusted(1, 1, -1, -1), kLight, kShadow);
        }
    } else if (down) {
        Edge3D::draw(p, r, kShadow, kHighlight);
    } else if (hot) {
        Edge3D::draw(p, r, kHighlight, kShadow);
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
