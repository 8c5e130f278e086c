#pragma once

class QWidget;

// The frame of a modal window: it is answered, not put away, so it has no
// minimise or maximise box, and the window manager is asked to offer
// neither (on X11 Qt's flags alone don't reach every window manager).
namespace ModalFrame
{

enum class CloseBox { Shown, None };

// Sets the window's flags and keeps its X11 frame hints, from its first
// show on. The window must be a top-level dialog.
void apply(QWidget *window, CloseBox closeBox);

} // namespace ModalFrame
