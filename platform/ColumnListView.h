#pragma once

#include <QTreeView>

// A list of rows under a column header, whole-row single
// selection, no in-place editing, and a header that does not sort.
// dblClick() reports every double click on the list, on a row or not.
class ColumnListView : public QTreeView
{
    Q_OBJECT
public:
    explicit ColumnListView(QWidget *parent = nullptr);

Q_SIGNALS:
    void dblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
