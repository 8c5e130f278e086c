#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class ShapeHintWindow;

// Shows every tooltip of the application as a shaped callout: a rounded
// box with a nose pointing at the mouse, standing below and to the right
// of the pointer. Lives as long as the window that installs it.
class ShapeHint : public QObject
{
    Q_OBJECT
public:
    explicit ShapeHint(QObject *parent = nullptr);
    ~ShapeHint() override;

    void setColor(const QColor &c) { m_color = c; }
    QColor color() const { return m_color; }
    void setBorderColor(const QColor &c) { m_border = c; }
    QColor borderColor() const { return m_border; }
    void setFont(const QFont &f) { m_font = f; }
    QFont font() const { return m_font; }

    // The hint window now showing, or null.
    QWidget *currentHint() const;
    QString currentText() const;

    void showHint(const QString &text, const QPoint &globalPos);
    void hideHint();

    static constexpr int kHidePauseMs = 2500;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QColor m_color = Qt::yellow;
    QColor m_border = Qt::black;
    QFont m_font;
    QPointer<ShapeHintWindow> m_window;
    QPointer<QWidget> m_owner;
    QTimer m_hideTimer;
};
