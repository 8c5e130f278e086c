#pragma once

#include <QTextEdit>

// A read-only rich-text view: word wrap, a vertical scroll bar only while
// the text needs one, the system's window colour behind the text.
class RichView : public QTextEdit
{
    Q_OBJECT
public:
    explicit RichView(QWidget *parent = nullptr);

    // Replaces the text with the file's, read as RTF. A file that cannot be
    // opened, or is no regular file (a FIFO, device, socket or folder),
    // leaves the view as it was and gives false at once; anything that is
    // not RTF leaves the view empty.
    bool loadFromFile(const QString &path);

    // Files bigger than this are read only up to here.
    static constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
};
