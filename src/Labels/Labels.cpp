/*
 * Gives a label a second, hover appearance and a click signal. Entering saves the current font and
 * colour and puts the hover values on; leaving restores what was saved, and FMouseInside tells
 * which of the two states holds. The setters store a hover value and, while the pointer is inside,
 * show it at once. Clicks are tracked apart from this, through m_pressed.
 */
#include "Labels.h"

#include <QMouseEvent>

namespace
{

// Sets all four styles, on or off, so a bold label loses its bold while hovered unless the hover
// style includes it.
void applyStyle(QFont &f, THvSensorLabel::FontStyles style)
{
    f.setBold(style.testFlag(THvSensorLabel::fsBold));
    f.setItalic(style.testFlag(THvSensorLabel::fsItalic));
    f.setUnderline(style.testFlag(THvSensorLabel::fsUnderline));
    f.setStrikeOut(style.testFlag(THvSensorLabel::fsStrikeOut));
}

} // namespace

THvSensorLabel::THvSensorLabel(QWidget *owner) : Label(owner)
{
    // Unlike a plain label, a link takes the mouse.
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    FMouseInside = false;
    // The hover values start as the font of a new control, underlined.
    FHoverColor = textColor();
    FHoverSize = quint8(pointSize(font()));
    FHoverName = font().family();
    FHoverStyle = fsUnderline;
    FSavedFont = std::make_unique<SavedFont>();
}

THvSensorLabel::~THvSensorLabel() = default;

int THvSensorLabel::pointSize(const QFont &font)
{
    // pixelSize() is -1 for a font set in points. For 11 pixels the result is 11 * 0.75 = 8.25,
    // rounded to 8; setPointSize turns 8 back into 10.67, rounded to 11.
    if (font.pixelSize() > 0)
        return qRound(font.pixelSize() * 72.0 / 96.0);
    return qRound(font.pointSizeF());
}

void THvSensorLabel::setPointSize(QFont &font, int points)
{
    // Size 0 means "the default height": keep the one the font has.
    if (points > 0)
        font.setPixelSize(qRound(points * 96.0 / 72.0));
}

THvSensorLabel::FontStyles THvSensorLabel::styleOf(const QFont &font)
{
    FontStyles s;
    s.setFlag(fsBold, font.bold());
    s.setFlag(fsItalic, font.italic());
    s.setFlag(fsUnderline, font.underline());
    s.setFlag(fsStrikeOut, font.strikeOut());
    return s;
}

void THvSensorLabel::HoverEnter()
{
    // A second entry would save the hover font as the normal one, and leaving could then never
    // bring the normal one back.
    if (FMouseInside)
        return;
    FSavedFont->font = font();
    FSavedFont->color = textColor();
    // Four separate changes, each shown at once.
    setTextColor(FHoverColor);
    QFont f = font();
    setPointSize(f, FHoverSize);
    setFont(f);
    if (!FHoverName.isEmpty())
        f.setFamily(FHoverName);
    setFont(f);
    applyStyle(f, FHoverStyle);
    setFont(f);
    FMouseInside = true;
}

void THvSensorLabel::HoverLeave()
{
    if (!FMouseInside)
        return;
    setTextColor(FSavedFont->color);
    // The whole saved font returns, so any font set on the label during the hover is lost here.
    setFont(FSavedFont->font);
    FMouseInside = false;
}

void THvSensorLabel::SetHoverColor(const QColor &value)
{
    FHoverColor = value;
    if (FMouseInside)
        setTextColor(value);
}

void THvSensorLabel::SetHoverSize(quint8 value)
{
    FHoverSize = value;
    if (FMouseInside) {
        QFont f = font();
        setPointSize(f, value);
        setFont(f);
    }
}

void THvSensorLabel::SetHoverName(const QString &value)
{
    FHoverName = value;
    // An empty name means "keep the face": it leaves the font on show alone, and HoverEnter skips
    // the face as well.
    if (FMouseInside && !value.isEmpty()) {
        QFont f = font();
        f.setFamily(value);
        setFont(f);
    }
}

void THvSensorLabel::SetHoverStyle(FontStyles value)
{
    FHoverStyle = value;
    if (FMouseInside) {
        QFont f = font();
        applyStyle(f, value);
        setFont(f);
    }
}

void THvSensorLabel::enterEvent(QEnterEvent *e)
{
    HoverEnter();
    Label::enterEvent(e);
}

void THvSensorLabel::leaveEvent(QEvent *e)
{
    HoverLeave();
    Label::leaveEvent(e);
}

void THvSensorLabel::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        m_pressed = true;
    Label::mousePressEvent(e);
}

void THvSensorLabel::mouseReleaseEvent(QMouseEvent *e)
{
    // A click needs the left button both pressed and released on the label; dragging off before
    // the release cancels it.
    const bool click = e->button() == Qt::LeftButton && m_pressed && rect().contains(e->position().toPoint());
    if (e->button() == Qt::LeftButton)
        m_pressed = false;
    Label::mouseReleaseEvent(e);
    // Emitted last, after the press is cleared and the base class has handled the release.
    if (click)
        Q_EMIT clicked();
}
