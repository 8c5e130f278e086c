#pragma once

class QWidget;

namespace Screen
{

// Places a top-level window in the middle of the primary screen.
void centre(QWidget *window);

} // namespace Screen
