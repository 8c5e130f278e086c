#include "ImageButton.h"

#include "Glyphs.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

ImageButton::ImageButton(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void ImageButton::setFaceImage(const QString &path)
{
    m_facePath = path;
    QImage img(path);
    img = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // The mask leaves out the alpha byte, so 0xFFFFFFFF and 0x00FFFFFF both count as white
            // and become fully transparent; 0xFFFFFFFE stays.
            if ((line[x] & 0x00FFFFFF) == 0x00FFFFFF)
                line[x] = 0;
        }
    }
    m_face = img;
    update();
}

void ImageButton::setGlyphImage(const QString &path)
{
    m_glyphPath = path;
    m_glyph = QImage(path);
    update();
}

void ImageButton::setNumGlyphs(int n)
{
    m_numGlyphs = qMax(1, n);
    update();
}

QSize ImageButton::sizeHint() const
{
    return m_face.isNull() ? QSize(39, 39) : m_face.size();
}

QRect ImageButton::faceRect() const
{
    QRect r(QPoint(0, 0), m_face.size());
    r.moveCenter(rect().center());
    r.moveTop(0);
    return r;
}

bool ImageButton::isOpaqueAt(const QPoint &pos) const
{
    // Without a face the whole widget takes the mouse.
    if (m_face.isNull())
        return rect().contains(pos);
    const QRect fr = faceRect();
    if (!fr.contains(pos))
        return false;
    return qAlpha(m_face.pixel(pos - fr.topLeft())) != 0;
}

void ImageButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect fr = faceRect();
    // A pressed button sinks by one pixel, as flat toolbar buttons do.
    const QPoint shift = m_down ? QPoint(1, 1) : QPoint(0, 0);
    p.drawImage(fr.topLeft() + shift, m_face);
    if (m_glyph.isNull())
        return;
    const QRect src = Glyphs::cell(m_glyph, m_numGlyphs, isEnabled());
    QRect dst(QPoint(0, 0), src.size());
    dst.moveCenter(fr.center());
    p.drawImage(dst.topLeft() + shift, m_glyph, src);
}

void ImageButton::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton || !isOpaqueAt(e->position().toPoint())) {
        e->ignore();
        return;
    }
    // m_pressed lasts until the release, while m_down follows the pointer on and off the face.
    m_pressed = m_down = true;
    update();
}

void ImageButton::mouseMoveEvent(QMouseEvent *e)
{
    if (!m_pressed) {
        e->ignore();
        return;
    }
    const bool inside = isOpaqueAt(e->position().toPoint());
    if (inside != m_down) {
        m_down = inside;
        update();
    }
}

void ImageButton::mouseReleaseEvent(QMouseEvent *e)
{
    if (!m_pressed || e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    const bool click = isOpaqueAt(e->position().toPoint());
    m_pressed = m_down = false;
    update();
    if (click && isEnabled())
        Q_EMIT clicked();
}

void ImageButton::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::EnabledChange) {
        // A change of state in mid-press cancels it, so the later release finds m_pressed false
        // and emits nothing.
        m_pressed = m_down = false;
        update();
    }
    QWidget::changeEvent(e);
}
