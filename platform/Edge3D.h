#pragma once

#include <QColor>

class QPainter;
class QRect;

// The classic 3-D look: its four greys and the one-pixel edge that raises
// or sinks a face. Every bevelled widget draws with these, so they all
// catch the same light.
namespace Edge3D
{
inline const QColor kHighlight{255, 255, 255};
inline const QColor kLight{192, 192, 192};
inline const QColor kShadow{128, 128, 128};
inline const QColor kDarkShadow{0, 0, 0};

// One edge just inside `r`: `topLeft` along the top and left side,
// `bottomRight` along the other two (corners shared go to the latter).
void draw(QPainter &p, const QRect &r, const QColor &topLeft, const QColor &bottomRight);
} // namespace Edge3D
