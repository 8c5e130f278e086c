#include "ColumnListView.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QMouseEvent>

ColumnListView::ColumnListView(QWidget *parent) : QTreeView(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setFrameShape(QFrame::NoFrame);
    header()->setSectionsClickable(false);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
}

void ColumnListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base class would only report double clicks on items; the list's
    // double click means the same wherever it lands.
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT dblClick();
}

QModelIndex ColumnListView::indexAt(const QPoint &point) const
{
    const QModelIndex index = QTreeView::indexAt(point);
    if (index.isValid() || point.x() < 0 || point.x() >= viewport()->width())
        return index;
    // Right of the last column: the row's first column.
    const int first = header()->logicalIndex(0);
    return first < 0 ? index : QTreeView::indexAt(QPoint(header()->sectionViewportPosition(first), point.y()));
}

void ColumnListView::focusInEvent(QFocusEvent *event)
{
    // The base class would make the first row current on the way in,
    // marking it and making the first Down go to the second row.
    const bool hadCurrent = currentIndex().isValid();
    QTreeView::focusInEvent(event);
    if (!hadCurrent && currentIndex().isValid() && selectionModel())
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}
