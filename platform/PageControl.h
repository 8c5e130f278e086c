#pragma once

#include <QColor>
#include <QTabWidget>

// Tabbed pages whose tab captions can light up under the mouse.
class PageControl : public QTabWidget
{
    Q_OBJECT
    Q_PROPERTY(bool hotTrack READ hotTrack WRITE setHotTrack)
public:
    explicit PageControl(QWidget *parent = nullptr);

    bool hotTrack() const { return m_hotTrack; }
    void setHotTrack(bool on);
    // The tab under the mouse while hot-tracking, else -1.
    int hotTab() const { return m_hot; }
    static QColor hotColor() { return QColor(0, 0, 255); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setHot(int index);

    bool m_hotTrack = false;
    int m_hot = -1;
};
