#include "ShapeHint.h"

#include <QApplication>
#include <QBitmap>
#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

class ShapeHintWindow : public QWidget
{
public:
    static constexpr int kNose = 10;  // height of the nose above the box
    static constexpr int kMargin = 5; // text margin inside the box
    static constexpr int kRadius = 8;

    ShapeHintWindow(const QString &text, const QFont &font, const QColor &fill, const QColor &border)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), m_text(text),
          m_fill(fill), m_border(border)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFont(font);
        setObjectName(QStringLiteral("ShapeHintWindow"));
        const QSize ts = fontMetrics().size(0, m_text);
        resize(ts.width() + 2 * kMargin + 2, ts.height() + 2 * kMargin + kNose + 2);
        QBitmap mask(size());
        mask.fill(Qt::color0);
        QPainter mp(&mask);
        mp.setRenderHint(QPainter::Antialiasing, false);
        mp.setPen(Qt::color1);
        mp.setBrush(Qt::color1);
        mp.drawPath(outline());
        mp.end();
        setMask(mask);
    }

    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(m_border);
        p.setBrush(m_fill);
        p.drawPath(outline());
        p.setPen(Qt::black);
        p.drawText(
            QRect(kMargin + 1, kNose + kMargin + 1, width() - 2 * kMargin - 2, height() - kNose - 2 * kMargin - 2),
            Qt::AlignLeft | Qt::AlignVCenter, m_text);
    }

private:
    QPainterPath outline() const
    {
        // The box below the nose; the nose's tip is the window's top-left
        // corner, where the mouse pointer is.
        const QRectF box(0, kNose, width() - 1, height() - kNose - 1);
        QPainterPath path;
        path.addRoundedRect(box, kRadius, kRadius);
        QPainterPath nose;
        nose.moveTo(0, 0);
        // The base of the nose lies one pixel inside the box, so the union is one shape with no
        // border line between them. It starts at kRadius, where the rounded corner has ended and
        // the top edge is straight.
        nose.lineTo(kRadius + 10, kNose + 1);
        nose.lineTo(kRadius, kNose + 1);
        nose.closeSubpath();
        return path.united(nose).simplified();
    }

    QString m_text;
    QColor m_fill;
    QColor m_border;
};

ShapeHint::ShapeHint(QObject *parent) : QObject(parent)
{
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(kHidePauseMs);
    connect(&m_hideTimer, &QTimer::timeout, this, &ShapeHint::hideHint);
    // The filter sits on the application object, so that object must exist before a ShapeHint is
    // made.
    qApp->installEventFilter(this);
}

ShapeHint::~ShapeHint()
{
    hideHint();
}

QWidget *ShapeHint::currentHint() const
{
    return m_window;
}

QString ShapeHint::currentText() const
{
    return m_window ? m_window->text() : QString();
}

void ShapeHint::showHint(const QString &text, const QPoint &globalPos)
{
    // This also clears m_owner, and an empty text therefore just hides the current hint.
    hideHint();
    if (text.isEmpty())
        return;
    m_window = new ShapeHintWindow(text, m_font, m_color, m_border);
    // Below and to the right of the pointer, kept on the screen.
    QPoint pos = globalPos + QPoint(2, 2);
    if (const QScreen *screen = QGuiApplication::screenAt(globalPos)) {
        const QRect avail = screen->availableGeometry();
        // On a screen whose last column is 1919, a hint 112 wide asked for at 1902 moves left to
        // 1807.
        pos.setX(qMin(pos.x(), avail.right() - m_window->width()));
        pos.setY(qMin(pos.y(), avail.bottom() - m_window->height()));
    }
    m_window->move(pos);
    m_window->show();
    m_hideTimer.start();
}

void ShapeHint::hideHint()
{
    m_hideTimer.stop();
    if (m_window)
        m_window->close();
    // Deletion after close() may come later, so the pointer is cleared at once instead of waiting
    // for QPointer to do it.
    m_window = nullptr;
    m_owner = nullptr;
}

bool ShapeHint::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w)
            break;
        // Ask the widget and its parents, as QToolTip would.
        QWidget *owner = w;
        while (owner && owner->toolTip().isEmpty() && !owner->isWindow())
            owner = owner->parentWidget();
        if (!owner || owner->toolTip().isEmpty())
            break;
        // The hint for this widget is already up; returning true keeps it in place and stops Qt
        // from showing its own.
        if (m_window && m_owner == owner)
            return true;
        showHint(owner->toolTip(), static_cast<QHelpEvent *>(event)->globalPos());
        // Set only after showHint, whose call to hideHint would have wiped it.
        m_owner = owner;
        return true;
    }
    case QEvent::Leave:
        if (m_window && watched == m_owner)
            hideHint();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::WindowDeactivate:
        if (m_window)
            hideHint();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
