#pragma once

#include <QAbstractButton>
#include <QImage>

// A tool-bar button as classic forms have them: never takes the focus,
// flat (an edge shows only under the mouse and while pressed) or raised,
// with a caption and/or a glyph. The glyph strip holds one image per state
// side by side, normal then disabled; the colour of its bottom-left pixel
// is transparent.
class SpeedButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(int tag READ tag WRITE setTag)
    Q_PROPERTY(bool flat READ isFlat WRITE setFlat)
    Q_PROPERTY(QString glyphImage READ glyphImage WRITE setGlyphImage)
    Q_PROPERTY(int numGlyphs READ numGlyphs WRITE setNumGlyphs)
public:
    explicit SpeedButton(QWidget *parent = nullptr);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    bool isFlat() const { return m_flat; }
    void setFlat(bool flat);
    QString glyphImage() const { return m_glyphPath; }
    void setGlyphImage(const QString &path);
    int numGlyphs() const { return m_numGlyphs; }
    void setNumGlyphs(int n);

    // The glyph image drawn in the current state, or a null image.
    QImage currentGlyph() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    bool event(QEvent *) override;

private:
    int m_tag = 0;
    bool m_flat = false;
    int m_numGlyphs = 1;
    QString m_glyphPath;
    QImage m_glyph;
};
