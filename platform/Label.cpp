#include "Label.h"

#include <QEvent>
#include <QPainter>

Label::Label(QWidget *parent) : QWidget(parent)
{
    // Lets clicks through to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Label::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    fitToText();
    update();
}

void Label::setTransparent(bool t)
{
    m_transparent = t;
    update();
}

void Label::setWordWrap(bool w)
{
    m_wordWrap = w;
    update();
}

void Label::setAutoSize(bool a)
{
    m_autoSize = a;
    fitToText();
}

void Label::setTextColor(const QColor &c)
{
    m_textColor = c;
    update();
}

void Label::setBackColor(const QColor &c)
{
    m_backColor = c;
    update();
}

void Label::setAlignment(Qt::Alignment a)
{
    m_alignment = a;
    update();
}

void Label::setShowAccelChar(bool on)
{
    m_showAccelChar = on;
    fitToText();
    update();
}

QString Label::displayText() const
{
    if (!m_showAccelChar)
        return m_text;
    QString out;
    out.reserve(m_text.size());
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        if (m_text[i] == u'&') {
            if (i + 1 < m_text.size() && m_text[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += m_text[i];
    }
    return out;
}

int Label::drawFlags() const
{
    int flags = int(m_alignment) | Qt::TextExpandTabs;
    if (m_showAccelChar)
        flags |= Qt::TextShowMnemonic;
    if (m_wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

QSize Label::sizeHint() const
{
    return fontMetrics().size(drawFlags() & (Qt::TextShowMnemonic | Qt::TextExpandTabs), m_text);
}

void Label::fitToText()
{
    if (m_autoSize)
        resize(sizeHint());
}

void Label::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::FontChange)
        fitToText();
    QWidget::changeEvent(e);
}

void Label::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setClipRect(rect());
    if (!m_transparent)
        p.fillRect(rect(), m_backColor);
    p.setPen(m_textColor);
    p.setFont(font());
    p.drawText(rect(), drawFlags(), m_text);
}
