#include "RichView.h"

#include "RtfReader.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RichView::RichView(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoFillBackground(true);
}

namespace
{

// Opens `path` for reading only when it is a regular file. A FIFO, device,
// socket or folder of that name would block in open() or read() or give
// endless data; it is refused before opening, and opening does not block
// should one take the file's place in between.
bool openRegularFile(const QString &path, QFile &file)
{
    if (!QFileInfo(path).isFile())
        return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !file.open(fd, QIODevice::ReadOnly, QFile::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace

bool RichView::loadFromFile(const QString &path)
{
    QFile file;
    if (!openRegularFile(path, file))
        return false;
    const QByteArray bytes = file.read(kMaxFileBytes);

    // Built apart from the view, so the text is laid out once, not after
    // every paragraph.
    auto *doc = new QTextDocument(this);
    doc->setDefaultFont(font());
    RtfReader::read(bytes, doc);
    // The previous document is the view's child: this deletes it.
    setDocument(doc);
    return true;
}
