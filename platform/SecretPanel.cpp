#include "SecretPanel.h"

#include "Edge3D.h"

#include <QPainter>

namespace
{
constexpr int kBevelWidth = 1;
} // namespace

SecretPanel::SecretPanel(QWidget *parent) : QWidget(parent)
{
    m_timer.setInterval(30);
    connect(&m_timer, &QTimer::timeout, this, &SecretPanel::tick);
}

void SecretPanel::setActive(bool active)
{
    // Activating a panel that already runs does not send its text back to the start.
    if (active == m_active)
        return;
    m_active = active;
    if (active) {
        m_position = innerRect().height();
        m_timer.start();
    } else {
        m_timer.stop();
    }
    update();
}

void SecretPanel::setLines(const QStringList &lines)
{
    m_lines = lines;
    update();
}

void SecretPanel::setColor(const QColor &c)
{
    m_color = c;
    update();
}

void SecretPanel::setTextColor(const QColor &c)
{
    m_textColor = c;
    update();
}

QRect SecretPanel::innerRect() const
{
    return rect().adjusted(2 * kBevelWidth, 2 * kBevelWidth, -2 * kBevelWidth, -2 * kBevelWidth);
}

int SecretPanel::lineHeight() const
{
    return fontMetrics().height();
}

void SecretPanel::tick()
{
    --m_position;
    // Eleven lines of 16 pixels are 176 high, so a run ends at position -176, when the last line
    // has passed the top edge.
    if (m_position + lineHeight() * int(m_lines.size()) <= 0) {
        if (m_cycled) {
            m_position = innerRect().height();
        } else {
            setActive(false);
            return;
        }
    }
    update(innerRect());
}

void SecretPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_color);
    Edge3D::draw(p, rect().adjusted(0, 0, -1, -1), Edge3D::kHighlight, Edge3D::kShadow);
    Edge3D::draw(p, rect().adjusted(1, 1, -2, -2), Edge3D::kShadow, Edge3D::kHighlight);
    if (!m_active)
        return;

    const QRect inner = innerRect();
    p.setClipRect(inner);
    p.setFont(font());
    p.setPen(m_textColor);
    const int h = lineHeight();
    for (int i = 0; i < int(m_lines.size()); ++i) {
        const QRect line(inner.left(), inner.top() + m_position + i * h, inner.width(), h);
        if (line.bottom() < inner.top() || line.top() > inner.bottom())
            continue;
        p.drawText(line, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, m_lines[i]);
    }
}
