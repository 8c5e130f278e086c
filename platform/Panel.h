#pragma once

#include <QWidget>

// A plain container in the window's colour with an optional one-pixel
// outer bevel, raised or lowered.
class Panel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(BevelStyle bevelOuter READ bevelOuter WRITE setBevelOuter)
public:
    // Not `Bevel`: that is the groove-line widget.
    enum BevelStyle { None, Lowered, Raised };
    Q_ENUM(BevelStyle)

    explicit Panel(QWidget *parent = nullptr);

    BevelStyle bevelOuter() const { return m_bevel; }
    void setBevelOuter(BevelStyle bevel);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    BevelStyle m_bevel = Raised;
};
