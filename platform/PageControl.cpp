#include "PageControl.h"

#include <QEvent>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QTabBar>

namespace
{

// Pages 4 px inside the control's sides and bottom, 2 px below the tabs,
// where the tab control the forms were drawn with puts them.
class PageInset : public QProxyStyle
{
public:
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override
    {
        const QRect r = QProxyStyle::subElementRect(element, option, widget);
        if (element != SE_TabWidgetTabContents)
            return r;
        const QRect pane = QProxyStyle::subElementRect(SE_TabWidgetTabPane, option, widget);
        return QRect(QPoint(pane.left() + 4, r.top()), QPoint(pane.right() - 4, pane.bottom() - 4));
    }
};

} // namespace

PageControl::PageControl(QWidget *parent) : QTabWidget(parent)
{
    auto *inset = new PageInset;
    inset->setParent(this);
    setStyle(inset);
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
