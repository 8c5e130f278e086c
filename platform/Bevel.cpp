/*
 * Draws a line two pixels high across the widget's full width, light over dark when raised and
 * dark over light when lowered, and lets mouse events through.
 */
#include "Bevel.h"

#include <QPainter>

Bevel::Bevel(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Bevel::setRaised(bool raised)
{
    m_raised = raised;
    update();
}

void Bevel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor light(255, 255, 255), dark(128, 128, 128);
    p.setPen(m_raised ? light : dark);
    p.drawLine(0, 0, width() - 1, 0);
    p.setPen(m_raised ? dark : light);
    p.drawLine(0, 1, width() - 1, 1);
}
