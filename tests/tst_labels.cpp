/*
 * Drives THvSensorLabel through hovering and compares what it shows with two fixed snapshots. Most
 * tests configure a label with setUp(), send it synthetic events through enter() and leave(), and
 * read it back with shown() to compare with kNormal or kHovered. Synthetic events allow unpaired
 * sequences, while the last test uses a shown window with mouse moves and clicks. kNormal and
 * kHovered restate the values in setUp(), so all three have to be changed together.
 */
#include "Labels/Labels.h"
#include "TestSupport.h"

#include <QEnterEvent>
#include <QPointer>
#include <QSignalSpy>

namespace
{

// What the label shows: face, pixel size, style and colour.
struct Shown {
    QString family;
    int pixelSize = 0;
    THvSensorLabel::FontStyles style;
    QColor color;
    bool operator==(const Shown &) const = default;
};

// Takes four attributes and no more, so a changed kerning or capitalization would go unnoticed
// here; hoverFontKeepsTheRest() reads the font itself for that reason.
Shown shown(const THvSensorLabel &l)
{
    return {l.font().family(), l.font().pixelSize(), THvSensorLabel::styleOf(l.font()), l.textColor()};
}

// QCOMPARE finds this overload through the argument's namespace and prints both snapshots when
// they differ. QTest frees the text with delete[], hence qstrdup().
char *toString(const Shown &s)
{
    return qstrdup(QStringLiteral("%1 %2px style %3 %4")
                       .arg(s.family)
                       .arg(s.pixelSize)
                       .arg(int(s.style))
                       .arg(s.color.name())
                       .toUtf8()
                       .constData());
}

// The pointer messages as the window system sends them, not necessarily
// in pairs.
void enter(QWidget *w)
{
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)));
    // sendEvent() delivers before it returns and does not take ownership, so an event on the stack
    // is fine and the label has already reacted when the caller goes on.
    QCoreApplication::sendEvent(w, &e);
}

void leave(QWidget *w)
{
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

QFont sansSerif(int px, bool bold)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    // Sized in pixels because Shown compares pixelSize(), which is -1 for a font sized in points.
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// A bold lime link whose hover font differs from it in every attribute.
void setUp(THvSensorLabel &l)
{
    l.setText(QStringLiteral("www.example"));
    l.setAutoSize(true);
    l.setFont(sansSerif(11, true));
    l.setTextColor(QColor(0, 255, 0));
    l.SetHoverColor(QColor(255, 255, 0));
    l.SetHoverSize(10);
    l.SetHoverName(QStringLiteral("Courier New"));
    l.SetHoverStyle(THvSensorLabel::fsUnderline);
}

const Shown kNormal{QStringLiteral("MS Sans Serif"), 11, THvSensorLabel::fsBold, QColor(0, 255, 0)};
// 10 points are 13 pixels at 96 dots per inch; the style replaces bold.
const Shown kHovered{QStringLiteral("Courier New"), 13, THvSensorLabel::fsUnderline, QColor(255, 255, 0)};

} // namespace

class TestLabels final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void constructorDefaults()
    {
        THvSensorLabel l;
        // Taken before anything is changed; this copy is what the hover values are compared with
        // after the label gets another font.
        const QFont initial = l.font();
        QCOMPARE(l.OnColor(), l.textColor());
        QCOMPARE(int(l.OnSize()), THvSensorLabel::pointSize(initial));
        QCOMPARE(l.OnName(), initial.family());
        QCOMPARE(l.OnStyle(), THvSensorLabel::FontStyles(THvSensorLabel::fsUnderline));

        // The hover values were copied once: a later font is not hovered.
        l.setFont(sansSerif(20, true));
        l.setTextColor(Qt::red);
        enter(&l);
        QCOMPARE(l.font().family(), initial.family());
        QCOMPARE(THvSensorLabel::pointSize(l.font()), THvSensorLabel::pointSize(initial));
        QCOMPARE(THvSensorLabel::styleOf(l.font()), THvSensorLabel::FontStyles(THvSensorLabel::fsUnderline));
        // Black is the text colour the label was constructed with. Red here would mean that the
        // hover colour follows later changes of the normal one.
        QCOMPARE(l.textColor(), QColor(Qt::black));
        leave(&l);
        QCOMPARE(l.font().pixelSize(), 20);
        QVERIFY(l.font().bold());
        QCOMPARE(l.textColor(), QColor(Qt::red));
    }

    void stateTable_data()
    {
        // One letter per event, in order: E sends an enter, anything else a leave.
        QTest::addColumn<QString>("events");
        QTest::addColumn<bool>("hovered");
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("leave without enter") << "L" << false;
        QTest::newRow("enter") << "E" << true;
        QTest::newRow("enter, leave") << "EL" << false;
        QTest::newRow("second enter ignored") << "EE" << true;
        // If the second enter saved the font again, it would save the hover font as the normal
        // one, and the leave would then restore Courier New instead of MS Sans Serif.
        QTest::newRow("double enter, leave restores normal") << "EEL" << false;
        QTest::newRow("second leave ignored") << "ELL" << false;
        QTest::newRow("stray leave, enter") << "LE" << true;
        QTest::newRow("enter again") << "ELE" << true;
        // Traced: on, ignored, off, ignored, on, ignored, off, on. The label ends up hovered.
        QTest::newRow("long run") << "EELLEELE" << true;
    }

    void stateTable()
    {
        QFETCH(QString, events);
        QFETCH(bool, hovered);
        THvSensorLabel l;
        setUp(l);
        for (QChar e : events)
            e == u'E' ? enter(&l) : leave(&l);
        QCOMPARE(shown(l), hovered ? kHovered : kNormal);
        // Whatever came before, one leave brings the normal font back.
        leave(&l);
        QCOMPARE(shown(l), kNormal);
    }

    void writingHoverValue_data()
    {
        // The number selects the same attribute in both switches of the test: the expected
        // snapshot and the setter call.
        QTest::addColumn<int>("property");
        QTest::newRow("colour") << 0;
        QTest::newRow("size") << 1;
        QTest::newRow("name") << 2;
        QTest::newRow("style") << 3;
    }

    void writingHoverValue()
    {
        QFETCH(int, property);
        Shown changed = kHovered;
        switch (property) {
        case 0:
            changed.color = QColor(255, 0, 0);
            break;
        case 1:
            // Matches SetHoverSize(12) below: 12 points * 96 / 72 = 16 pixels.
            changed.pixelSize = 16;
            break;
        case 2:
            changed.family = QStringLiteral("Times New Roman");
            break;
        case 3:
            // The new style replaces the underline from setUp() and is not added to it.
            changed.style = THvSensorLabel::fsItalic | THvSensorLabel::fsStrikeOut;
            break;
        }
        auto write = [property](THvSensorLabel &l) {
            switch (property) {
            case 0:
                l.SetHoverColor(QColor(255, 0, 0));
                break;
            case 1:
                l.SetHoverSize(12);
                break;
            case 2:
                l.SetHoverName(QStringLiteral("Times New Roman"));
                break;
            case 3:
                l.SetHoverStyle(THvSensorLabel::fsItalic | THvSensorLabel::fsStrikeOut);
                break;
            }
        };

        // While hovered: shown at once; the leave brings the normal font
        // back whole, and the next enter applies the new value again.
        THvSensorLabel hovered;
        setUp(hovered);
        enter(&hovered);
        write(hovered);
        QCOMPARE(shown(hovered), changed);
        leave(&hovered);
        // Proves that writing a hover value while hovered leaves the saved normal font and colour
        // alone.
        QCOMPARE(shown(hovered), kNormal);
        enter(&hovered);
        QCOMPARE(shown(hovered), changed);

        // While not hovered: stored only, shown from the next enter.
        THvSensorLabel idle;
        setUp(idle);
        write(idle);
        QCOMPARE(shown(idle), kNormal);
        enter(&idle);
        QCOMPARE(shown(idle), changed);
    }

    void ownFontChanges()
    {
        THvSensorLabel l;
        setUp(l);
        // Changed while hovered: lost on leave, the saved copy comes back whole.
        enter(&l);
        l.setFont(sansSerif(30, false));
        l.setTextColor(Qt::blue);
        leave(&l);
        QCOMPARE(shown(l), kNormal);

        // Changed while not hovered: kept, and it is what the next enter saves.
        l.setFont(sansSerif(14, false));
        l.setTextColor(Qt::white);
        enter(&l);
        leave(&l);
        // The empty braces stand for no style flags, since the new font is not bold.
        const Shown expected{QStringLiteral("MS Sans Serif"), 14, {}, QColor(Qt::white)};
        QCOMPARE(shown(l), expected);
    }

    void hoverFontKeepsTheRest()
    {
        THvSensorLabel l;
        setUp(l);
        QFont normal = l.font();
        // Kerning and capitalization have no hover counterpart, so the hover font has to be built
        // from the normal font and not from a fresh QFont, which would reset them.
        normal.setKerning(false);
        normal.setCapitalization(QFont::SmallCaps);
        l.setFont(normal);
        // An empty face and size 0 keep the normal face and size.
        l.SetHoverName(QString());
        l.SetHoverSize(0);
        enter(&l);
        QCOMPARE(l.font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(l.font().pixelSize(), 11);
        QCOMPARE(l.font().kerning(), false);
        QCOMPARE(l.font().capitalization(), QFont::SmallCaps);
        // The style has no "keep" value as face and size do: the underline still replaces bold.
        QCOMPARE(THvSensorLabel::styleOf(l.font()), THvSensorLabel::FontStyles(THvSensorLabel::fsUnderline));
    }

    void pointSizes_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("pixels");
        // Pixels are points * 96 / 72, rounded to nearest: 8 gives 10.67, so 11, and 10 gives
        // 13.33, so 13. The way back rounds as well: 13 * 72 / 96 = 9.75 has to become 10, where
        // truncation would give 9.
        QTest::newRow("8") << 8 << 11;
        QTest::newRow("10") << 10 << 13;
        QTest::newRow("12") << 12 << 16;
        QTest::newRow("255") << 255 << 340;
    }

    void pointSizes()
    {
        QFETCH(int, points);
        QFETCH(int, pixels);
        QFont f;
        THvSensorLabel::setPointSize(f, points);
        QCOMPARE(f.pixelSize(), pixels);
        QCOMPARE(THvSensorLabel::pointSize(f), points);
    }

    void destroyedWhileHovered()
    {
        // On the heap so that the test picks the moment of destruction: after an enter and with no
        // leave, while the saved copy still exists.
        auto *l = new THvSensorLabel;
        setUp(*l);
        enter(l);
        delete l; // frees its saved copy; the sanitizer build watches
    }

    void realPointerAndClicks()
    {
        QWidget window;
        window.resize(200, 80);
        auto *l = new THvSensorLabel(&window);
        setUp(*l);
        l->move(20, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicked(l, &THvSensorLabel::clicked);

        // Starts beside the label, so that the next move crosses its edge and produces an enter.
        QTest::mouseMove(&window, QPoint(5, 5));
        QTest::mouseMove(l, QPoint(3, 3));
        // Polls while events are processed, because the enter need not have arrived when
        // mouseMove() returns.
        QTRY_COMPARE(shown(*l), kHovered);
        // Auto-size follows the hover font.
        QCOMPARE(l->size(), l->sizeHint());

        QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(clicked.count(), 1);
        QTest::mouseClick(l, Qt::RightButton, {}, QPoint(3, 3));
        QCOMPARE(clicked.count(), 1);
        // Pressed on the link, released away from it: no click.
        QTest::mousePress(l, Qt::LeftButton, {}, QPoint(3, 3));
        // The point is in label coordinates. The label starts at y 20 in a window 80 high, so y 60
        // is already at the window's lower edge, far below one line of 13 pixel text.
        QTest::mouseRelease(l, Qt::LeftButton, {}, QPoint(3, 60));
        QCOMPARE(clicked.count(), 1);

        QTest::mouseMove(&window, QPoint(190, 70));
        QTRY_COMPARE(shown(*l), kNormal);
    }
};

VELSINOR_TEST_MAIN(TestLabels)
#include "tst_labels.moc"
