#include "About.h"

#include "FormStyle.h"
#include "LinkOpener.h"
#include "Main/Main.h"
#include "Maker.h"
#include "ModalFrame.h"
#include "Screen.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

// Set by the constructor and reset by the destructor, so it is null whenever no box exists.
TfmAbout *fmAbout = nullptr;

using namespace FormStyle;

namespace
{

// A link: lime, 8 points, hand cursor; yellow and underlined under the
// mouse, at the same size and face.
void makeLink(THvSensorLabel *link, bool bold)
{
    link->setFont(sansSerif(11, bold));
    link->setTextColor(kLime);
    link->setCursor(Qt::PointingHandCursor);
    link->SetHoverColor(kYellow);
    link->SetHoverSize(8);
    link->SetHoverName(QString::fromUtf16(kSansSerifFace));
    link->SetHoverStyle(bold ? THvSensorLabel::fsBold | THvSensorLabel::fsUnderline
                             : THvSensorLabel::FontStyles(THvSensorLabel::fsUnderline));
}

void centreAt(QWidget *w, int x)
{
    // Only the left side is guarded: around x = 100 a widget 250 wide would start at -25 and is
    // put at 2 instead. The width is read once, so text and font have to be set before.
    w->move(qMax(2, x - w->width() / 2), w->y());
}

// Puts `next` on the same line as `label`, a space after its text.
void follow(QWidget *next, const Label *label)
{
    // Uses the label's width and font as they are now; a later change to its text would not move
    // `next` along.
    next->move(label->x() + label->width() + label->fontMetrics().horizontalAdvance(u' '), label->y());
}

} // namespace

TfmAbout::TfmAbout(QWidget *parent) : QDialog(parent)
{
    fmAbout = this;
    setupUi(this);
    ModalFrame::apply(this, ModalFrame::CloseBox::Shown);
    setFixedSize(606, 373);

    QPalette pal = palette();
    pal.setColor(QPalette::Window, kFormGrey);
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(sansSerif(11));

    // The pages show the form's colour; the tabs keep the system's.
    for (QWidget *page : {tsAbout, TabSheet2, TabSheet3, TabSheet4, TabSheet5}) {
        page->setPalette(pal);
        page->setAutoFillBackground(true);
    }

    // First page.
    Image1->installEventFilter(this);
    RxLabel2->setFont(sansSerif(16, true));
    RxLabel3->setFont(sansSerif(11, true));
    RxLabel5->setText(Maker::companyLine());
    RxLabel4->setText(Maker::rightsNotice());
    slWWW->setText(Maker::webHost());
    slMailTo->setText(Maker::email());
    makeLink(slWWW, true);
    makeLink(slMailTo, true);
    // The left column stands centred under the logo.
    for (QWidget *w :
         {static_cast<QWidget *>(RxLabel3), static_cast<QWidget *>(slWWW), static_cast<QWidget *>(slMailTo),
          static_cast<QWidget *>(RxLabel5), static_cast<QWidget *>(RxLabel4)})
        centreAt(w, Image1->geometry().center().x());

    SecretPanel->setFont(sansSerif(13, true));
    SecretPanel->setLines(creditLines());
    SecretPanel->setActive(true);

    // Product pages.
    for (THvSensorLabel *link : {HvSensorLabel1, HvSensorLabel2, HvSensorLabel3, HvSensorLabel4, HvSensorLabel5,
                                 HvSensorLabel6, HvSensorLabel7, HvSensorLabel8})
        makeLink(link, false);

    // Company page.
    Label2->setFont(sansSerif(11, true));
    Label1->setText(Maker::businessText());
    Label2->setText(Maker::invitationText());
    Label3->setText(Maker::termsText());
    Label4->setText(Maker::productsLine());
    Label5->setText(Maker::greetingLine());
    TabSheet5->installEventFilter(this);
    HvSensorLabel7->setText(Maker::webHost());
    HvSensorLabel8->setText(Maker::email());
    follow(HvSensorLabel7, Label4);
    follow(HvSensorLabel8, Label5);

    connect(sbClose, &SpeedButton::clicked, this, &TfmAbout::sbCloseClick);
    connect(slWWW, &THvSensorLabel::clicked, this, &TfmAbout::slWWWClick);
    connect(HvSensorLabel7, &THvSensorLabel::clicked, this, &TfmAbout::slWWWClick);
    for (THvSensorLabel *link : {slMailTo, HvSensorLabel2, HvSensorLabel4, HvSensorLabel6, HvSensorLabel8})
        connect(link, &THvSensorLabel::clicked, this, &TfmAbout::slMailToClick);
    connect(HvSensorLabel1, &THvSensorLabel::clicked, this, &TfmAbout::HvSensorLabel1Click);
    connect(HvSensorLabel3, &THvSensorLabel::clicked, this, &TfmAbout::HvSensorLabel3Click);
    connect(HvSensorLabel5, &THvSensorLabel::clicked, this, &TfmAbout::HvSensorLabel5Click);

    Screen::centre(this);

    FormCreate();
    connect(PageControl, &QTabWidget::currentChanged, this, &TfmAbout::PageControlChange);
}

void TfmAbout::keyPressEvent(QKeyEvent *event)
{
    // Esc does not close the box: sbClose and the caption's close box do.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

TfmAbout::~TfmAbout()
{
    // If a second box has taken over the global in the meantime, destroying this one leaves that
    // pointer alone.
    if (fmAbout == this)
        fmAbout = nullptr;
}

QStringList TfmAbout::creditLines()
{
    // The panel gives each entry a full line height, so the empty strings below become gaps in the
    // credits.
    const QString rule(40, u'-');
    return {
        QStringLiteral("VELSINOR"),
        QStringLiteral("Версия 1.0"),
        rule,
        QString(),
        QStringLiteral("Программа для выписки доверенностей "),
        QStringLiteral("на право управления "),
        QStringLiteral("транспортным средством."),
        QString(),
        rule,
        Maker::companyLine(),
        Maker::rightsNotice(),
    };
}

void TfmAbout::FormCreate()
{
    // The box opens on the credits page whichever page was current in the form's design.
    PageControl->setCurrentWidget(tsAbout);
    // Each text is optional: whatever goes wrong with one file leaves its
    // page empty and the others load regardless.
    const std::pair<RichView *, const char *> files[] = {
        {RichEditPlmr, "/plmr.rtf"},
        {RichEditQstl, "/qstl.rtf"},
        {RichEditOmbr, "/ombr.rtf"},
    };
    for (const auto &[view, name] : files) {
        try {
            // The names bring their own slash, so FWorkDir is joined without adding one. Without a
            // main window there is no directory to read from, and the pages stay empty.
            if (fmMain)
                view->loadFromFile(fmMain->FWorkDir + QLatin1String(name));
        } catch (...) {
        }
    }
}

void TfmAbout::sbCloseClick()
{
    close();
}

void TfmAbout::PageControlChange()
{
    // Leaving the first page stops the timer, and coming back starts the credits from the first
    // line instead of where they were.
    SecretPanel->setActive(PageControl->currentWidget() == tsAbout);
}

void TfmAbout::slWWWClick()
{
    // Besides the two address labels, a click on the logo ends here too, through eventFilter.
    LinkOpener::open(Maker::webUrl());
}

void TfmAbout::slMailToClick()
{
    LinkOpener::open(Maker::mailTo());
}

void TfmAbout::HvSensorLabel1Click()
{
    LinkOpener::open(Maker::pageUrl(QStringLiteral("/pages/plmr.html")));
}

void TfmAbout::HvSensorLabel3Click()
{
    LinkOpener::open(Maker::pageUrl(QStringLiteral("/pages/qstl.html")));
}

void TfmAbout::HvSensorLabel5Click()
{
    LinkOpener::open(Maker::pageUrl(QStringLiteral("/pages/ombr.html")));
}

// Watches the company page and the logo without swallowing anything: each event still goes on to
// QDialog's filter.
bool TfmAbout::eventFilter(QObject *watched, QEvent *event)
{
    // The invitation stays centred on its page.
    if (watched == TabSheet5 && event->type() == QEvent::Resize)
        Label2->move(qMax(0, (TabSheet5->width() - Label2->width()) / 2), Label2->y());

    // The logo is a link to the web site too.
    if (watched == Image1) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Another button's press clears the flag, so only a left press on the logo can begin a
            // click.
            m_logoPressed = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() == Qt::LeftButton && m_logoPressed) {
                // The flag is cleared even if the mouse has left the logo, so pressing, dragging
                // off and releasing opens nothing and leaves no half-finished click behind.
                m_logoPressed = false;
                if (Image1->rect().contains(me->position().toPoint()))
                    slWWWClick();
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
