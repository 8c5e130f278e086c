// Adding and editing records from the main window through the record
// editor, down to the data file.
#include "DateEdit.h"
#include "Edit/Edit.h"
#include "IniFile.h"
#include "Main/Main.h"
#include "MainWindow.h"
#include "TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QScopeGuard>
#include <QTimer>

namespace
{

// Fixes the day for the dates that get filled in. The blank text below is what a date editor
// returns when it holds no digits.
const QDate kToday(2024, 3, 15);
const QString kTodayText = QStringLiteral("15.03.2024");
const QString kBlankDate = QStringLiteral("  .  .    ");

// Positions in RecordField order of the fields that hold dates. If fields are added or reordered,
// this list has to follow, because both the sample record and the expected values of a new record
// are built from it.
constexpr int kDatePositions[] = {7, 11, 12, 14, 18, 24};

bool isDatePosition(int f)
{
    return std::find(std::begin(kDatePositions), std::end(kDatePositions), f) != std::end(kDatePositions);
}

using Values = std::array<QString, kRecordFieldCount>;

// A complete record: every text its own, every date a real one.
Values sampleValues()
{
    Values v;
    // Each text contains its own field key, so two fields swapped on the way through the dialog
    // cannot compare equal.
    for (int f = 0; f < kRecordFieldCount; ++f)
        v[size_t(f)] = QStringLiteral("значение ") + fieldKey(RecordField(f));
    int n = 1;
    for (int f : kDatePositions) {
        // The first date is 11.01.1991, from n = 1, and the sixth is 16.06.1996. The pattern gives
        // valid dates only while n has one digit.
        v[size_t(f)] = QStringLiteral("%1.0%2.199%3").arg(n + 10).arg(n).arg(n);
        ++n;
    }
    // Must be an entry of the dialog's list, or OK would store something else. It is not the first
    // entry, so a fall back to "1 год" would show up.
    v[size_t(RecordField::DateAge)] = QStringLiteral("2 года");
    return v;
}

Values valuesOf(const AttorneyRecord *r)
{
    // Holds the numbered fields but not the caption, so tests that care about the caption compare
    // it separately.
    Values v;
    for (int f = 0; f < kRecordFieldCount; ++f)
        v[size_t(f)] = r->value(f);
    return v;
}

QString editorText(const TfmEdit *dialog, const QString &key)
{
    // Editors are named "ed" plus the field key, for example edCarName for CarName.
    QWidget *w = dialog->findChild<QWidget *>(QStringLiteral("ed") + key);
    // Asked before QLineEdit, from which DateEdit derives. QLineEdit::text() is not virtual, so
    // the call has to go through the right type.
    if (auto *d = qobject_cast<DateEdit *>(w))
        return d->text();
    if (auto *l = qobject_cast<QLineEdit *>(w))
        return l->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    // Also reached when no widget has the name, since the casts of a null pointer give null. The
    // caller then sees a mismatch instead of a crash.
    return QStringLiteral("<no editor>");
}

// Presses `button` of the main window and runs `action` in the editor it
// opens. The dialog is closed with Cancel should the action leave it open.
bool pressAndAnswer(TfmMain &main, ImageButton *button, const std::function<void(TfmEdit *)> &action)
{
    bool opened = false;
    TestSupport::whenModal([&](QWidget *w) {
        auto *dialog = qobject_cast<TfmEdit *>(w);
        // Set up before the first check, and on the widget instead of the dialog pointer, so that
        // even an unexpected modal window gets closed.
        auto closer = qScopeGuard([&] {
            if (w->isVisible())
                w->close();
        });
        QVERIFY(dialog);
        // Set before the action runs. A check that fails inside the action is recorded by Qt Test
        // but does not turn the return value to false.
        opened = true;
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == dialog);
        action(dialog);
    });
    // The click does not return until the modal dialog has closed, so everything in the callback
    // has happened by the next line.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    // Freed every time, accepted or not.
    if (fmEdit || !main.findChildren<TfmEdit *>().isEmpty())
        return false;
    // True when the window that opened was a record editor and, after closing, neither the global
    // pointer nor the main window's children still hold one.
    return opened;
}

void pressOk(TfmEdit *dialog)
{
    QTest::mouseClick(dialog->SpeedButton1, Qt::LeftButton);
}

} // namespace

class TestEditFlow final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        DateEdit::setTodaySource([] { return kToday; });
    }

    void addThenOkWithoutChanges()
    {
        TestSupport::MainWindow w;
        TfmMain &main = *w.form;
        TestSupport::addRecord(main, QStringLiteral("ВАЗ 2106"), sampleValues());
        TestSupport::addRecord(main, QStringLiteral("ГАЗ 24"), sampleValues());
        QVERIFY(pressAndAnswer(main, main.BtnAdd, [](TfmEdit *dialog) {
            QCOMPARE(dialog->Notebook->pageIndex(), 0);
            QCOMPARE(dialog->edDateAge->currentText(), QStringLiteral("1 год"));
            pressOk(dialog);
        }));

        QCOMPARE(TestSupport::captions(main),
                 QStringList({QStringLiteral(""), QStringLiteral("ВАЗ 2106"), QStringLiteral("ГАЗ 24")}));
        AttorneyRecord *added = main.records()->at(0);
        QCOMPARE(main.selectedRecord(), added);
        for (int f = 0; f < kRecordFieldCount; ++f) {
            const QString expected = isDatePosition(f)                        ? QStringLiteral("22.08.2000")
                                     : RecordField(f) == RecordField::DateAge ? QStringLiteral("1 год")
                                                                              : QString();
            QCOMPARE(added->value(f), expected);
        }
        QVERIFY(main.BtnDel->isEnabled());
        QVERIFY(main.BtnEdit->isEnabled());
        QVERIFY(main.BtnPrint->isEnabled());
        QCOMPARE(main.lblDateON->text(), QStringLiteral("22.08.2000"));
        QCOMPARE(main.lblDateAge->text(), QStringLiteral("1 год"));
        QCOMPARE(main.lblFIO1->text(), QString());
    }

    void addThenCancel()
    {
        TestSupport::MainWindow w;
        TfmMain &main = *w.form;
        AttorneyRecord *r = TestSupport::addRecord(main, QStringLiteral("Волга"), sampleValues());
        main.selectRecord(r);
        const QString fio = main.lblFIO1->text();
        QVERIFY(pressAndAnswer(main, main.BtnAdd, [](TfmEdit *dialog) {
            TestSupport::typeText(dialog->edCarName, QStringLiteral("Новая"));
            QTest::mouseClick(dialog->SpeedButton2, Qt::LeftButton);
        }));
        QCOMPARE(TestSupport::captions(main), QStringList({QStringLiteral("Волга")}));
        QCOMPARE(main.selectedRecord(), r);
        QCOMPARE(valuesOf(r), sampleValues());
        QCOMPARE(main.lblFIO1->text(), fio);
        QVERIFY(main.BtnEdit->isEnabled());
    }

    void addTypedRecordReachesTheDataFile()
    {
        TestSupport::MainWindow w;
        TestSupport::addRecord(*w.form, QStringLiteral("ВАЗ 2106"), sampleValues());
        QVERIFY(pressAndAnswer(*w.form, w.form->BtnAdd, [](TfmEdit *dialog) {
            TestSupport::typeText(dialog->edCarName, QStringLiteral("Москвич 412"));
            QTest::keyClick(dialog->edCarName, Qt::Key_Tab);
            TestSupport::typeText(QApplication::focusWidget(), QStringLiteral("Иванов И. И."));
            QTest::mouseClick(dialog->SpeedButton4, Qt::LeftButton);
            TestSupport::typeText(QApplication::focusWidget(), QStringLiteral("А123ВС"));
            QTest::mouseClick(dialog->SpeedButton3, Qt::LeftButton);
            dialog->edDateAge->setFocus();
            QTest::keyClick(dialog->edDateAge, Qt::Key_Down);
            pressOk(dialog);
        }));
        QCOMPARE(TestSupport::captions(*w.form),
                 QStringList({QStringLiteral("ВАЗ 2106"), QStringLiteral("Москвич 412")}));
        QCOMPARE(w.form->lblFIO1->text(), QStringLiteral("Иванов И. И."));

        w.form.reset();
        const IniDocument ini = IniDocument::parse(w.dir.read(QStringLiteral("Velsinor.ini")));
        QCOMPARE(ini.sectionNames(), QStringList({QStringLiteral("0"), QStringLiteral("1")}));
        QCOMPARE(ini.readString(1, u"CarName"), QStringLiteral("Москвич 412"));
        QCOMPARE(ini.readString(1, u"FIO1"), QStringLiteral("Иванов И. И."));
        QCOMPARE(ini.readString(1, u"CarRegNo"), QStringLiteral("А123ВС"));
        QCOMPARE(ini.readString(1, u"DateAge"), QStringLiteral("2 года"));
        QCOMPARE(ini.readString(1, u"CarSDate"), QStringLiteral("22.08.2000"));
    }

    // Pasted line breaks become spaces, so the file keeps one record.
    void pastedLinesStayOneValue()
    {
        TestSupport::MainWindow w;
        QVERIFY(pressAndAnswer(*w.form, w.form->BtnAdd, [](TfmEdit *dialog) {
            QGuiApplication::clipboard()->setText(QStringLiteral("Lada\n[x]\nCarName=Ghost"));
            dialog->edCarName->setFocus();
            QTest::keyClick(dialog->edCarName, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(dialog->edCarName->text(), QStringLiteral("Lada [x] CarName=Ghost"));
            QGuiApplication::clipboard()->setText(QStringLiteral("Иванов\r\nИван"));
            dialog->edFIO1->setFocus();
            QTest::keyClick(dialog->edFIO1, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(dialog->edFIO1->text(), QStringLiteral("Иванов Иван"));
            pressOk(dialog);
        }));
        w.form.reset();
        const IniDocument ini = IniDocument::parse(w.dir.read(QStringLiteral("Velsinor.ini")));
        QCOMPARE(ini.sectionNames(), QStringList({QStringLiteral("0")}));
        QCOMPARE(ini.readString(0, u"CarName"), QStringLiteral("Lada [x] CarName=Ghost"));
        QCOMPARE(ini.readString(0, u"FIO1"), QStringLiteral("Иванов Иван"));
    }

    void editShowsAndKeepsEveryField()
    {
        TestSupport::MainWindow w;
        TfmMain &main = *w.form;
        AttorneyRecord *r = TestSupport::addRecord(main, QStringLiteral("ВАЗ 2106"), sampleValues());
        TestSupport::addRecord(main, QStringLiteral("Волга"), Values());
        main.selectRecord(r);
        QStringList mismatches;
        QVERIFY(pressAndAnswer(main, main.BtnEdit, [&](TfmEdit *dialog) {
            QCOMPARE(dialog->Notebook->pageIndex(), 0);
            QCOMPARE(QApplication::focusWidget(), dialog->edCarName);
            if (editorText(dialog, QStringLiteral("CarName")) != r->caption())
                mismatches << QStringLiteral("CarName");
            for (int f = 0; f < kRecordFieldCount; ++f) {
                if (editorText(dialog, fieldKey(RecordField(f))) != r->value(f))
                    mismatches << fieldKey(RecordField(f));
            }
            // Every page shown once: the dates are real ones and stay.
            for (SpeedButton *b : {dialog->SpeedButton4, dialog->SpeedButton5, dialog->SpeedButton6})
                QTest::mouseClick(b, Qt::LeftButton);
            pressOk(dialog);
        }));
        QCOMPARE(mismatches, QStringList());
        QCOMPARE(TestSupport::captions(main), QStringList({QStringLiteral("ВАЗ 2106"), QStringLiteral("Волга")}));
        QCOMPARE(main.selectedRecord(), r);
        QCOMPARE(valuesOf(r), sampleValues());
    }

    // Dates are read as the Russian dates they are, whatever the system
    // locale: opening a record and pressing OK, every page shown, changes
    // none of them.
    void openAndOkKeepsTheDates_data()
    {
        QTest::addColumn<QString>("date");
        QTest::newRow("day above 12") << "14.02.2001";
        QTest::newRow("day and month below 13") << "02.04.2000";
        QTest::newRow("same day and month") << "10.10.2000";
        QTest::newRow("the editors' default") << "22.08.2000";
    }
    void openAndOkKeepsTheDates()
    {
        QFETCH(QString, date);
        TestSupport::MainWindow w;
        TfmMain &main = *w.form;
        Values v = sampleValues();
        for (int f : kDatePositions)
            v[size_t(f)] = date;
        AttorneyRecord *r = TestSupport::addRecord(main, QStringLiteral("Волга"), v);
        main.selectRecord(r);
        QVERIFY(pressAndAnswer(main, main.BtnEdit, [](TfmEdit *dialog) {
            for (SpeedButton *b : {dialog->SpeedButton4, dialog->SpeedButton5, dialog->SpeedButton6})
                QTest::mouseClick(b, Qt::LeftButton);
            pressOk(dialog);
        }));
        QCOMPARE(valuesOf(r), v);
    }

    // Every page shows each field from the start of its text, the field
    // that takes the focus too.
    void longValuesShowTheirBeginning()
    {
        TestSupport::MainWindow w;
        TfmMain &main = *w.form;
        Values v = sampleValues();
        for (int f = 0; f < kRecordFieldCount; ++f) {
            if (!isDatePosition(f) && RecordField(f) != RecordField::DateAge)
                v[size_t(f)] = QStringLiteral("Начало %1 Елизавета-Александра Вениаминовна-Константинопольская, "
                                              "г. Санкт-Петербург, Большой проспект Васильевского острова, конец")
                                   .arg(fieldKey(RecordField(f)));
        }
        AttorneyRecord *r = TestSupport::addRecord(main, QStringLiteral("Начало ") + QString(80, u'Ж'), v);
        main.selectRecord(r);
        QStringList wrong;
        QVERIFY(pressAndAnswer(main, main.BtnEdit, [&](TfmEdit *dialog) {
            auto checkPage = [&] {
                QWidget *page = dialog->Notebook->currentWidget();
                const QList<QLineEdit *> edits = page->findChildren<QLineEdit *>();
                QVERIFY(!edits.isEmpty());
                for (QLineEdit *e : edits) {
                    if (qobject_cast<DateEdit *>(e))
                        continue;
                    QVERIFY(e->fontMetrics().horizontalAdvance(e->text()) > e->width());
                    e->grab(); // lays the text out as drawn
                    // The field that takes the focus may have its text selected, whole.
                    if (e->cursorPosition() != 0 || e->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() > 6 ||
                        (e->hasSelectedText() && e->selectedText() != e->text()))
                        wrong << e->objectName();
                }
            };
            checkPage();
            // Entered by Tab: selected whole, still from its start.
            TestSupport::pressKey(dialog, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), dialog->edFIO1);
            QCOMPARE(dialog->edFIO1->selectedText(), dialog->edFIO1->text());
            checkPage();
            for (SpeedButton *b : {dialog->SpeedButton4, dialog->SpeedButton5, dialog->SpeedButton6}) {
                QTest::mouseClick(b, Qt::LeftButton);
                checkPage();
            }
            pressOk(dialog);
        }));
        QCOMPARE(wrong.join(u'|'), QString());
        QCOMPARE(valuesOf(r), v);
    }

    void editPreselectsThePeriod_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("afterOk");
        QTest::newRow("1") << "1 год" << 0 << "1 год";
        QTest::newRow("2") << "2 года" << 1 << "2 года";
        QTest::newRow("3") << "3 года" << 2 << "3 года";
        QTest::newRow("4") << "4 года" << 3 << "4 года";
        QTest::newRow("5") << "5 лет" << 4 << "5 лет";
        QTest::newRow("0") << "0 лет" << -1 << "";
        QTest::newRow("6") << "6 лет" << -1 << "";
        QTest::newRow("9 alone") << "9" << -1 << "";
        QTest::newRow("empty") << "" << 0 << "1 год";
        QTest::newRow("letter") << "год" << 0 << "1 год";
        QTest::newRow("blank first") << " 3 года" << 0 << "1 год";
        QTest::newRow("plus sign") << "+3" << 0 << "1 год";
        QTest::newRow("minus sign") << "-1 год" << 0 << "1 год";
        QTest::newRow("other digit") << QString::fromUtf8("٣ года") << 0 << "1 год";
    }
    void editPreselectsThePeriod()
    {
        QFETCH(QString, stored);
        QFETCH(int, entry);
        QFETCH(QString, afterOk);
        TestSupport::MainWindow w;
        TfmMain &main = *w.form;
        Values v = sampleValues();
        v[size_t(RecordField::DateAge)] = stored;
        AttorneyRecord *r = TestSupport::addRecord(main, QStringLiteral("Волга"), v);
        main.selectRecord(r);
        int shown = -2;
        QVERIFY(pressAndAnswer(main, main.BtnEdit, [&](TfmEdit *dialog) {
            shown = dialog->edDateAge->currentIndex();
            pressOk(dialog);
        }));
        QCOMPARE(shown, entry);
        QCOMPARE(r->value(RecordField::DateAge), afterOk);
        QCOMPARE(main.lblDateAge->text(), afterOk);
    }

    void editThatResorts()
    {
        TestSupport::MainWindow w;
        TfmMain &main = *w.form;
        for (int i = 0; i < 40; ++i)
            TestSupport::addRecord(main, QStringLiteral("Лада %1").arg(i, 2, 10, QLatin1Char('0')));
        AttorneyRecord *r = TestSupport::addRecord(main, QStringLiteral("Волга"), sampleValues());
        main.selectRecord(r);
        QCOMPARE(main.records()->rowOf(r), 0);
        QVERIFY(pressAndAnswer(main, main.BtnEdit, [](TfmEdit *dialog) {
            dialog->edCarName->selectAll();
            TestSupport::typeText(dialog->edCarName, QStringLiteral("Москвич"));
            QTest::keyClick(dialog->edCarName, Qt::Key_Tab);
            dialog->edFIO1->selectAll();
            TestSupport::typeText(dialog->edFIO1, QStringLiteral("Петров"));
            pressOk(dialog);
        }));
        QCOMPARE(main.records()->rowOf(r), 40);
        QCOMPARE(r->caption(), QStringLiteral("Москвич"));
        QCOMPARE(main.selectedRecord(), r);
        Values expected = sampleValues();
        expected[size_t(RecordField::FIO1)] = QStringLiteral("Петров");
        QCOMPARE(valuesOf(r), expected);
        QCOMPARE(main.lblFIO1->text(), QStringLiteral("Петров"));
        QStringList sorted = TestSupport::captions(main);
        QCOMPARE(sorted.first(), QStringLiteral("Лада 00"));
        QCOMPARE(sorted.last(), QStringLiteral("Москвич"));
    }

    void editDatesThatAreNoDates()
    {
        TestSupport::MainWindow w;
        TfmMain &main = *w.form;
        Values v = sampleValues();
        v[size_t(RecordField::DateON)] = QString();                       // page 0: shown
        v[size_t(RecordField::DateOFF)] = QStringLiteral("31.02.2000");   // page 0: shown
        v[size_t(RecordField::CarSDate)] = QString();                     // page 1: never opened
        v[size_t(RecordField::CarPTSDate)] = QStringLiteral("1.1.2000");  // page 1: never opened
        v[size_t(RecordField::PassDate1)] = QString();                    // page 2: opened
        v[size_t(RecordField::PassDate2)] = QStringLiteral("31.02.2000"); // page 3: never opened
        AttorneyRecord *r = TestSupport::addRecord(main, QStringLiteral("Волга"), v);
        main.selectRecord(r);
        QVERIFY(pressAndAnswer(main, main.BtnEdit, [](TfmEdit *dialog) {
            QTest::mouseClick(dialog->SpeedButton5, Qt::LeftButton);
            pressOk(dialog);
        }));
        QCOMPARE(r->value(RecordField::DateON), kTodayText);
        QCOMPARE(r->value(RecordField::DateOFF), kTodayText);
        QCOMPARE(r->value(RecordField::CarSDate), kBlankDate);
        QCOMPARE(r->value(RecordField::CarPTSDate), QStringLiteral("1 . 2.00  "));
        QCOMPARE(r->value(RecordField::PassDate1), kTodayText);
        QCOMPARE(r->value(RecordField::PassDate2), QStringLiteral("31.02.2000"));
    }

    void doubleClickEditsOnlyTheSelection()
    {
        TestSupport::MainWindow w;
        TfmMain &main = *w.form;
        AttorneyRecord *r = TestSupport::addRecord(main, QStringLiteral("Волга"), sampleValues());
        QWidget *viewport = main.ListView->viewport();

        // Nothing selected: no dialog. Should one open anyway, close it so
        // the test goes on and fails.
        bool opened = false;
        QTimer guard;
        guard.setInterval(20);
        connect(&guard, &QTimer::timeout, this, [&] {
            if (QWidget *m = QApplication::activeModalWidget()) {
                opened = true;
                m->close();
            }
        });
        guard.start();
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(200, 280));
        QTest::qWait(100);
        guard.stop();
        QVERIFY(!opened);
        QCOMPARE(main.selectedRecord(), nullptr);

        // A double click on the record edits it.
        const QPoint row = main.ListView->visualRect(main.records()->indexOf(r)).center();
        QString shownCaption;
        TestSupport::whenModal([&](QWidget *m) {
            auto *dialog = qobject_cast<TfmEdit *>(m);
            shownCaption = dialog ? dialog->edCarName->text() : QString();
            m->close();
        });
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, row);
        QCOMPARE(shownCaption, QStringLiteral("Волга"));
        QCOMPARE(fmEdit, nullptr);
        QCOMPARE(valuesOf(r), sampleValues());
    }
};

VELSINOR_TEST_MAIN(TestEditFlow)
#include "tst_edit_flow.moc"
