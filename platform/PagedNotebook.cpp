/*
 * Switches pages from code and carries the keyboard focus across, with the notebook itself holding
 * it between the old page and the new one.
 */
#include "PagedNotebook.h"

#include <QVariant>

PagedNotebook::PagedNotebook(QWidget *parent) : QStackedWidget(parent)
{
    // Keeps Tab and clicks from landing on the notebook; setFocus() in setPageIndex() still works.
    setFocusPolicy(Qt::NoFocus);
}

QString PagedNotebook::pageName(int index) const
{
    const QWidget *page = widget(index);
    return page ? page->property("pageName").toString() : QString();
}

QWidget *PagedNotebook::firstFocusable(int index) const
{
    QWidget *page = widget(index);
    if (!page)
        return nullptr;
    // The focus chain is the window's tab order; the first control of the
    // page met on it after the notebook is the page's first.
    QWidget *w = const_cast<PagedNotebook *>(this);
    while ((w = w->nextInFocusChain()) != this) {
        // isVisibleTo() asks whether the control would show if the page did, so a page not yet
        // current can be searched too.
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->focusProxy() &&
            w->isVisibleTo(page))
            return w;
    }
    return nullptr;
}

void PagedNotebook::setPageIndex(int index)
{
    if (index == currentIndex() || index < 0 || index >= count())
        return;
    QWidget *fw = window()->focusWidget();
    const bool hadFocus = fw && isAncestorOf(fw);
    if (hadFocus) {
        setFocus(Qt::OtherFocusReason);
        if (window()->focusWidget() != this)
            return;
    }
    setCurrentIndex(index);
    // Focus held outside the notebook is left alone; a page without a focusable control leaves it
    // on the notebook.
    if (window()->focusWidget() == this) {
        if (QWidget *first = firstFocusable(index))
            first->setFocus(Qt::TabFocusReason);
    }
}
