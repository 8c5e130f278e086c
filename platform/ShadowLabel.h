#pragma once

#include "Label.h"

// A label whose text carries a shadow: the shadow lies `shadowSize`
// pixels towards the upper left of the text. Auto-sizing makes room for it.
class ShadowLabel : public Label
{
    Q_OBJECT
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor)
    Q_PROPERTY(int shadowSize READ shadowSize WRITE setShadowSize)
public:
    explicit ShadowLabel(QWidget *parent = nullptr);

    QColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(const QColor &c);
    int shadowSize() const { return m_shadowSize; }
    void setShadowSize(int size);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor m_shadowColor = Qt::black;
    int m_shadowSize = 1;
};
