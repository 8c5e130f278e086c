#pragma once

#include <QColor>
#include <QStringList>
#include <QTimer>
#include <QWidget>

// A panel that, while active, lets its lines rise through its inner area:
// each line centred, one pixel per timer tick, entering at the bottom edge.
// Once the last line has left at the top the text comes round again from
// the bottom when cycled, else the panel stops. Every activation starts
// from the first line; deactivation stops the text. The panel has a raised
// outer and a lowered inner bevel, one pixel each.
class SecretPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool active READ isActive WRITE setActive)
    Q_PROPERTY(bool cycled READ isCycled WRITE setCycled)
    Q_PROPERTY(int interval READ interval WRITE setInterval)
    Q_PROPERTY(QStringList lines READ lines WRITE setLines)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
public:
    explicit SecretPanel(QWidget *parent = nullptr);

    bool isActive() const { return m_active; }
    void setActive(bool active);
    bool isCycled() const { return m_cycled; }
    void setCycled(bool cycled) { m_cycled = cycled; }
    int interval() const { return m_timer.interval(); }
    void setInterval(int ms) { m_timer.setInterval(ms); }
    QStringList lines() const { return m_lines; }
    void setLines(const QStringList &lines);
    QColor color() const { return m_color; }
    void setColor(const QColor &c);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &c);

    // The area the text moves in: inside both bevels.
    QRect innerRect() const;
    // Top of the first line, relative to the top of the inner area.
    int scrollPosition() const { return m_position; }

    // One tick of the timer: the lines rise by a pixel. Callable directly
    // so the credits can be stepped without waiting on the clock.
    void tick();

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int lineHeight() const;

    QTimer m_timer;
    QStringList m_lines;
    QColor m_color = QColor(192, 192, 192);
    QColor m_textColor = Qt::black;
    bool m_active = false;
    bool m_cycled = false;
    int m_position = 0;
};
