#pragma once

#include <QFont>
#include <QLineF>
#include <QMarginsF>
#include <QObject>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QImage;
class QPainter;
class QPrinter;

// A one-page report composed from bands of items laid out in millimetres.
//
// Geometry is in millimetres from the band's top-left corner. Fonts are in
// points, or in pixels of a 96 dpi design (13 pixels are 9.75 points), as
// forms drawn on screen give them. The page is composed in a resolution-independent unit so that the
// preview, a PDF file, an image and the printer all show the same lines
// broken at the same words.

// One item of a band. Its kind fixes how it is drawn:
//  - Text: one line in its font; the box is as wide as the text (the given
//    width is only the design width), as high as given; filled white, then
//    the text drawn from the box's top-left corner. Optionally centred on
//    the band's width.
//  - Value: a fixed box; the caption broken into lines at words to the box's
//    width (a word wider than the box keeps only the characters that fit),
//    laid from the top one font cell apart, only the lines that end inside
//    the box drawn; transparent; left- or right-aligned. With a smallest
//    size set, a caption that does not fit whole is set smaller (see
//    setSmallestPointSize()).
//  - Rule: a line of one device pixel across the box through its middle.
//  - Rectangle: an outline of one device pixel with a white interior.
//  - Memo: like a value, but filled white first, and its caption holds
//    paragraphs separated by '\n'; leading spaces of a paragraph are kept.
class ReportItem
{
public:
    enum class Kind { Text, Value, Rule, Rectangle, Memo };

    ReportItem(Kind kind, QString name, const QRectF &geometryMm);

    Kind kind() const { return m_kind; }
    const QString &name() const { return m_name; }
    QRectF geometry() const { return m_geometry; }

    const QString &caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }

    // Unset: the report's font.
    const std::optional<QFont> &font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }

    // Qt::AlignLeft or Qt::AlignRight (values and memos).
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment a) { m_alignment = a; }

    // Values and memos: a caption that does not fit the box whole is set in
    // the largest smaller size of its face, in whole tenths of a point, at
    // which it fits, but not below `points`; there it is cut as usual. The
    // first line keeps its baseline. 0 (the default): never set smaller.
    qreal smallestPointSize() const { return m_smallestPointSize; }
    void setSmallestPointSize(qreal points) { m_smallestPointSize = points; }

    // Texts only: the box is centred on the band.
    bool centredOnBand() const { return m_centred; }
    void setCentredOnBand(bool on) { m_centred = on; }

private:
    Kind m_kind;
    QString m_name;
    QRectF m_geometry;
    QString m_caption;
    std::optional<QFont> m_font;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    qreal m_smallestPointSize = 0;
    bool m_centred = false;
};

// A band: a white area of the page holding items, drawn in the order they
// were added.
class ReportBand
{
public:
    ReportBand(QString name, const QSizeF &sizeMm);

    const QString &name() const { return m_name; }
    QSizeF size() const { return m_size; }

    ReportItem *add(ReportItem::Kind kind, const QString &name, const QRectF &geometryMm);
    const std::vector<std::unique_ptr<ReportItem>> &items() const { return m_items; }
    ReportItem *item(const QString &name) const;

private:
    QString m_name;
    QSizeF m_size;
    std::vector<std::unique_ptr<ReportItem>> m_items;
};

// A composed page: what the report looked like when it was composed. It owns
// everything it draws, so nothing done to the report afterwards changes it.
class ReportPage
{
public:
    QString title() const { return m_title; }
    QPageSize pageSize() const { return m_pageSize; }
    QPageLayout::Orientation orientation() const { return m_orientation; }
    // The sheet in millimetres, oriented.
    QSizeF sizeMm() const;
    int copies() const { return m_copies; }

    // Draws the sheet with its top-left corner at the painter's origin, the
    // painter's unit being one device pixel of `dotsPerInch`.
    void paint(QPainter &painter, qreal dotsPerInch) const;

    // The sheet as an image at `dotsPerInch`, white where nothing is drawn.
    QImage toImage(qreal dotsPerInch) const;
    // Throws Exception when the file cannot be written.
    void writePdf(const QString &fileName) const;
    // Prints on a printer already set up; the sheet is placed on the paper's
    // corner, whatever margins the printer keeps. Throws Exception on failure.
    void print(QPrinter &printer) const;

private:
    friend class Report;
    struct Op {
        enum Type { Fill, Line, Frame, Text } type;
        QRectF rect;    // Fill, Frame; Text: clip (empty: none)
        QLineF line;    // Line
        QPointF origin; // Text: baseline start
        QString text;
        QFont font; // in page units
    };
    QString m_title;
    QPageSize m_pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    int m_copies = 1;
    std::vector<Op> m_ops;
};

// The report: page settings, the report font and the bands, stacked from
// the top margin down. compose() turns it into a page, which
// ReportPreview::open() shows in a window of its own.
class Report : public QObject
{
    Q_OBJECT
public:
    explicit Report(QObject *parent = nullptr);
    ~Report() override;

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

    QPageSize pageSize() const { return m_pageSize; }
    void setPageSize(const QPageSize &size) { m_pageSize = size; }
    QPageLayout::Orientation orientation() const { return m_orientation; }
    void setOrientation(QPageLayout::Orientation o) { m_orientation = o; }
    QMarginsF margins() const { return m_margins; }
    void setMargins(const QMarginsF &mm) { m_margins = mm; }

    QFont font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }

    // Copies the printer set-up starts from.
    int copies() const { return m_copies; }
    void setCopies(int n) { m_copies = n; }

    ReportBand *addBand(const QString &name, const QSizeF &sizeMm);
    const std::vector<std::unique_ptr<ReportBand>> &bands() const { return m_bands; }

    ReportPage compose() const;

private:
    QString m_title;
    QPageSize m_pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QMarginsF m_margins = QMarginsF(10, 10, 10, 10);
    QFont m_font;
    int m_copies = 1;
    std::vector<std::unique_ptr<ReportBand>> m_bands;
};
