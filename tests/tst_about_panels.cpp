/*
 * Drives a shadowed label, a panel of scrolling text, a tabbed page control and a link opener, and
 * checks the state and pixels that result. The label and the panel are rendered to images and
 * judged by where their colours lie, so no reference pictures are needed. Scrolling is tested once
 * against the running timer and once with ticks given by hand. The link test replaces the shared
 * handler with a recording one and puts the old one back at its end.
 */
#include "LinkOpener.h"
#include "PageControl.h"
#include "SecretPanel.h"
#include "ShadowLabel.h"
#include "TestSupport.h"

#include <QTabBar>
#include <memory>

namespace
{

// Bounding box of the pixels of colour `c` inside `area` of `img`.
QRect pixelsOf(const QImage &img, const QColor &c, QRect area = {})
{
    if (area.isNull())
        area = img.rect();
    // Uniting with a null rectangle yields the other one, so the first match sets the box. With no
    // match it stays empty, which callers test with isEmpty().
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (img.pixelColor(x, y) == c)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Grabbing paints the widget even if it was never shown. RGB32 has no alpha, so pixels compare
// equal to the opaque colours below.
QImage render(QWidget *w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

const QColor kYellow(255, 255, 0);
const QColor kPanel(103, 103, 103);

} // namespace

class TestAboutPanels final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shadowLiesUpperLeft()
    {
        // Draw the text alone and the shadow alone, and compare where.
        auto make = [](const QColor &text, const QColor &shadow) {
            auto *l = new ShadowLabel;
            QFont f(QStringLiteral("MS Sans Serif"));
            f.setPixelSize(16);
            f.setBold(true);
            l->setFont(f);
            l->setAutoSize(true);
            l->setText(QStringLiteral("Velsinor"));
            l->setBackColor(kPanel);
            l->setTextColor(text);
            l->setShadowColor(shadow);
            return std::unique_ptr<ShadowLabel>(l);
        };
        const auto textOnly = make(kYellow, Qt::transparent);
        const auto shadowOnly = make(Qt::transparent, Qt::black);
        // The label is one pixel larger each way than its text, which leaves room for the shadow:
        // text of 70 by 16 gives 71 by 17.
        QCOMPARE(textOnly->size(), textOnly->fontMetrics().size(0, QStringLiteral("Velsinor")) + QSize(1, 1));

        auto inked = [](const QImage &img) {
            QRect box;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (img.pixelColor(x, y) != kPanel)
                        box |= QRect(x, y, 1, 1);
            return box;
        };
        const QRect text = inked(render(textOnly.get()));
        const QRect shadow = inked(render(shadowOnly.get()));
        QVERIFY(!text.isEmpty());
        // A text box starting at (3, 4) needs a shadow box of the same size starting at (2, 3).
        QCOMPARE(shadow, text.translated(-1, -1));
        QVERIFY(QRect(QPoint(0, 0), textOnly->size()).contains(text));
    }

    void creditsRiseFromTheBottom()
    {
        SecretPanel panel;
        panel.resize(200, 120);
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPixelSize(13);
        f.setBold(true);
        panel.setFont(f);
        panel.setColor(kPanel);
        panel.setTextColor(kYellow);
        panel.setLines({QStringLiteral("ONE"), QString(), QStringLiteral("THREE")});
        panel.setInterval(5);
        // A border of two pixels on each side comes off: 200 - 4 = 196 and 120 - 4 = 116.
        QCOMPARE(panel.innerRect(), QRect(2, 2, 196, 116));

        // Inactive: no text, nothing moves.
        QVERIFY(!panel.isActive());
        QVERIFY(pixelsOf(render(&panel), kYellow).isEmpty());

        // Activated: the first line starts just below the inner area.
        panel.setActive(true);
        // The position starts at 116 and falls as the text rises. No event loop has run since the
        // activation, so no timer tick can have changed it.
        QCOMPARE(panel.scrollPosition(), panel.innerRect().height());
        QVERIFY(pixelsOf(render(&panel), kYellow).isEmpty());
        QTRY_VERIFY(panel.scrollPosition() < panel.innerRect().height() - 30);

        // Lines are centred, and the text never leaves the inner area.
        const QImage img = render(&panel);
        const QRect text = pixelsOf(img, kYellow);
        QVERIFY(!text.isEmpty());
        QVERIFY(qAbs(text.center().x() - panel.innerRect().center().x()) <= 2);
        QVERIFY(panel.innerRect().contains(text));

        // Deactivated: stops where it is.
        panel.setActive(false);
        const int stopped = panel.scrollPosition();
        QTest::qWait(50);
        QCOMPARE(panel.scrollPosition(), stopped);
        // Activated again: from the beginning.
        panel.setActive(true);
        QCOMPARE(panel.scrollPosition(), panel.innerRect().height());
        // Activating an active panel restarts nothing.
        QTRY_VERIFY(panel.scrollPosition() < panel.innerRect().height() - 5);
        const int running = panel.scrollPosition();
        panel.setActive(true);
        // A restart would put the position back to 116, while running is already below 111.
        QVERIFY(panel.scrollPosition() <= running);
    }

    void creditsComeRound_data()
    {
        QTest::addColumn<bool>("cycled");
        QTest::newRow("cycled") << true;
        QTest::newRow("once") << false;
    }

    // Steps the panel until it wraps, stops or uses up the loop's limit, recording the lowest
    // position seen. The limit keeps a panel that does neither from hanging the test.
    void creditsComeRound()
    {
        QFETCH(bool, cycled);
        SecretPanel panel;
        panel.resize(100, 24);
        panel.setLines({QStringLiteral("A"), QStringLiteral("B")});
        panel.setCycled(cycled);
        panel.setInterval(3600 * 1000); // stepped by hand below
        panel.setActive(true);
        const int lineHeight = panel.fontMetrics().height();
        int lowest = panel.scrollPosition();
        bool wrapped = false;
        int previous = panel.scrollPosition();
        for (int step = 0; step < 10000 && panel.isActive() && !wrapped; ++step) {
            panel.tick();
            const int now = panel.scrollPosition();
            // The position otherwise only falls, so a rise means a jump back to the start.
            wrapped = now > previous;
            // One pixel a tick: never skips below the last line's exit.
            lowest = qMin(lowest, now);
            previous = now;
        }
        // The text comes round once the last line has left at the top.
        QVERIFY(lowest >= -2 * lineHeight);
        // With a line height of 16 the two lines are gone at -32. Both -32 and -31 pass, because
        // the tick that reaches the end may reset the position before it can be read here.
        QVERIFY(lowest <= -2 * lineHeight + 1);
        if (cycled) {
            QVERIFY(wrapped);
            QVERIFY(panel.isActive());
            QCOMPARE(panel.scrollPosition(), panel.innerRect().height());
        } else {
            QVERIFY(!wrapped);
            QVERIFY(!panel.isActive());
        }
    }

    void tabsLightUpUnderTheMouse()
    {
        PageControl pages;
        pages.addTab(new QWidget, QStringLiteral("One"));
        pages.addTab(new QWidget, QStringLiteral("Two"));
        pages.resize(300, 200);
        pages.setHotTrack(true);
        pages.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pages));
        QTabBar *bar = pages.tabBar();
        // Taken before the pointer moves. It serves for both tabs, which therefore must share one
        // colour at rest.
        const QColor normal = bar->tabTextColor(1);

        QTest::mouseMove(bar, bar->tabRect(1).center());
        QTRY_COMPARE(pages.hotTab(), 1);
        QCOMPARE(bar->tabTextColor(1), PageControl::hotColor());
        QCOMPARE(bar->tabTextColor(0), normal);
        QTest::mouseMove(bar, bar->tabRect(0).center());
        QTRY_COMPARE(pages.hotTab(), 0);
        QCOMPARE(bar->tabTextColor(1), normal);
        QTest::mouseMove(&pages, QPoint(150, 150));
        QTRY_COMPARE(pages.hotTab(), -1);
        QCOMPARE(bar->tabTextColor(0), normal);
    }

    void linksGoToTheHandler()
    {
        QList<QUrl> opened;
        bool succeed = true;
        // The handler holds references to the two locals, so clearing succeed later changes its
        // answer without installing it again. It must not outlive this function.
        const LinkOpener::Handler previous = LinkOpener::setHandler([&](const QUrl &url) {
            opened.append(url);
            return succeed;
        });
        LinkOpener::open(QStringLiteral("http://www.example.org/pages/a.html"));
        LinkOpener::open(QStringLiteral("mailto:someone@example.org"));
        // A handler that fails is no error either.
        succeed = false;
        LinkOpener::open(QStringLiteral("http://www.example.org"));
        // What is no address never reaches the handler.
        LinkOpener::open(QStringLiteral("http://exa mple.org/%%"));
        QCOMPARE(opened.size(), 3);
        QCOMPARE(opened[0].toString(), QStringLiteral("http://www.example.org/pages/a.html"));
        QCOMPARE(opened[1].toString(), QStringLiteral("mailto:someone@example.org"));
        QCOMPARE(opened[2].toString(), QStringLiteral("http://www.example.org"));

        // Restoring gives the handler back, and an empty one the desktop's.
        const LinkOpener::Handler mine = LinkOpener::setHandler(previous);
        QVERIFY(bool(mine));
        QVERIFY(bool(LinkOpener::setHandler({})));
        // Each call returns the handler it replaces. This one therefore returns what the empty
        // handler left in force, which must be callable.
        QVERIFY(bool(LinkOpener::setHandler(previous)));
    }
};

VELSINOR_TEST_MAIN(TestAboutPanels)
#include "tst_about_panels.moc"
