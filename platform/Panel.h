#pragma once

#include <QWidget>

// A plain container in the window's colour with an optional one-pixel
// outer bevel, raised or lowered.
class Panel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(Bevel bevelOuter READ bevelOuter WRITE setBevelOuter)
public:
    enum Bevel { None, Lowered, Raised };
    Q_ENUM(Bevel)

    explicit Panel(QWidget *parent = nullptr);

    Bevel bevelOuter() const { return m_bevel; }
    void setBevelOuter(Bevel bevel);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Bevel m_bevel = Raised;
};
