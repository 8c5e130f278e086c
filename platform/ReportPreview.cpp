#include "ReportPreview.h"

#include "Application.h"
#include "Screen.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace
{

constexpr int kDeskMargin = 12; // grey around the sheet, in pixels
// Must stay in ascending order: zoomIn() takes the first larger step from the front, zoomOut() the
// first smaller one from the back.
constexpr qreal kZoomSteps[] = {0.25, 0.33, 0.5, 0.67, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};

} // namespace

// The sheet on the desk, at the preview's zoom.
class ReportPageView : public QWidget
{
public:
    ReportPageView(const ReportPage &page, QWidget *parent) : QWidget(parent), m_page(page)
    {
        // paintEvent() starts by filling the whole widget, so Qt need not erase the background
        // first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void setZoom(qreal zoom)
    {
        m_zoom = zoom;
        // The fixed size is what the scroll area scrolls. A4 at zoom 1 is 794 by 1123 pixels,
        // which makes the view 818 by 1147 with the desk around it.
        setFixedSize(sheetSize() + QSize(2 * kDeskMargin, 2 * kDeskMargin));
        update();
    }

    // Zoom 1 stands for 96 dpi, so 1.5 draws the page at 144.
    qreal dotsPerInch() const { return 96.0 * m_zoom; }

    QSize sheetSize() const
    {
        const QSizeF mm = m_page.sizeMm();
        return QSize(qRound(mm.width() / 25.4 * dotsPerInch()), qRound(mm.height() / 25.4 * dotsPerInch()));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        const QRect sheet(QPoint(kDeskMargin, kDeskMargin), sheetSize());
        // A shadow three pixels to the right and below; the sheet painted next leaves just its
        // edge visible.
        p.fillRect(sheet.translated(3, 3), QColor(64, 64, 64));
        p.fillRect(sheet, Qt::white);
        // Keeps items that reach beyond the sheet off the desk. The clip is given in widget
        // coordinates, so it comes before the translation that puts paint()'s origin on the
        // sheet's corner.
        p.setClipRect(sheet);
        p.translate(sheet.topLeft());
        p.setRenderHint(QPainter::TextAntialiasing, true);
        m_page.paint(p, dotsPerInch());
    }

private:
    // Refers to the window's page without copying it, so that page must outlast any painting of
    // the view.
    const ReportPage &m_page;
    qreal m_zoom = 1.0;
};

ReportPreview::ReportPreview(ReportPage page, QWidget *parent) : QWidget(parent, Qt::Window), m_page(std::move(page))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // A preview never ends the program; the main window does.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(m_page.title());
    setWindowIcon(QGuiApplication::windowIcon());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(m_toolBar);

    m_print = addTool(QStringLiteral("Печать"), QStringLiteral("Печать"), {QKeySequence::Print});
    m_savePdf = addTool(QStringLiteral("Сохранить PDF"), QStringLiteral("Сохранить в файл PDF"), {QKeySequence::Save});
    m_toolBar->addSeparator();
    m_zoomIn = addTool(QStringLiteral("Крупнее"), QStringLiteral("Увеличить"),
                       {QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    m_zoomOut = addTool(QStringLiteral("Мельче"), QStringLiteral("Уменьшить"), {QKeySequence::ZoomOut});
    QAction *actual = addTool(QStringLiteral("100 %"), QStringLiteral("Настоящий размер"), {});
    QAction *width = addTool(QStringLiteral("По ширине"), QStringLiteral("По ширине страницы"), {});
    QAction *whole = addTool(QStringLiteral("Страница"), QStringLiteral("Страница целиком"), {});
    m_zoomLabel = new QLabel(this);
    m_zoomLabel->setMinimumWidth(m_zoomLabel->fontMetrics().horizontalAdvance(QStringLiteral("0000 %")));
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    m_toolBar->addWidget(m_zoomLabel);
    m_toolBar->addSeparator();
    m_close = addTool(QStringLiteral("Закрыть"), QStringLiteral("Закрыть"), {QKeySequence(Qt::Key_Escape)});

    connect(m_print, &QAction::triggered, this, &ReportPreview::print);
    connect(m_savePdf, &QAction::triggered, this, &ReportPreview::saveAsPdf);
    connect(m_zoomIn, &QAction::triggered, this, &ReportPreview::zoomIn);
    connect(m_zoomOut, &QAction::triggered, this, &ReportPreview::zoomOut);
    connect(actual, &QAction::triggered, this, &ReportPreview::zoomActualSize);
    connect(width, &QAction::triggered, this, &ReportPreview::zoomPageWidth);
    connect(whole, &QAction::triggered, this, &ReportPreview::zoomWholePage);
    connect(m_close, &QAction::triggered, this, &QWidget::close);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    QPalette desk = m_scroll->palette();
    desk.setColor(QPalette::Dark, QColor(128, 128, 128));
    m_scroll->setPalette(desk);
    m_view = new ReportPageView(m_page, m_scroll);
    m_scroll->setWidget(m_view);
    layout->addWidget(m_scroll, 1);
    m_scroll->setFocus();

    // Wide enough for the sheet at its real size, as tall as the screen allows.
    QSize size(qRound(m_page.sizeMm().width() / 25.4 * 96) + 2 * kDeskMargin + 24, 900);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        size = size.boundedTo(QSize(avail.width() * 9 / 10, avail.height() * 9 / 10));
    }
    resize(size);
    Screen::centre(this);
    applyZoom(1.0);
}

ReportPreview::~ReportPreview() = default;

ReportPreview *ReportPreview::open(ReportPage page)
{
    auto *window = new ReportPreview(std::move(page));
    window->show();
    // In front and ready for its keys.
    window->raise();
    window->activateWindow();
    return window;
}

QAction *ReportPreview::addTool(const QString &text, const QString &tip, const QList<QKeySequence> &keys)
{
    auto *action = new QAction(text, this);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    QString toolTip = tip;
    // The tooltip names just the first key, even when the action has more.
    if (!keys.isEmpty())
        toolTip += QStringLiteral(" (") + keys.first().toString(QKeySequence::NativeText) + u')';
    action->setToolTip(toolTip);
    auto *button = new QToolButton(m_toolBar);
    // This also adds the action to the button, which ties its shortcut to this window.
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A click on a tool leaves the focus on the sheet, so the scrolling keys go on working.
    button->setFocusPolicy(Qt::NoFocus);
    // The tooltip lives on the button, where every tooltip of the program
    // is looked for.
    button->setToolTip(toolTip);
    m_toolBar->addWidget(button);
    return action;
}

QPrinter &ReportPreview::printer()
{
    // Created on the first print, so a preview that is merely read sets up no printer. Later calls
    // return the same object with whatever the dialog changed in it.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setPageSize(m_page.pageSize());
        m_printer->setPageOrientation(m_page.orientation());
        m_printer->setFullPage(true);
        m_printer->setCopyCount(m_page.copies());
        m_printer->setDuplex(QPrinter::DuplexNone);
        m_printer->setPrintRange(QPrinter::AllPages);
        m_printer->setFromTo(0, 0);
        m_printer->setDocName(m_page.title());
    }
    return *m_printer;
}

void ReportPreview::print()
{
    QPrinter &p = printer();
    // Every print starts from the report's settings; the printer chosen
    // last stays chosen.
    p.setCopyCount(m_page.copies());
    p.setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(&p, this);
    // The report has a single page, so the dialog accepts no other page number.
    dialog.setMinMax(1, 1);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A failed print is reported and the preview stays open.
    Application::guard([&] { m_page.print(p); });
}

void ReportPreview::saveAsPdf()
{
    const QString suggested = QDir::current().filePath(
        m_page.title().isEmpty() ? QStringLiteral("report.pdf") : m_page.title() + QStringLiteral(".pdf"));
    QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить в файл PDF"), suggested,
                                                    QStringLiteral("Документ PDF (*.pdf)"));
    if (fileName.isEmpty())
        return;
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".pdf");
    Application::guard([&] { m_page.writePdf(fileName); });
}

void ReportPreview::setZoom(qreal zoom)
{
    // Without this, the next resize would fit the page again and override the chosen zoom.
    m_fit = Fit::None;
    applyZoom(zoom);
}

void ReportPreview::applyZoom(qreal zoom)
{
    // Fitting into a very small window can ask for a zero or negative zoom; the lower limit
    // catches that.
    zoom = qBound(kMinZoom, zoom, kMaxZoom);
    // Compared before m_zoom is overwritten. The signal goes out at the end, when the view, the
    // label and the buttons already show the new zoom.
    const bool changed = !qFuzzyCompare(zoom, m_zoom);
    m_zoom = zoom;
    m_view->setZoom(zoom);
    m_zoomLabel->setText(QString::number(qRound(zoom * 100)) + QStringLiteral(" %"));
    m_zoomIn->setEnabled(zoom < kMaxZoom - 1e-9);
    m_zoomOut->setEnabled(zoom > kMinZoom + 1e-9);
    if (changed)
        Q_EMIT zoomChanged(zoom);
}

void ReportPreview::zoomIn()
{
    for (qreal step : kZoomSteps) {
        // From a fitted 0.8 this goes to 1.0. The tolerance skips a step too close to notice:
        // 0.7495 also goes to 1.0 instead of to 0.75.
        if (step > m_zoom + 1e-3) {
            setZoom(step);
            return;
        }
    }
    setZoom(kMaxZoom);
}

void ReportPreview::zoomOut()
{
    for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it) {
        // The mirror of zoomIn(): from 0.8 the first step below is 0.75.
        if (*it < m_zoom - 1e-3) {
            setZoom(*it);
            return;
        }
    }
    setZoom(kMinZoom);
}

void ReportPreview::zoomActualSize()
{
    setZoom(1.0);
}

void ReportPreview::zoomPageWidth()
{
    // Set directly and not through setZoom(), which would clear the mode again.
    m_fit = Fit::Width;
    refit();
}

void ReportPreview::zoomWholePage()
{
    m_fit = Fit::Page;
    refit();
}

void ReportPreview::refit()
{
    if (m_fit == Fit::None)
        return;
    const QSizeF mm = m_page.sizeMm();
    const QSizeF atOne(mm.width() / 25.4 * 96, mm.height() / 25.4 * 96);
    const QSize room = m_scroll->viewport()->size();
    const qreal byWidth =
        (room.width() - 2 * kDeskMargin - m_scroll->verticalScrollBar()->sizeHint().width()) / atOne.width();
    const qreal byHeight = (room.height() - 2 * kDeskMargin) / atOne.height();
    applyZoom(m_fit == Fit::Width ? byWidth : qMin(byWidth, byHeight));
}

void ReportPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refit();
}

void ReportPreview::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A fit chosen before the window was shown may have used a viewport not yet laid out, so it is
    // worked out again.
    refit();
}
