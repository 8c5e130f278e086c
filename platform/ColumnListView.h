#pragma once

#include <QTreeView>

// A list of rows under a column header, whole-row single
// selection, no in-place editing, and a header that does not sort.
// dblClick() reports every double click on the list, on a row or not.
// As in the system's list: no row is current until one is chosen, so the
// first Down selects the first row, and a click anywhere on a row, right
// of its last column too, selects it.
class ColumnListView : public QTreeView
{
    Q_OBJECT
public:
    explicit ColumnListView(QWidget *parent = nullptr);

    QModelIndex indexAt(const QPoint &point) const override;

Q_SIGNALS:
    void dblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
};
