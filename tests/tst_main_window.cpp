// The main window as a user meets it: shape, drag band, toolbar, list,
// detail panel and deletion.
#include "CodePages.h"
#include "ImageButton.h"
#include "Main/Main.h"
#include "MainWindow.h"
#include "ShapeHint.h"
#include "TestSupport.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace
{

struct Fixture : TestSupport::MainWindow {
    using MainWindow::MainWindow;
    AttorneyRecord *add(const QString &caption, const QString &fio1 = QString())
    {
        AttorneyRecord *r = form->records()->add();
        form->records()->setCaption(r, caption);
        form->records()->setValue(r, RecordField::FIO1, fio1);
        return r;
    }
    QPoint rowCentre(int row) const { return form->ListView->visualRect(form->records()->index(row, 0)).center(); }
    void clickRow(int row, Qt::KeyboardModifiers mods = Qt::NoModifier) const
    {
        QTest::mouseClick(form->ListView->viewport(), Qt::LeftButton, mods, rowCentre(row));
    }
};

const QString kThree =
    QStringLiteral("[0]\r\nCarName=ГАЗ-24\r\nFIO1=Петров Пётр\r\nCarRegNo=А001АА\r\nDateON=01.02.2003\r\n"
                   "DateAge=1 год\r\nDateOFF=01.02.2004\r\n"
                   "[1]\r\nCarName=ВАЗ-2107\r\nFIO1=Иванов Иван\r\n"
                   "[2]\r\nCarName=Москвич\r\nFIO1=Сидоров\r\n");

QString cp(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

class TestMainWindow final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QDir::setCurrent(QDir::tempPath()); }

    void windowIsFixedFramelessAndCentred()
    {
        Fixture f;
        QVERIFY(f.form->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(f.form->size(), QSize(600, 398));
        QCOMPARE(f.form->minimumSize(), QSize(600, 398));
        QCOMPARE(f.form->maximumSize(), QSize(600, 398));
        // The whole screen counts, not the area left by panels. On 1920 x 1080 the window lands at
        // (660, 341); on a screen smaller than the window qMax() keeps its top left corner at the
        // screen's origin.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(f.form->pos(), QPoint(screen.x() + qMax(0, (screen.width() - 600) / 2),
                                       screen.y() + qMax(0, (screen.height() - 398) / 2)));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Velsinor"));
        QCOMPARE(f.form->windowTitle(), QStringLiteral("Velsinor"));
        QVERIFY(!f.form->windowIcon().isNull());
    }

    void shape_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("inside");
        QTest::newRow("top-left corner") << QPoint(0, 0) << false;
        QTest::newRow("top-right corner") << QPoint(599, 0) << false;
        QTest::newRow("bottom-left corner") << QPoint(0, 397) << false;
        QTest::newRow("bottom-right corner") << QPoint(599, 397) << false;
        // Together with the corner points this shows that the corners are cut by more than one
        // pixel.
        QTest::newRow("near top-left") << QPoint(3, 3) << false;
        QTest::newRow("near bottom-right") << QPoint(597, 395) << false;
        QTest::newRow("top edge middle") << QPoint(300, 0) << true;
        QTest::newRow("bottom edge middle") << QPoint(300, 397) << true;
        QTest::newRow("left edge middle") << QPoint(0, 200) << true;
        QTest::newRow("right edge middle") << QPoint(598, 200) << true;
        QTest::newRow("middle strip left end") << QPoint(12, 0) << true;
        QTest::newRow("centre") << QPoint(300, 200) << true;
        // The window is 398 pixels high, so its rows end at 397 and this is the first one outside.
        QTest::newRow("below the window") << QPoint(300, 398) << false;
    }
    void shape()
    {
        QFETCH(QPoint, point);
        QFETCH(bool, inside);
        Fixture f;
        QCOMPARE(f.form->mask().contains(point), inside);
    }

    void dragBand_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<bool>("moves");
        // The band covers x 211 to 469 and y 1 to 54. The rows below test both ends of each range
        // and the first pixel beyond them.
        QTest::newRow("first inside") << QPoint(211, 1) << true;
        QTest::newRow("last inside") << QPoint(469, 54) << true;
        QTest::newRow("middle") << QPoint(340, 30) << true;
        QTest::newRow("x 210") << QPoint(210, 30) << false;
        QTest::newRow("x 470") << QPoint(470, 30) << false;
        QTest::newRow("y 0") << QPoint(340, 0) << false;
        QTest::newRow("y 55") << QPoint(340, 55) << false;
        QTest::newRow("on the list") << QPoint(200, 200) << false;
        QTest::newRow("detail panel") << QPoint(450, 100) << false;
    }
    void dragBand()
    {
        QFETCH(QPoint, press);
        QFETCH(bool, moves);
        Fixture f;
        QCOMPARE(TfmMain::DragBandHitTest(press), moves);
        const QPoint start = f.form->pos();
        // The press goes to the widget that a real pointer would hit at this point: the child
        // there, or the window where it is bare. The position is then converted to that widget's
        // coordinates.
        QWidget *target = f.form->childAt(press) ? f.form->childAt(press) : f.form.get();
        const QPoint local = target->mapFrom(f.form.get(), press);
        QTest::mousePress(target, Qt::LeftButton, {}, local);
        QTest::mouseMove(target, local + QPoint(25, 15));
        QTest::mouseRelease(target, Qt::LeftButton, {}, local + QPoint(25, 15));
        // The drag is 25 right and 15 down, and the window has to follow by exactly that; from
        // outside the band it stays where it was.
        QCOMPARE(f.form->pos(), moves ? start + QPoint(25, 15) : start);
        // The band goes with the window.
        if (moves) {
            // The same point relative to the window is pressed after the move, so a hit test still
            // using the old screen position would miss it. Dragging back by the same amount has to
            // end at the start.
            QTest::mousePress(f.form.get(), Qt::LeftButton, {}, press);
            QTest::mouseMove(f.form.get(), press - QPoint(25, 15));
            QTest::mouseRelease(f.form.get(), Qt::LeftButton, {}, press - QPoint(25, 15));
            QCOMPARE(f.form->pos(), start);
        }
    }

    void doubleClickOnBandChangesNothing()
    {
        Fixture f;
        const QRect before = f.form->geometry();
        // Window systems often maximise a window on a double click on its caption, which must not
        // happen to this one of fixed size.
        QTest::mouseDClick(f.form.get(), Qt::LeftButton, {}, QPoint(340, 30));
        QCOMPARE(f.form->geometry(), before);
        QCOMPARE(f.form->windowState(), Qt::WindowNoState);
    }

    void toolbar_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("enabled");
        // The four buttons on the left stand 50 pixels apart. Those that need a selected record
        // start disabled; add, about and exit do not depend on one.
        QTest::newRow("add") << "BtnAdd" << QRect(14, 9, 39, 39) << cp("Добавить") << 0 << true;
        QTest::newRow("delete") << "BtnDel" << QRect(64, 9, 39, 39) << cp("Удалить") << 0 << false;
        QTest::newRow("edit") << "BtnEdit" << QRect(114, 9, 39, 39) << cp("Правка") << 1 << false;
        QTest::newRow("print") << "BtnPrint" << QRect(164, 9, 39, 39) << cp("Печать") << 0 << false;
        QTest::newRow("about") << "LMDMMButton4" << QRect(482, 9, 39, 39) << cp("О программе") << 0 << true;
        QTest::newRow("exit") << "LMDMMButton5" << QRect(532, 9, 41, 39) << cp("Выход") << 0 << true;
    }
    void toolbar()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, hint);
        QFETCH(int, tag);
        QFETCH(bool, enabled);
        Fixture f(kThree); // records or not, nothing is selected at start
        // Looked up by object name, so the names in the table have to match those given to the
        // buttons.
        auto *b = f.form->findChild<ImageButton *>(name);
        QVERIFY(b);
        QCOMPARE(b->geometry(), geometry);
        QCOMPARE(b->toolTip(), hint);
        QCOMPARE(b->tag(), tag);
        QCOMPARE(b->isEnabled(), enabled);
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
        QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);

        // The hint is a lime callout below and to the right of the pointer.
        const QPoint local(20, 20);
        // Sending the help event directly brings up the hint without resting the pointer and
        // waiting for the usual delay.
        QHelpEvent help(QEvent::ToolTip, local, b->mapToGlobal(local));
        QApplication::sendEvent(b, &help);
        auto *hints = f.form->findChild<ShapeHint *>();
        QVERIFY(hints);
        QWidget *callout = hints->currentHint();
        QVERIFY(callout && callout->isVisible());
        QCOMPARE(hints->currentText(), hint);
        QVERIFY(callout->x() >= b->mapToGlobal(local).x() && callout->y() >= b->mapToGlobal(local).y());
        const QImage shot = callout->grab().toImage();
        // Taken near the lower edge at half width, where the fill is expected and not the text.
        QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() - 4), QColor(0, 255, 0));
        QTest::mouseMove(f.form->ListView->viewport(), QPoint(50, 50));
        hints->hideHint();
    }

    void whitePixelsOfAFaceDoNotPress()
    {
        Fixture f;
        ImageButton *exit = f.form->LMDMMButton5;
        QVERIFY(!exit->isOpaqueAt(QPoint(1, 1)));
        // The last pixel of the button, which is 41 x 39; (20, 19) further down is its centre.
        QVERIFY(!exit->isOpaqueAt(QPoint(40, 38)));
        // (QTest reads a null point as the centre, so not (0, 0).)
        QTest::mouseClick(exit, Qt::LeftButton, {}, QPoint(1, 1));
        QTest::mouseClick(exit, Qt::LeftButton, {}, QPoint(40, 38));
        // Still visible after two clicks on white corners, so the exit below is caused by the
        // click on the face alone.
        QVERIFY(f.form->isVisible());
        QVERIFY(exit->isOpaqueAt(QPoint(20, 19)));
        QTest::mouseClick(exit, Qt::LeftButton, {}, QPoint(20, 19));
        QVERIFY(!f.form->isVisible()); // Exit closes the window
    }

    void listColumnsAndOrder()
    {
        Fixture f;
        QCOMPARE(f.form->ListView->geometry(), QRect(19, 76, 391, 300));
        QCOMPARE(f.form->records()->headerData(0, Qt::Horizontal).toString(), cp("Автомобиль"));
        QCOMPARE(f.form->records()->headerData(1, Qt::Horizontal).toString(), cp("Доверенное лицо"));
        QCOMPARE(f.form->ListView->header()->sectionSize(0), 190);
        QCOMPARE(f.form->ListView->header()->sectionSize(1), 185);

        const QStringList added = {cp("ЗИЛ"), cp("ваз"), cp("ВАЗ"), cp("Ёлка"), cp("Жук"),
                                   cp("Ель"), QString(), cp("ВАЗ"), cp("Яуза")};
        for (const QString &c : added)
            f.add(c);
        QStringList shown;
        for (int i = 0; i < f.form->records()->count(); ++i)
            shown.append(f.form->records()->data(f.form->records()->index(i, 0)).toString());
        // Linguistic order: empty first, Ё read as Е (so "Ёлка" before
        // "Ель"), small letters before capitals, identical captions kept as
        // two rows.
        QCOMPARE(shown, QStringList({QString(), cp("ваз"), cp("ВАЗ"), cp("ВАЗ"), cp("Ёлка"), cp("Ель"), cp("Жук"),
                                     cp("ЗИЛ"), cp("Яуза")}));
        // A header click does not re-sort.
        QTest::mouseClick(f.form->ListView->header()->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
        QCOMPARE(f.form->records()->at(0)->caption(), QString());
    }

    // The Windows word sort on every system locale, both when the file is
    // loaded at start-up and when records are added one by one.
    void wordSortOrder_data()
    {
        QTest::addColumn<QStringList>("order");
        auto row = [](const char *tag, const QStringList &order) { QTest::newRow(tag) << order; };
        row("the example", {cp("audi"), cp("Audi"), cp("ВАЗ2105"), cp("ВАЗ-2107"), cp("Волга")});
        row("Latin before Cyrillic", {cp("Zil"), cp("аист"), cp("Аист")});
        row("small before capital", {cp("волга"), cp("Волга"), cp("ВОЛГА"), cp("волгарь")});
        row("hyphen and apostrophe passed over",
            {cp("coop"), cp("co-op"), cp("co'oq"), cp("coor"), cp("Онил"), cp("О'Нил"), cp("Онилов")});
        row("blanks and symbols before digits, digits before letters",
            {QString(), cp("!Волга"), cp("(ГАЗ)"), cp("1 Лада"), cp("2106"), cp("21061"), cp("Лада"), cp("Лада 1"),
             cp("Лада1")});
        row("ё with е, й on its own",
            {cp("елка"), cp("ёлка"), cp("Ёлка"), cp("ель"), cp("иж"), cp("Иж"), cp("йошкар"), cp("к")});
    }
    void wordSortOrder()
    {
        QFETCH(QStringList, order);
        QString ini;
        // Reversed, and the first swapped into the middle.
        QStringList shuffled = order;
        std::reverse(shuffled.begin(), shuffled.end());
        if (shuffled.size() > 2)
            std::swap(shuffled[0], shuffled[shuffled.size() / 2]);
        for (qsizetype i = 0; i < shuffled.size(); ++i)
            ini += QStringLiteral("[%1]\r\nCarName=%2\r\n").arg(i).arg(shuffled[i]);
        {
            Fixture f(ini);
            QStringList shown;
            for (int i = 0; i < f.form->records()->count(); ++i)
                shown.append(f.form->records()->index(i, 0).data().toString());
            QCOMPARE(shown, order);
        }
        Fixture f;
        for (const QString &c : shuffled)
            f.add(c);
        QStringList shown;
        for (int i = 0; i < f.form->records()->count(); ++i)
            shown.append(f.form->records()->index(i, 0).data().toString());
        QCOMPARE(shown, order);
    }

    // At start-up no row is current: nothing marks the first row, and the
    // first Down selects it.
    void firstDownSelectsTheFirstRecord()
    {
        Fixture f(kThree);
        f.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.form->ListView));
        QVERIFY(!f.form->ListView->currentIndex().isValid());
        QVERIFY(!f.form->selectedRecord());
        // No focus frame on the first row: its edges are the list's black.
        const QRect row0 = f.form->ListView->visualRect(f.form->records()->index(0, 0))
                               .united(f.form->ListView->visualRect(f.form->records()->index(0, 1)));
        const QImage shot = f.form->ListView->viewport()->grab(row0).toImage();
        for (int x = 0; x < shot.width(); ++x) {
            for (int y : {0, shot.height() - 1})
                QVERIFY2(shot.pixelColor(x, y) == QColor(Qt::black), qPrintable(QString::number(x)));
        }
        QTest::keyClick(f.form->ListView, Qt::Key_Down);
        QCOMPARE(f.form->selectedRecord()->caption(), cp("ВАЗ-2107"));
        QCOMPARE(f.form->lblFIO1->text(), cp("Иванов Иван"));
        QTest::keyClick(f.form->ListView, Qt::Key_Down);
        QCOMPARE(f.form->selectedRecord()->caption(), cp("ГАЗ-24"));
    }

    // A click anywhere on a row selects it, right of the last column too;
    // a click below the rows selects nothing.
    void clickAnywhereOnARow_data()
    {
        QTest::addColumn<int>("x");
        QTest::newRow("first column") << 20;
        QTest::newRow("second column") << 250;
        QTest::newRow("right of the last column") << 385;
    }
    void clickAnywhereOnARow()
    {
        QFETCH(int, x);
        Fixture f(kThree);
        QWidget *viewport = f.form->ListView->viewport();
        QVERIFY(x < viewport->width());
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(x, f.rowCentre(1).y()));
        QVERIFY(f.form->selectedRecord());
        QCOMPARE(f.form->selectedRecord()->caption(), cp("ГАЗ-24"));
        QVERIFY(f.form->BtnDel->isEnabled());
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(x, f.rowCentre(2).y()));
        QCOMPARE(f.form->selectedRecord()->caption(), cp("Москвич"));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(x, viewport->height() - 5));
        QVERIFY(!f.form->selectedRecord());
    }

    void selectionFollowsTheRecord()
    {
        Fixture f(kThree);
        f.clickRow(0); // ВАЗ-2107
        AttorneyRecord *vaz = f.form->selectedRecord();
        QCOMPARE(vaz->caption(), cp("ВАЗ-2107"));
        // The new caption sorts after Москвич, so the record moves from row 0 to row 2. The
        // selection has to move along; if it stayed with the row, a later edit or deletion would
        // hit another record.
        f.form->records()->setCaption(vaz, cp("Ярославец"));
        QCOMPARE(f.form->records()->rowOf(vaz), 2);
        QCOMPARE(f.form->selectedRecord(), vaz);
        f.form->records()->setCaption(vaz, QString());
        QCOMPARE(f.form->records()->rowOf(vaz), 0);
        QCOMPARE(f.form->selectedRecord(), vaz);
    }

    void detailsFollowTheSelection()
    {
        Fixture f(kThree);
        // Before the first refresh the value labels show their design text.
        QCOMPARE(f.form->lblFIO1->text(), QStringLiteral("..."));
        QCOMPARE(f.form->lblDateOFF->text(), QStringLiteral("..."));

        f.clickRow(1); // ГАЗ-24
        QVERIFY(f.form->BtnDel->isEnabled() && f.form->BtnEdit->isEnabled() && f.form->BtnPrint->isEnabled());
        QCOMPARE(f.form->lblFIO1->text(), cp("Петров Пётр"));
        QCOMPARE(f.form->lblCarRegNo->text(), cp("А001АА"));
        QCOMPARE(f.form->lblDateON->text(), QStringLiteral("01.02.2003"));
        QCOMPARE(f.form->lblDateAge->text(), cp("1 год"));
        QCOMPARE(f.form->lblDateOFF->text(), QStringLiteral("01.02.2004"));

        // Keyboard moves the selection too.
        f.form->ListView->setFocus();
        QTest::keyClick(f.form->ListView, Qt::Key_Down);
        QCOMPARE(f.form->selectedRecord()->caption(), cp("Москвич"));
        QCOMPARE(f.form->lblFIO1->text(), cp("Сидоров"));
        QCOMPARE(f.form->lblCarRegNo->text(), QString());
        QVERIFY(f.form->BtnDel->isEnabled());

        // Clearing the selection empties the labels ("" and not "...").
        f.clickRow(2, Qt::ControlModifier);
        QVERIFY(!f.form->selectedRecord());
        QVERIFY(!f.form->BtnDel->isEnabled() && !f.form->BtnEdit->isEnabled() && !f.form->BtnPrint->isEnabled());
        for (Label *l :
             {f.form->lblFIO1, f.form->lblCarRegNo, f.form->lblDateON, f.form->lblDateAge, f.form->lblDateOFF})
            QCOMPARE(l->text(), QString());
    }

    void labelsLookAsDesigned()
    {
        Fixture f;
        AttorneyRecord *r = f.add(cp("Волга"));
        f.form->records()->setValue(r, RecordField::FIO1,
                                    cp("Константинопольский Константин Константинович Первый Второй Третий Четвёртый"));
        f.form->records()->setValue(r, RecordField::CarRegNo, cp("Р&Д && Ко"));
        f.clickRow(0);
        QCOMPARE(f.form->lblFIO1->geometry(), QRect(433, 98, 142, 39));
        QCOMPARE(f.form->lblCarRegNo->displayText(), cp("Р&Д && Ко"));
        QCOMPARE(f.form->Label1->text(), cp("Доверитель:"));
        QCOMPARE(f.form->Label3->text(), cp("Гос. номер автомобиля:"));
        QCOMPARE(f.form->Label2->text(), cp("Дата выдачи:"));
        QCOMPARE(f.form->Label5->text(), cp("Срок действия:"));
        QCOMPARE(f.form->Label7->text(), cp("Дата окончания действия:"));
        QVERIFY(f.form->Label1->font().underline());
        QCOMPARE(f.form->Label1->textColor(), QColor(255, 255, 0));
        QCOMPARE(f.form->lblFIO1->textColor(), QColor(0, 255, 0));

        // The long name fills three lines of the label and stops there.
        const QImage shot = f.form->grab(QRect(433, 98, 142, 52)).toImage();
        auto limeRows = [&](int y0, int y1) {
            int n = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = 0; x < shot.width(); ++x)
                    if (shot.pixelColor(x, y).green() > 200 && shot.pixelColor(x, y).red() < 100) {
                        ++n;
                        break;
                    }
            return n;
        };
        QVERIFY(limeRows(0, 13) > 0);
        QVERIFY(limeRows(13, 26) > 0);
        QVERIFY(limeRows(26, 39) > 0);
        QCOMPARE(limeRows(39, 52), 0);
    }

    // The value labels show the record's text as written, ampersands
    // included; captions and other labels keep "&" as a mnemonic.
    void valueLabelsShowTheTextAsWritten_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("one ampersand") << cp("Иванов & сыновья");
        QTest::newRow("ampersand before a letter") << cp("Р&Д");
        QTest::newRow("two ampersands") << cp("А && Б");
    }
    void valueLabelsShowTheTextAsWritten()
    {
        QFETCH(QString, value);
        Fixture f;
        AttorneyRecord *r = f.add(cp("Волга"));
        for (RecordField field : {RecordField::FIO1, RecordField::CarRegNo, RecordField::DateON, RecordField::DateAge,
                                  RecordField::DateOFF})
            f.form->records()->setValue(r, field, value);
        f.clickRow(0);
        for (Label *l :
             {f.form->lblFIO1, f.form->lblCarRegNo, f.form->lblDateON, f.form->lblDateAge, f.form->lblDateOFF}) {
            QCOMPARE(l->displayText(), value);
            // On screen: exactly the literal text in the label's font.
            const QImage shot = l->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QImage literal(shot.size(), QImage::Format_RGB32);
            literal.setDevicePixelRatio(shot.devicePixelRatio());
            literal.fill(Qt::black);
            {
                QPainter p(&literal);
                p.setFont(l->font());
                p.setPen(QColor(0, 255, 0));
                p.drawText(QRect(QPoint(0, 0), l->size()), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, value);
            }
            QVERIFY2(shot == literal, qPrintable(l->objectName()));
        }
        // Other labels still read "&" as a mnemonic.
        Label caption;
        caption.setText(cp("&Да && нет"));
        QCOMPARE(caption.displayText(), cp("Да & нет"));
    }

    void deleteQuestion_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("Yes") << "yes" << true;
        QTest::newRow("Enter") << "enter" << true;
        QTest::newRow("No") << "no" << false;
        QTest::newRow("Esc") << "esc" << false;
        QTest::newRow("closed") << "close" << false;
    }
    void deleteQuestion()
    {
        QFETCH(QString, answer);
        QFETCH(bool, deleted);
        Fixture f(kThree);
        AttorneyRecord *gaz = f.form->records()->at(1);
        // Quotes in the caption show that the question inserts it unchanged between its own
        // quotes. The new caption still sorts between ВАЗ-2107 and Москвич, so the record stays in
        // row 1.
        f.form->records()->setCaption(gaz, cp("ГАЗ \"Волга\""));
        f.clickRow(1);
        QString text, title, yes, no;
        // Armed before the click below, because that click opens a modal question and returns once
        // it is answered. The texts are copied out here, as the box is no longer at hand
        // afterwards.
        TestSupport::whenModal([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            text = box->text();
            title = box->windowTitle();
            yes = box->button(QMessageBox::Yes)->text();
            no = box->button(QMessageBox::No)->text();
            QCOMPARE(box->icon(), QMessageBox::Question);
            // Yes is the default button, which is why the "Enter" case deletes while Esc and
            // closing the box count as No.
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::Yes));
            if (answer == u"yes")
                QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
            else if (answer == u"no")
                QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
            else if (answer == u"enter")
                QTest::keyClick(box, Qt::Key_Return);
            else if (answer == u"esc")
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->close();
        });
        QTest::mouseClick(f.form->BtnDel, Qt::LeftButton, {}, QPoint(19, 19));
        QCOMPARE(text, cp("Удалить \"ГАЗ \"Волга\"\" ?"));
        QCOMPARE(title, cp("Подтверждение"));
        QCOMPARE(yes, cp("&Да"));
        QCOMPARE(no, cp("&Нет"));
        QCOMPARE(f.form->records()->count(), deleted ? 2 : 3);
        if (deleted) {
            // The rows after the deleted one move up, and the selection is cleared instead of
            // passing to a neighbour, so a second click on delete cannot remove another record.
            QCOMPARE(f.form->records()->at(0)->caption(), cp("ВАЗ-2107"));
            QCOMPARE(f.form->records()->at(1)->caption(), cp("Москвич"));
            QVERIFY(!f.form->selectedRecord());
            QVERIFY(!f.form->BtnDel->isEnabled() && !f.form->BtnEdit->isEnabled() && !f.form->BtnPrint->isEnabled());
            QCOMPARE(f.form->lblFIO1->text(), QString());
        } else {
            // After a refusal the same record object is still selected and its details stay on
            // show.
            QCOMPARE(f.form->selectedRecord(), gaz);
            QVERIFY(f.form->BtnDel->isEnabled());
            QCOMPARE(f.form->lblFIO1->text(), cp("Петров Пётр"));
        }
    }

    void emptyCaptionQuestion()
    {
        Fixture f;
        f.add(QString());
        f.clickRow(0);
        QString text;
        TestSupport::whenModal([&](QWidget *w) {
            text = qobject_cast<QMessageBox *>(w)->text();
            // Return takes the default answer, so a record without a caption can be deleted like
            // the others.
            QTest::keyClick(w, Qt::Key_Return);
        });
        QTest::mouseClick(f.form->BtnDel, Qt::LeftButton, {}, QPoint(19, 19));
        QCOMPARE(text, cp("Удалить \"\" ?"));
        QCOMPARE(f.form->records()->count(), 0);
    }

    void disabledButtonsIgnoreClicks()
    {
        Fixture f(kThree);
        // Nothing is selected after the load, so the button is disabled. No answer is armed here:
        // if the question did open, the click would wait in it.
        QTest::mouseClick(f.form->BtnDel, Qt::LeftButton, {}, QPoint(19, 19));
        QCOMPARE(f.form->records()->count(), 3);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void qtSpeaksRussian() { QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cp("Отмена")); }
};

VELSINOR_TEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
