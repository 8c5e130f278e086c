/*
 * Draws the bevel as four lines along the widget's inner edge; swapping the two pens turns raised
 * into lowered.
 */
#include "Panel.h"

#include <QPainter>

Panel::Panel(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void Panel::setBevelOuter(Bevel bevel)
{
    m_bevel = bevel;
    update();
}

void Panel::paintEvent(QPaintEvent *)
{
    if (m_bevel == None)
        return;
    QPainter p(this);
    const QColor light(255, 255, 255), dark(128, 128, 128);
    const QRect r = rect();
    p.setPen(m_bevel == Raised ? light : dark);
    // The left and top lines stop one pixel short, leaving the bottom-left and top-right corners
    // to the second pen.
    p.drawLine(r.left(), r.bottom() - 1, r.left(), r.top());
    p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    p.setPen(m_bevel == Raised ? dark : light);
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
}
