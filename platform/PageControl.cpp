/*
 * Lights up the caption of the tab under the mouse by filtering the tab bar's events, and restores
 * it when the pointer leaves, the bar hides or tracking is turned off.
 */
#include "PageControl.h"

#include <QEvent>
#include <QMouseEvent>
#include <QTabBar>

PageControl::PageControl(QWidget *parent) : QTabWidget(parent)
{
    tabBar()->installEventFilter(this);
}

void PageControl::setHotTrack(bool on)
{
    m_hotTrack = on;
    // Without mouse tracking Qt sends MouseMove only while a button is held down.
    tabBar()->setMouseTracking(on);
    if (!on)
        setHot(-1);
}

void PageControl::setHot(int index)
{
    if (index == m_hot)
        return;
    QTabBar *bar = tabBar();
    // The lit tab may have been removed meanwhile, so its index is checked. An invalid colour
    // gives the caption back its palette colour.
    if (m_hot >= 0 && m_hot < bar->count())
        bar->setTabTextColor(m_hot, QColor());
    m_hot = index;
    if (m_hot >= 0)
        bar->setTabTextColor(m_hot, hotColor());
}

bool PageControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tabBar() && m_hotTrack) {
        switch (event->type()) {
        case QEvent::MouseMove:
            setHot(tabBar()->tabAt(static_cast<QMouseEvent *>(event)->position().toPoint()));
            break;
        case QEvent::Leave:
        case QEvent::Hide:
            setHot(-1);
            break;
        default:
            break;
        }
    }
    return QTabWidget::eventFilter(watched, event);
}
