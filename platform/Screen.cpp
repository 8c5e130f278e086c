#include "Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace Screen
{

void centre(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The whole screen, not the work area, and never off its top left: where
    // the system the forms were drawn for opens them.
    const QRect s = screen->geometry();
    const QSize size = window->frameGeometry().size();
    window->move(s.x() + qMax(0, (s.width() - size.width()) / 2), s.y() + qMax(0, (s.height() - size.height()) / 2));
}

} // namespace Screen
