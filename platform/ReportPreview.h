#pragma once

#include "Report.h"

#include <QWidget>
#include <memory>

class QAction;
class QLabel;
class QPrinter;
class QScrollArea;
class QToolBar;
class ReportPageView;

// The preview window of a composed report page: the page on a grey desk,
// a toolbar to print, save as PDF, zoom and close, and the usual keys for
// them (Ctrl+P, Ctrl+S, Ctrl++ and Ctrl+-, Esc). It blocks no other window
// and frees itself when it is closed.
class ReportPreview : public QWidget
{
    Q_OBJECT
public:
    explicit ReportPreview(ReportPage page, QWidget *parent = nullptr);
    ~ReportPreview() override;

    // Shows the page in a new preview window that does not block the
    // others; the window frees itself when closed.
    static ReportPreview *open(ReportPage page);

    const ReportPage &page() const { return m_page; }

    // 1 is 100 %: the page at its real size on a 96 dpi screen.
    qreal zoom() const { return m_zoom; }
    void setZoom(qreal zoom);

    // The printer the next print goes to: the one chosen last in this
    // window, the system's default at first. Copies and range start from
    // the report's settings at every print.
    QPrinter &printer();

    QAction *printAction() const { return m_print; }
    QAction *savePdfAction() const { return m_savePdf; }
    QAction *zoomInAction() const { return m_zoomIn; }
    QAction *zoomOutAction() const { return m_zoomOut; }
    QAction *closeAction() const { return m_close; }

    static constexpr qreal kMinZoom = 0.25;
    static constexpr qreal kMaxZoom = 4.0;

public Q_SLOTS:
    // The printer dialog (printer, copies), then the print.
    void print();
    // Asks for a file name, then writes the page there as PDF.
    void saveAsPdf();
    void zoomIn();
    void zoomOut();
    void zoomActualSize();
    void zoomPageWidth();
    void zoomWholePage();

Q_SIGNALS:
    void zoomChanged(qreal zoom);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    enum class Fit { None, Width, Page };
    void applyZoom(qreal zoom);
    void refit();
    QAction *addTool(const QString &text, const QString &tip, const QList<QKeySequence> &keys);

    ReportPage m_page;
    std::unique_ptr<QPrinter> m_printer;
    QToolBar *m_toolBar = nullptr;
    QScrollArea *m_scroll = nullptr;
    ReportPageView *m_view = nullptr;
    QLabel *m_zoomLabel = nullptr;
    QAction *m_print = nullptr;
    QAction *m_savePdf = nullptr;
    QAction *m_zoomIn = nullptr;
    QAction *m_zoomOut = nullptr;
    QAction *m_close = nullptr;
    qreal m_zoom = 1.0;
    Fit m_fit = Fit::Width;
};
