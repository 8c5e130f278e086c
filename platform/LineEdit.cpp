#include "LineEdit.h"

#include <QFocusEvent>

LineEdit::LineEdit(QWidget *parent) : QLineEdit(parent)
{
}

void LineEdit::setText(const QString &text)
{
    QLineEdit::setText(text);
    setCursorPosition(0);
}

void LineEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    // The base class selects the text with the caret at its end, which
    // scrolls a long text to its end; keep the selection, caret at the start.
    const qsizetype n = QLineEdit::text().size();
    if (n > 0 && selectionStart() == 0 && selectedText().size() == n && cursorPosition() == n)
        setSelection(int(n), -int(n));
}
