#include "ModalFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#ifdef VELSINOR_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace ModalFrame
{

namespace
{

#ifdef VELSINOR_HAVE_XCB
xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return a;
}

void setHints(QWidget *window, CloseBox closeBox)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *c = x11->connection();
    const auto id = xcb_window_t(window->winId());

    // Motif hints, which most window managers honour: move, and close when
    // there is a close box; a title and border, no other buttons.
    constexpr uint32_t functions = 1, decorations = 2;
    constexpr uint32_t funcMove = 4, funcClose = 32;
    constexpr uint32_t decorBorder = 2, decorTitle = 8, decorMenu = 16;
    const bool close = closeBox == CloseBox::Shown;
    const uint32_t motif[5] = {functions | decorations, funcMove | (close ? funcClose : 0u),
                               decorBorder | decorTitle | (close ? decorMenu : 0u), 0, 0};
    const xcb_atom_t motifAtom = atom(c, "_MOTIF_WM_HINTS");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, motifAtom, motifAtom, 32, 5, motif);

    // Some window managers (openbox) let any dialog be minimised whatever
    // the Motif hints say; a window of the toolbar type they never do.
    const xcb_atom_t type = atom(c, "_NET_WM_WINDOW_TYPE_TOOLBAR");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &type);
    xcb_flush(c);
}
#endif

class Watch : public QObject
{
public:
    Watch(QWidget *window, CloseBox closeBox) : QObject(window), m_closeBox(closeBox)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The native window exists by the show and is not yet mapped, so
        // the window manager reads the hints when it takes the window in.
        if (event->type() == QEvent::Show && QGuiApplication::platformName() == u"xcb") {
#ifdef VELSINOR_HAVE_XCB
            setHints(static_cast<QWidget *>(watched), m_closeBox);
#endif
        }
        return false;
    }

private:
    CloseBox m_closeBox;
};

} // namespace

void apply(QWidget *window, CloseBox closeBox)
{
    Qt::WindowFlags flags =
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    if (closeBox == CloseBox::Shown)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    window->setWindowFlags(flags);
    new Watch(window, closeBox);
}

} // namespace ModalFrame
