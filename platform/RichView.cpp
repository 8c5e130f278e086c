#include "RichView.h"

#include "RtfReader.h"

#include <QFile>
#include <QTextDocument>

RichView::RichView(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoFillBackground(true);
}

bool RichView::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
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
