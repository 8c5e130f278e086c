#pragma once

#include <QStackedWidget>

// Pages without tabs: only the current page shows, and code picks it by
// index. Each page may carry a name (the "pageName" property), which
// nothing displays.
class PagedNotebook : public QStackedWidget
{
    Q_OBJECT
    Q_PROPERTY(int pageIndex READ pageIndex WRITE setPageIndex)
public:
    explicit PagedNotebook(QWidget *parent = nullptr);

    int pageIndex() const { return currentIndex(); }
    // Shows page `index`. The same page or an index out of range changes
    // nothing. When a control on the notebook has the focus, the notebook
    // takes it first, so that control runs its checks on leaving; if it
    // keeps the focus (its text was refused), the page stays. Otherwise
    // the new page shows and its first control in tab order gets the focus.
    void setPageIndex(int index);

    QString pageName(int index) const;
    // The page's first control that Tab reaches, or null.
    QWidget *firstFocusable(int index) const;
};
