#include "Bevel.h"

#include "Edge3D.h"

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
    p.setPen(m_raised ? Edge3D::kHighlight : Edge3D::kShadow);
    p.drawLine(0, 0, width() - 1, 0);
    p.setPen(m_raised ? Edge3D::kShadow : Edge3D::kHighlight);
    p.drawLine(0, 1, width() - 1, 1);
}
