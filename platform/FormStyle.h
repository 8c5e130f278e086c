#pragma once

#include <QColor>
#include <QFont>

// The look the program's windows share: the system's dialog face and the
// named colours the forms are painted in.
namespace FormStyle
{

inline constexpr const char16_t *kSansSerifFace = u"MS Sans Serif";

// The dialog face at a pixel size; 11 px is its usual 8 points at 96 dpi.
QFont sansSerif(int pixelSize = 11, bool bold = false, bool underline = false);

// Background of the editor and the about box.
inline const QColor kFormGrey{103, 103, 103};
inline const QColor kLime{0, 255, 0};
inline const QColor kYellow{255, 255, 0};

} // namespace FormStyle
