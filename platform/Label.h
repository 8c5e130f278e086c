#pragma once

#include <QColor>
#include <QWidget>

// A windowless text label as classic desktop forms draw them: fixed box or
// auto-sized to its text, opaque or transparent, optional word wrap, text
// cut at the box's edges without an ellipsis, and "&" as a mnemonic
// prefix ("&&" draws one "&") unless showAccelChar is off, for labels that
// show the user's own text.
class Label : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(bool transparent READ isTransparent WRITE setTransparent)
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool showAccelChar READ showAccelChar WRITE setShowAccelChar)
public:
    explicit Label(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    bool isTransparent() const { return m_transparent; }
    void setTransparent(bool t);
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool w);
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool a);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &c);
    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor &c);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment a);
    bool showAccelChar() const { return m_showAccelChar; }
    void setShowAccelChar(bool on);

    // The text as drawn: mnemonic prefixes resolved.
    QString displayText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *) override;
    // The flags the text is drawn with: alignment, mnemonics, wrapping.
    int drawFlags() const;

private:
    void fitToText();

    QString m_text;
    bool m_transparent = false;
    bool m_wordWrap = false;
    bool m_autoSize = false;
    bool m_showAccelChar = true;
    QColor m_textColor = Qt::black;
    QColor m_backColor = Qt::white;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
};
