#include "About/About.h"
#include "LinkOpener.h"
#include "Main/Main.h"
#include "TestSupport.h"

#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QTabBar>
#include <QTextBlock>
#include <QTextLayout>
#include <memory>
#include <set>
#include <vector>

namespace
{

// Reads a text from the content directory, found relative to the test data. A missing file aborts
// the whole run, as comparing against nothing would mislead.
QByteArray shipped(const QString &name)
{
    QFile f(QStringLiteral(VELSINOR_TEST_DATA "/../../content/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing content file");
    return f.readAll();
}

// Looks through the top-level widgets, so it finds a message box whether or not it is modal. A box
// that exists but isn't shown doesn't count.
bool messageBoxShown()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && qobject_cast<QMessageBox *>(w))
            return true;
    }
    return false;
}

// The screen cursor at every moment a widget of the box is created,
// while the box is being built.
class CursorWhileBuilding : public QObject
{
public:
    // A filter on the application object sees the events of the other objects before they do, so
    // the box's widgets need no filter of their own.
    CursorWhileBuilding() { qApp->installEventFilter(this); }
    ~CursorWhileBuilding() override { qApp->removeEventFilter(this); }
    // The different shapes seen; -1 stands for no override cursor. A set is enough, as the test
    // asks only whether there was any other shape than the expected one.
    std::set<int> shapes;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Counts a child event only while the box exists but isn't shown yet. The widget check has
        // to come before the cast, since the filter also sees objects that aren't widgets.
        if (e->type() == QEvent::ChildAdded && fmAbout && !fmAbout->isVisible() && o->isWidgetType() &&
            static_cast<QWidget *>(o)->window() == fmAbout)
            shapes.insert(QGuiApplication::overrideCursor() ? int(QGuiApplication::overrideCursor()->shape()) : -1);
        // The event goes on to its receiver; the filter only watches.
        return false;
    }
};

// Closes a modal box when the checks on it stop early, so that a failed
// test doesn't leave its event loop running.
auto closeWhenDone(QWidget *w)
{
    // The pointer clears itself if the box is deleted first. The caller must keep the returned
    // guard in a named variable: a discarded one would close the box at once.
    return qScopeGuard([w = QPointer<QWidget>(w)] {
        if (w && w->isVisible())
            w->close();
    });
}

// Clicks the tab with the mouse instead of setting the index, so the page changes the way it does
// for a user. The tab's rectangle is in the bar's coordinates, hence the click goes to the bar.
void clickTab(TfmAbout *box, int index)
{
    QTabBar *bar = box->PageControl->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

} // namespace

class TestAbout final : public QObject
{
    Q_OBJECT
    QList<QUrl> m_opened;
    // What the handler reports back to the link that was clicked; false plays a system that can't
    // open it.
    bool m_openSucceeds = true;
    LinkOpener::Handler m_previous;

private Q_SLOTS:
    // Qt Test runs this before every test function and again before every data row, so no row sees
    // the links opened by another.
    void init()
    {
        m_opened.clear();
        m_openSucceeds = true;
        // The handler captures this object, so it must not stay installed longer than the object
        // lives; cleanup puts the previous one back.
        m_previous = LinkOpener::setHandler([this](const QUrl &url) {
            m_opened.append(url);
            return m_openSucceeds;
        });
    }

    // Also runs after a failed test. The test's local objects are gone by then, so a global
    // pointer that is still set means that a box didn't clear it.
    void cleanup()
    {
        LinkOpener::setHandler(m_previous);
        QCOMPARE(fmAbout, nullptr);
    }

    // Follows the about button from the click to the closed box and checks the cursor before,
    // during and after.
    void opensFromTheAboutButton()
    {
        // Declared before the main window and so destroyed after it: the data file that the window
        // writes at its end lands in the temporary directory.
        TestSupport::WorkDir dir;
        for (const char *name : {"plmr.rtf", "qstl.rtf", "ombr.rtf"})
            dir.write(QLatin1String(name), shipped(QLatin1String(name)));
        TfmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Some cursor from before; the box sets the default, not this one.
        QGuiApplication::setOverrideCursor(Qt::IBeamCursor);

        CursorWhileBuilding spy;
        // A failed check inside the lambda leaves only the lambda, and the test would go on. The
        // flag is set as its last step and shows that the checks were run to the end.
        bool checked = false;
        TestSupport::whenModal([&](QWidget *w) {
            const auto done = closeWhenDone(w);
            auto *box = qobject_cast<TfmAbout *>(w);
            QVERIFY(box);
            QCOMPARE(fmAbout, box);
            // Two cursors were stacked by now, the I-beam from above and the hourglass. Null here
            // means that both were taken off before the box began to run.
            QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
            QCOMPARE(QApplication::activeModalWidget(), box);

            QCOMPARE(box->windowTitle(), QStringLiteral("О программе"));
            QCOMPARE(box->size(), QSize(606, 373));
            // Equal limits are how Qt fixes a window's size, so the user can't resize the box.
            QCOMPARE(box->minimumSize(), box->maximumSize());
            const Qt::WindowFlags flags = box->windowFlags();
            QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
            QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
            QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
            QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
            const QRect screen = box->screen()->availableGeometry();
            // Two pixels of tolerance leave room for rounding when an odd size is halved.
            QVERIFY(qAbs(box->geometry().center().x() - screen.center().x()) <= 2);
            QVERIFY(qAbs(box->geometry().center().y() - screen.center().y()) <= 2);

            QStringList tabs;
            for (int i = 0; i < box->PageControl->count(); ++i)
                tabs.append(box->PageControl->tabText(i));
            QCOMPARE(tabs, QStringList({QStringLiteral("О программе"), QStringLiteral("Система \"Pellomar\""),
                                        QStringLiteral("Система \"Quistal\""), QStringLiteral("Система \"Ombrisk\""),
                                        QStringLiteral("Компания \"Drubelko\"")}));
            // The first page is the one in front when the box opens, and the credits run on it.
            QCOMPARE(box->PageControl->currentWidget(), box->tsAbout);
            QVERIFY(box->PageControl->hotTrack());
            QVERIFY(box->SecretPanel->isActive());
            // Ends the modal loop, which lets the click on the main window's button below return.
            QTest::mouseClick(box->sbClose, Qt::LeftButton);
            checked = true;
        });
        // Blocks until the box is closed. The lambda above runs during this call, so the locals
        // that it captures by reference are still alive.
        QTest::mouseClick(main.LMDMMButton4, Qt::LeftButton, {}, QPoint(19, 19));
        QVERIFY(checked);
        // Exactly one shape: neither the I-beam from before nor a missing cursor was seen while
        // the widgets were added.
        QCOMPARE(spy.shapes, std::set<int>{int(Qt::WaitCursor)});
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QVERIFY(main.isVisible());
    }

    // The two ways out of the box, both of which have to end the modal loop and destroy it.
    void closing_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("close button") << true;
        QTest::newRow("title bar close box") << false;
    }

    void closing()
    {
        QFETCH(bool, byButton);
        TestSupport::WorkDir dir;
        TfmMain main;
        // Becomes null when the box is deleted, so it can tell a destroyed box from one that is
        // merely hidden.
        QPointer<TfmAbout> seen;
        TestSupport::whenModal([&](QWidget *w) {
            const auto done = closeWhenDone(w);
            seen = qobject_cast<TfmAbout *>(w);
            QVERIFY(seen);
            // Closing the native window goes the way of the title bar, past the button and its
            // slot.
            if (byButton)
                QTest::mouseClick(seen->sbClose, Qt::LeftButton);
            else
                w->windowHandle()->close();
        });
        main.LMDMMButton4Click();
        // Back in the main window, and the box is gone.
        QVERIFY(seen.isNull());
    }

    void productPages_data()
    {
        // Per file: c = the shipped text, - = missing, b = garbage (shown
        // as far as it goes), d = a directory in its place, f = a FIFO,
        // z = a device giving endless bytes.
        QTest::addColumn<QString>("files");
        QTest::newRow("none") << "---";
        QTest::newRow("all") << "ccc";
        QTest::newRow("only plmr") << "c--";
        QTest::newRow("qstl missing") << "c-c";
        QTest::newRow("only ombr") << "--c";
        QTest::newRow("garbage") << "bcb";
        QTest::newRow("unreadable") << "cdc";
        QTest::newRow("fifo") << "fcc";
        QTest::newRow("device") << "czc";
    }

    void productPages()
    {
        QFETCH(QString, files);
        TestSupport::WorkDir dir;
        const char *const names[] = {"plmr.rtf", "qstl.rtf", "ombr.rtf"};
        const char *const products[] = {"Pellomar", "Quistal", "Ombrisk"};
        std::vector<std::unique_ptr<TestSupport::Fifo>> fifos;
        for (int i = 0; i < 3; ++i) {
            const QString name = QLatin1String(names[i]);
            switch (files[i].toLatin1()) {
            case 'c':
                dir.write(name, shipped(name));
                break;
            case 'b':
                dir.write(name, "{\\rtf1 " + QByteArray(200000, '{') + QByteArray("\xff\x00\\'\\u-99999999\\bin9", 20));
                break;
            case 'd':
                QDir(dir.path()).mkdir(name);
                break;
            case 'f':
                // Should the box open it and wait, it gets a text a little
                // later and shows it.
                fifos.push_back(std::make_unique<TestSupport::Fifo>(dir.file(name), "{\\rtf1 from a FIFO}"));
                break;
            case 'z':
                QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir.file(name)));
                break;
            }
        }
        TfmMain main;
        TfmAbout box;
        QVERIFY(!messageBoxShown());
        const RichView *views[] = {box.RichEditPlmr, box.RichEditQstl, box.RichEditOmbr};
        for (int i = 0; i < 3; ++i) {
            const QString text = views[i]->toPlainText();
            if (files[i] == u'c') {
                QVERIFY2(text.contains(QLatin1String(products[i])), names[i]);
                // Decoded from Windows-1251, not shown as Latin letters.
                QVERIFY2(text.contains(QStringLiteral("Возможности:")), names[i]);
            } else if (files[i] != u'b') {
                QVERIFY2(text.trimmed().isEmpty(), names[i]);
            }
        }
        // Every page and its links are there, text or not.
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        for (int page = 1; page <= 3; ++page) {
            clickTab(&box, page);
            QCOMPARE(box.PageControl->currentIndex(), page);
        }
        QVERIFY(box.HvSensorLabel5->isVisible());
        QVERIFY(box.HvSensorLabel6->isVisible());
    }

    void pagesShowWhatWordProcessorsWrite_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("expected");
        QTest::newRow("table") << QByteArray(
                                      "{\\rtf1\\ansi \\trowd\\cellx2000\\cellx4000 \\intbl A1\\cell B1\\cell\\row "
                                      "\\trowd\\cellx2000\\cellx4000 \\intbl A2\\cell B2\\cell\\row "
                                      "\\pard after\\par}")
                               << QStringLiteral("A1\tB1\nA2\tB2\nafter\n");
        QTest::newRow("hidden text") << QByteArray("{\\rtf1\\ansi Version {\\v internal build }2.0}")
                                     << QStringLiteral("Version 2.0");
        QTest::newRow("DOS Russian") << QByteArray("{\\rtf1\\ansi\\ansicpg866 \\'8c\\'a8\\'e0}")
                                     << QStringLiteral("Мир");
        QTest::newRow("Central European font")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset238 Arial CE;}}"
                          "{\\f1 \\'8a\\'e8}}")
            << QStringLiteral("Šč");
        QTest::newRow("Symbol bullets")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}"
                          "{\\f1 \\'b7}\\tab one\\par {\\f1 \\'b7}\\tab two}")
            << QStringLiteral("•\tone\n•\ttwo");
    }

    void pagesShowWhatWordProcessorsWrite()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, expected);
        TestSupport::WorkDir dir;
        dir.write(QStringLiteral("plmr.rtf"), rtf);
        TfmMain main;
        TfmAbout box;
        QCOMPARE(box.RichEditPlmr->toPlainText(), expected);
    }

    void longWordWrapsInThePage()
    {
        TestSupport::WorkDir dir;
        const QByteArray word(20000, 'a');
        dir.write(QStringLiteral("plmr.rtf"), "{\\rtf1\\ansi Word: " + word + "\\par}");
        TfmMain main;
        TfmAbout box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        clickTab(&box, 1);
        const RichView *view = box.RichEditPlmr;
        // The whole word is there, broken into lines no wider than the page.
        QCOMPARE(view->toPlainText().remove(QChar(0x200B)), u"Word: " + QString::fromLatin1(word) + u'\n');
        QVERIFY(view->document()->idealWidth() <= view->viewport()->width());
        QVERIFY(view->document()->firstBlock().layout()->lineCount() > 100);
    }

    // The current directory may change while the program runs, and the texts must still come from
    // the one that was current at the start.
    void readsTheStartupDirectory()
    {
        TestSupport::WorkDir startup;
        // The space after the control word belongs to it in RTF, so the shown text begins with
        // "from".
        startup.write(QStringLiteral("plmr.rtf"), "{\\rtf1 from the start-up directory}");
        TfmMain main;
        // Becomes the current directory after the main window has noted the first one. Its file
        // has the same name, so the text tells which of the two was read.
        TestSupport::WorkDir later;
        later.write(QStringLiteral("plmr.rtf"), "{\\rtf1 from the current directory}");
        TfmAbout box;
        QCOMPARE(box.RichEditPlmr->toPlainText(), QStringLiteral("from the start-up directory"));

        // At a root the directory ends in a separator; the name is joined
        // as it is, which the file system takes as well.
        main.FWorkDir = startup.path() + u'/';
        TfmAbout again;
        QCOMPARE(again.RichEditPlmr->toPlainText(), QStringLiteral("from the start-up directory"));
    }

    // Leaves the first box on another page with its credits stopped, then changes the file. The
    // second box must show none of that: first page, running credits, new text.
    void freshBoxEveryTime()
    {
        TestSupport::WorkDir dir;
        dir.write(QStringLiteral("qstl.rtf"), "{\\rtf1 old text}");
        TfmMain main;
        TestSupport::whenModal([&](QWidget *w) {
            const auto done = closeWhenDone(w);
            auto *box = qobject_cast<TfmAbout *>(w);
            QVERIFY(box);
            QCOMPARE(box->RichEditQstl->toPlainText(), QStringLiteral("old text"));
            clickTab(box, 2);
            QVERIFY(!box->SecretPanel->isActive());
            // Calls the button's slot directly; the mouse path is covered by the closing test.
            box->sbCloseClick();
        });
        main.LMDMMButton4Click();

        // Written between the two boxes while the main window stays the same, so a text kept from
        // the first opening would show.
        dir.write(QStringLiteral("qstl.rtf"), "{\\rtf1 new text}");
        TestSupport::whenModal([&](QWidget *w) {
            const auto done = closeWhenDone(w);
            auto *box = qobject_cast<TfmAbout *>(w);
            QVERIFY(box);
            QCOMPARE(box->PageControl->currentWidget(), box->tsAbout);
            QVERIFY(box->SecretPanel->isActive());
            QCOMPARE(box->RichEditQstl->toPlainText(), QStringLiteral("new text"));
            box->sbCloseClick();
        });
        main.LMDMMButton4Click();
    }

    // The scroll position starts at the height of the panel's inside and falls as the lines move
    // up, so a smaller number means further on.
    void creditsRunOnTheFirstPageOnly()
    {
        TestSupport::WorkDir dir;
        TfmMain main;
        TfmAbout box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        SecretPanel *credits = box.SecretPanel;
        const int bottom = credits->innerRect().height();
        QCOMPARE(credits->lines(), TfmAbout::creditLines());
        QVERIFY(credits->isActive());
        // Waits, with events running, until the text has moved more than five pixels.
        QTRY_VERIFY(credits->scrollPosition() < bottom - 5);

        // Clicking the tab already shown changes nothing.
        const int before = credits->scrollPosition();
        clickTab(&box, 0);
        QVERIFY(credits->isActive());
        // The credits may have moved on since, so smaller is fine. A restart would have set the
        // position back to the full height and failed here.
        QVERIFY(credits->scrollPosition() <= before);

        // Another page stops the credits where they are.
        clickTab(&box, 4);
        QVERIFY(!credits->isActive());
        const int stopped = credits->scrollPosition();
        // Events are handled during the wait, so a scroll timer that still ran would move the
        // text.
        QTest::qWait(100);
        QCOMPARE(credits->scrollPosition(), stopped);

        // Back on the first page they start again from the first line.
        clickTab(&box, 0);
        QVERIFY(credits->isActive());
        // The full height again, not the position where the credits stopped: returning starts them
        // over.
        QCOMPARE(credits->scrollPosition(), bottom);
        QTRY_VERIFY(credits->scrollPosition() < bottom - 5);

        // Ctrl+Tab changes pages the same way.
        box.PageControl->tabBar()->setFocus();
        // From page 0 to page 1; with Shift added, the second press goes back to 0. The credits
        // must stop and restart as they do for a click.
        QTest::keyClick(box.PageControl->tabBar(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(box.PageControl->currentIndex(), 1);
        QVERIFY(!credits->isActive());
        QTest::keyClick(box.PageControl->tabBar(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(box.PageControl->currentIndex(), 0);
        QVERIFY(credits->isActive());
        QCOMPARE(credits->scrollPosition(), bottom);
    }

    // Eleven lines: nine fixed ones, with a rule of 40 hyphens as the third and the ninth, then
    // two that repeat labels of the page.
    void theCredits()
    {
        const QString rule(40, u'-');
        // The lines can be had without a box; one is built below just to compare them with its
        // labels.
        const QStringList lines = TfmAbout::creditLines();
        QCOMPARE(lines.size(), 11);
        QCOMPARE(lines.mid(0, 9), QStringList({QStringLiteral("VELSINOR"), QStringLiteral("Версия 1.0"), rule,
                                               QString(), QStringLiteral("Программа для выписки доверенностей "),
                                               QStringLiteral("на право управления "),
                                               QStringLiteral("транспортным средством."), QString(), rule}));
        TestSupport::WorkDir dir;
        TfmMain main;
        TfmAbout box;
        // The company line and the rights notice, as on the page.
        QCOMPARE(lines[9], box.RxLabel5->text());
        QCOMPARE(lines[10], box.RxLabel4->text());
        // Without this the comparison above would also pass if the line and the label were both
        // empty.
        QVERIFY(lines[9].contains(QLatin1String("Drubelko")));
        QCOMPARE(box.RxLabel2->text(), QStringLiteral("Velsinor"));
        QCOMPARE(box.RxLabel3->text(), QStringLiteral("Версия 1.0"));
    }

    // Each row names a widget by its object name, the page it is on and the full address expected
    // from it. The logo is a link too, so the column can't be limited to labels.
    void links_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("target");
        const QString site = QStringLiteral("http://www.drubelko.example");
        const QString mail = QStringLiteral("mailto:info@drubelko.example");
        QTest::newRow("logo") << "Image1" << 0 << site;
        QTest::newRow("slWWW") << "slWWW" << 0 << site;
        QTest::newRow("slMailTo") << "slMailTo" << 0 << mail;
        QTest::newRow("Pellomar page") << "HvSensorLabel1" << 1 << site + QStringLiteral("/pages/plmr.html");
        QTest::newRow("Pellomar mail") << "HvSensorLabel2" << 1 << mail;
        QTest::newRow("Quistal page") << "HvSensorLabel3" << 2 << site + QStringLiteral("/pages/qstl.html");
        QTest::newRow("Quistal mail") << "HvSensorLabel4" << 2 << mail;
        QTest::newRow("Ombrisk page") << "HvSensorLabel5" << 3 << site + QStringLiteral("/pages/ombr.html");
        QTest::newRow("Ombrisk mail") << "HvSensorLabel6" << 3 << mail;
        QTest::newRow("company site") << "HvSensorLabel7" << 4 << site;
        QTest::newRow("company mail") << "HvSensorLabel8" << 4 << mail;
    }

    void links()
    {
        QFETCH(QString, link);
        QFETCH(int, page);
        QFETCH(QString, target);
        TestSupport::WorkDir dir;
        TfmMain main;
        TfmAbout box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // The link has to be on the page in front, or it would be neither visible nor clickable.
        clickTab(&box, page);
        auto *w = box.findChild<QWidget *>(link);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->cursor().shape(), Qt::PointingHandCursor);
        // A point near the top left corner, so that even a small label is hit.
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 4));
        // Exactly one request for a click, so press and release don't each open the link. A
        // failure here ends the test before the first entry is read.
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened[0].toString(), target);
        QVERIFY(box.isVisible());
        // Following a link neither closes the box nor turns the page.
        QCOMPARE(box.PageControl->currentIndex(), page);

        // What the link shows is where it goes.
        if (auto *label = qobject_cast<THvSensorLabel *>(w); label && !label->text().contains(u' '))
            QVERIFY(target.endsWith(label->text()));
    }

    // The handler still records the address but reports failure, and the user must not be bothered
    // with a message.
    void failedLinkIsSilent()
    {
        TestSupport::WorkDir dir;
        TfmMain main;
        TfmAbout box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        m_openSucceeds = false;
        QTest::mouseClick(box.slWWW, Qt::LeftButton, {}, QPoint(3, 4));
        QCOMPARE(m_opened.size(), 1);
        // Gives a message that is posted to the event loop time to appear before the check that
        // there is none.
        QTest::qWait(50);
        QVERIFY(!messageBoxShown());
        QVERIFY(box.isVisible());
    }

    // The two links of the first page are bold and the ones on the product and company pages
    // aren't; lighting up must keep either weight.
    void linksLightUp_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("bold");
        QTest::newRow("slWWW") << "slWWW" << 0 << true;
        QTest::newRow("slMailTo") << "slMailTo" << 0 << true;
        QTest::newRow("HvSensorLabel1") << "HvSensorLabel1" << 1 << false;
        QTest::newRow("HvSensorLabel8") << "HvSensorLabel8" << 4 << false;
    }

    void linksLightUp()
    {
        QFETCH(QString, link);
        QFETCH(int, page);
        QFETCH(bool, bold);
        TestSupport::WorkDir dir;
        TfmMain main;
        TfmAbout box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        clickTab(&box, page);
        auto *l = box.findChild<THvSensorLabel *>(link);
        QVERIFY(l);
        QCOMPARE(l->textColor(), QColor(0, 255, 0));
        QCOMPARE(l->font().bold(), bold);
        QVERIFY(!l->font().underline());
        // Kept to compare with the lit state: a size that changed under the mouse would make the
        // text jump.
        const int size = l->font().pixelSize();
        QCOMPARE(size, 11);

        QTest::mouseMove(l, QPoint(3, 4));
        // Polled, because the change follows from events that the move brings about and may not be
        // there at once. The colour goes from green to yellow.
        QTRY_COMPARE(l->textColor(), QColor(255, 255, 0));
        QVERIFY(l->font().underline());
        QCOMPARE(l->font().bold(), bold);
        QCOMPARE(l->font().pixelSize(), size);
        // Qt returns the family that was asked for, so this holds even where that font isn't
        // installed.
        QCOMPARE(l->font().family(), QStringLiteral("MS Sans Serif"));

        // Close to the bottom right corner of the 606 by 373 box, away from the links, so the
        // label sees the mouse leave.
        QTest::mouseMove(&box, QPoint(600, 368));
        QTRY_COMPARE(l->textColor(), QColor(0, 255, 0));
        QVERIFY(!l->font().underline());
        QCOMPARE(l->font().bold(), bold);
    }

    // Pins the fixed geometry and the alignments that depend on text widths, which can shift with
    // the fonts in use.
    void layout()
    {
        TestSupport::WorkDir dir;
        TfmMain main;
        TfmAbout box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.Image1->geometry(), QRect(27, 15, 192, 129));
        // Equal to the widget's size in the line above, so the logo is shown unscaled.
        QCOMPARE(box.Image1->pixmap().size(), QSize(192, 129));
        QCOMPARE(box.Image2->pixmap().size(), QSize(32, 32));
        QCOMPARE(box.SecretPanel->geometry(), QRect(252, 15, 320, 286));
        QCOMPARE(box.sbClose->geometry(), QRect(573, 3, 30, 25));
        QVERIFY(!box.sbClose->currentGlyph().isNull());
        QVERIFY(box.sbClose->isFlat());

        // The left column stands centred under the logo.
        const int centre = box.Image1->geometry().center().x();
        // The logo spans 27 to 218, which puts its centre at 122 in whole pixels. One pixel of
        // difference is allowed because even and odd widths round differently.
        for (QWidget *w :
             std::initializer_list<QWidget *>{box.RxLabel3, box.slWWW, box.slMailTo, box.RxLabel5, box.RxLabel4}) {
            QVERIFY2(qAbs(w->geometry().center().x() - centre) <= 1, qPrintable(w->objectName()));
            // The column must end before the credits panel at 252, or long texts would run under
            // it.
            QVERIFY2(w->geometry().right() < box.SecretPanel->x(), qPrintable(w->objectName()));
        }

        // The company page's links follow their lines on the same line.
        clickTab(&box, 4);
        // In the page's own coordinates, the same ones that its labels' geometry uses.
        const QRect page = box.TabSheet5->rect();
        for (auto [line, link] : {std::pair<Label *, THvSensorLabel *>{box.Label4, box.HvSensorLabel7},
                                  std::pair<Label *, THvSensorLabel *>{box.Label5, box.HvSensorLabel8}}) {
            QCOMPARE(link->y(), line->y());
            // The link begins after its line ends, so the two read as one sentence without
            // overlapping.
            QVERIFY(link->x() > line->geometry().right());
            QVERIFY2(page.contains(link->geometry()), qPrintable(link->objectName()));
        }
        QVERIFY(qAbs(box.Label2->geometry().center().x() - page.center().x()) <= 1);
        for (Label *l : {box.Label1, box.Label2, box.Label3, box.Label4, box.Label5})
            QVERIFY2(page.contains(l->geometry()), qPrintable(l->objectName()));
        QVERIFY(box.Label1->text().startsWith(u'\t'));
        // The second paragraph: an empty line, then a tab as indent like the one at the start.
        QVERIFY(box.Label1->text().contains(QLatin1String("\n\n\t")));
        // Counts list entries by the line feed before the dash, so a dash within a line isn't
        // taken for one.
        QCOMPARE(box.Label3->text().count(QLatin1String("\n- ")), 4);
    }

    // Every page has the same client area on every tab, the three views
    // fill theirs above the link panel.
    void pageSizes()
    {
        TestSupport::WorkDir dir;
        TfmMain main;
        TfmAbout box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        for (int i = 0; i < box.PageControl->count(); ++i) {
            clickTab(&box, i);
            QCOMPARE(box.PageControl->currentWidget()->size(), QSize(598, 315));
        }
        for (QWidget *view : {static_cast<QWidget *>(box.RichEditPlmr), static_cast<QWidget *>(box.RichEditQstl),
                              static_cast<QWidget *>(box.RichEditOmbr)})
            QCOMPARE(view->size(), QSize(598, 285));
    }

    // Esc leaves the box open, wherever the focus is; only sbClose and the
    // close box end it.
    void escapeKeepsItOpen()
    {
        TestSupport::WorkDir dir;
        TfmMain main;
        QPointer<TfmAbout> seen;
        bool openAfterEsc = false;
        TestSupport::whenModal([&](QWidget *w) {
            const auto done = closeWhenDone(w);
            seen = qobject_cast<TfmAbout *>(w);
            QVERIFY(seen);
            QVERIFY(QTest::qWaitForWindowActive(w));
            TestSupport::pressKey(w, Qt::Key_Escape);
            clickTab(seen, 1);
            seen->RichEditPlmr->setFocus();
            TestSupport::pressKey(w, Qt::Key_Escape);
            QTest::keyClick(w, Qt::Key_Escape);
            QTest::qWait(50);
            openAfterEsc = w->isVisible();
            QTest::mouseClick(seen->sbClose, Qt::LeftButton);
        });
        main.LMDMMButton4Click();
        QVERIFY(openAfterEsc);
        QVERIFY(seen.isNull());
    }
};

// Supplies main with the real application object. The include below is needed because the test
// class, which uses Q_OBJECT, is defined in a source file and not in a header.
VELSINOR_TEST_MAIN(TestAbout)
#include "tst_about.moc"
