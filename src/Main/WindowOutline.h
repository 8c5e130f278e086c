#pragma once

#include <QList>
#include <QPolygon>
#include <QRegion>
#include <QSize>

// The main window's outline: its rectangle with the four corners cut, in
// window coordinates, clipped to `size`. The window's shape and the drawn
// mask of its skin both come from here, so they cannot drift apart.
inline QRegion windowOutline(const QSize &size)
{
    static const QList<QPolygon> corners = {
        QPolygon(
            {{0, 15}, {1, 9}, {2, 7}, {3, 6}, {4, 5}, {5, 4}, {6, 3}, {7, 2}, {9, 1}, {12, 0}, {12, 200}, {0, 200}}),
        QPolygon(
            {{0, 200}, {12, 200}, {12, 399}, {10, 398}, {7, 397}, {4, 396}, {3, 395}, {2, 394}, {1, 393}, {0, 390}}),
        QPolygon({{590, 0}, {593, 1}, {595, 2}, {596, 3}, {597, 4}, {598, 5}, {599, 6}, {599, 200}, {590, 200}}),
        QPolygon({{590, 200},
                  {599, 200},
                  {599, 388},
                  {598, 391},
                  {597, 393},
                  {596, 394},
                  {595, 395},
                  {594, 396},
                  {593, 397},
                  {591, 398},
                  {588, 399}}),
    };
    QRegion shape(12, 0, 590 - 12, size.height());
    for (const QPolygon &c : corners)
        shape += QRegion(c, Qt::OddEvenFill);
    return shape & QRegion(0, 0, size.width(), size.height());
}
