#pragma once

#include <QLineEdit>

// A one-line text editor as the system's edit boxes behave: a text put into
// it stands with the caret at its start, and entering it by the keyboard
// selects the whole text with the caret at the start, so a long text shows
// its beginning rather than its end.
class LineEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit LineEdit(QWidget *parent = nullptr);

    QString text() const { return QLineEdit::text(); }
    void setText(const QString &text);

protected:
    void focusInEvent(QFocusEvent *) override;
};
