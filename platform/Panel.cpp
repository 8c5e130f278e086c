#include "Panel.h"

#include "Edge3D.h"

#include <QPainter>

Panel::Panel(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void Panel::setBevelOuter(BevelStyle bevel)
{
    m_bevel = bevel;
    update();
}

void Panel::paintEvent(QPaintEvent *)
{
    if (m_bevel == None)
        return;
    QPainter p(this);
    const bool raised = m_bevel == Raised;
    Edge3D::draw(p, rect(), raised ? Edge3D::kHighlight : Edge3D::kShadow,
                 raised ? Edge3D::kShadow : Edge3D::kHighlight);
}
