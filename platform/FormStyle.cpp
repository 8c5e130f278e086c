#include "FormStyle.h"

namespace FormStyle
{

QFont sansSerif(int pixelSize, bool bold, bool underline)
{
    QFont f(QString::fromUtf16(kSansSerifFace));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

} // namespace FormStyle
