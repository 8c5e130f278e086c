#include "ShadowLabel.h"

#include <QPainter>

ShadowLabel::ShadowLabel(QWidget *parent) : Label(parent)
{
}

void ShadowLabel::setShadowColor(const QColor &c)
{
    m_shadowColor = c;
    update();
}

void ShadowLabel::setShadowSize(int size)
{
    m_shadowSize = qMax(0, size);
    if (autoSize())
        resize(sizeHint());
    update();
}

QSize ShadowLabel::sizeHint() const
{
    return Label::sizeHint() + QSize(m_shadowSize, m_shadowSize);
}

void ShadowLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setClipRect(rect());
    if (!isTransparent())
        p.fillRect(rect(), backColor());
    p.setFont(font());
    const int flags = drawFlags();
    // Shadow in the corner, text moved away from it.
    const QRect textRect = rect().adjusted(m_shadowSize, m_shadowSize, 0, 0);
    p.setPen(m_shadowColor);
    p.drawText(textRect.translated(-m_shadowSize, -m_shadowSize), flags, text());
    p.setPen(textColor());
    p.drawText(textRect, flags, text());
}
