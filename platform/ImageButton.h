#pragma once

#include <QImage>
#include <QWidget>

// A flat button drawn from a face picture and a glyph, without a window
// frame or focus. The face's white pixels are not drawn and do not take
// the mouse: a press there belongs to whatever lies beneath.
// The glyph strip holds one image per state, side by side: normal, then
// disabled (a one-image strip is used for both).
class ImageButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int tag READ tag WRITE setTag)
    Q_PROPERTY(QString faceImage READ faceImage WRITE setFaceImage)
    Q_PROPERTY(QString glyphImage READ glyphImage WRITE setGlyphImage)
    Q_PROPERTY(int numGlyphs READ numGlyphs WRITE setNumGlyphs)
public:
    explicit ImageButton(QWidget *parent = nullptr);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    QString faceImage() const { return m_facePath; }
    void setFaceImage(const QString &path);
    QString glyphImage() const { return m_glyphPath; }
    void setGlyphImage(const QString &path);
    int numGlyphs() const { return m_numGlyphs; }
    void setNumGlyphs(int n);

    // True where the face is drawn, in widget coordinates.
    bool isOpaqueAt(const QPoint &pos) const;
    bool isDown() const { return m_down; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void changeEvent(QEvent *) override;

private:
    QRect faceRect() const;

    int m_tag = 0;
    int m_numGlyphs = 1;
    QString m_facePath;
    QString m_glyphPath;
    QImage m_face; // white made transparent
    QImage m_glyph;
    bool m_down = false;
    bool m_pressed = false;
};
