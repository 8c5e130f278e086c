#pragma once

#include "Label.h"

#include <QColor>
#include <QFont>
#include <memory>

// A label that behaves like a link: while the mouse pointer is over it the
// caption shows in the hover font (colour, size, face and style below);
// when the pointer leaves, the normal font comes back exactly as it was
// when the pointer came. Clicks and the cursor are the label's own.
class THvSensorLabel : public Label
{
    Q_OBJECT
public:
    enum FontStyle { fsBold = 0x1, fsItalic = 0x2, fsUnderline = 0x4, fsStrikeOut = 0x8 };
    Q_DECLARE_FLAGS(FontStyles, FontStyle)
    Q_FLAG(FontStyles)

private:
    Q_PROPERTY(QColor OnColor READ OnColor WRITE SetHoverColor)
    Q_PROPERTY(quint8 OnSize READ OnSize WRITE SetHoverSize)
    Q_PROPERTY(QString OnName READ OnName WRITE SetHoverName)
    Q_PROPERTY(FontStyles OnStyle READ OnStyle WRITE SetHoverStyle)

public:
    explicit THvSensorLabel(QWidget *owner = nullptr);
    ~THvSensorLabel() override;

    QColor OnColor() const { return FHoverColor; }
    quint8 OnSize() const { return FHoverSize; }
    QString OnName() const { return FHoverName; }
    FontStyles OnStyle() const { return FHoverStyle; }

    void SetHoverColor(const QColor &value);
    void SetHoverSize(quint8 value);
    void SetHoverName(const QString &value);
    void SetHoverStyle(FontStyles value);

    // A font's size in whole points at 96 dots per inch, and setting it;
    // the forms give their fonts in pixels.
    static int pointSize(const QFont &font);
    static void setPointSize(QFont &font, int points);
    static FontStyles styleOf(const QFont &font);

Q_SIGNALS:
    void clicked();

protected:
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;

private:
    void HoverEnter();
    void HoverLeave();

    // The font as the label shows it: face, size and style, and its colour.
    struct SavedFont {
        QFont font;
        QColor color = Qt::black;
    };

    bool FMouseInside = false;
    std::unique_ptr<SavedFont> FSavedFont;
    QColor FHoverColor;
    quint8 FHoverSize = 0;
    QString FHoverName;
    FontStyles FHoverStyle;
    bool m_pressed = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(THvSensorLabel::FontStyles)
