// The record editor dialog on its own: its form, pages, focus, keys,
// OK and Cancel, and its date editors at work.
#include "DateEdit.h"
#include "Edit/Edit.h"
#include "TestSupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>

namespace
{

// The day that the replaced today source reports, so results do not depend on when the test runs.
// The text below it is the same day as a date editor writes it, and the two have to be changed
// together.
const QDate kToday(2024, 3, 15);
const QString kTodayText = QStringLiteral("15.03.2024");

// The control with the keyboard focus, which must lie in the dialog.
QWidget *focused(const TfmEdit &dialog)
{
    // Null when nothing has the focus or another window has it. Callers that read objectName()
    // from the result would crash on null, which is why runModal() waits for a focused control
    // before it runs the action.
    QWidget *w = QApplication::focusWidget();
    return w && w->window() == &dialog ? w : nullptr;
}

// Runs `action` inside the modal show of `dialog` and closes the dialog
// afterwards if the action did not, so a failed check cannot hang the test.
int runModal(TfmEdit &dialog, const std::function<void()> &action)
{
    // The callback has to be registered before exec(), which blocks until the dialog is closed.
    TestSupport::whenModal([&](QWidget *) {
        // Runs on each way out of the callback, including the early return of a failed check. The
        // visibility test matters: after an action that pressed OK, another click on SpeedButton2
        // would be a Cancel and set Tag back to 0.
        auto closer = qScopeGuard([&] {
            if (dialog.isVisible())
                dialog.SpeedButton2->click();
        });
        // A failed check returns from this lambda, not from the test. The guard then closes the
        // dialog, exec() returns and the failure stays recorded.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // The focus can arrive a little after the window becomes active, so this polls instead of
        // checking once.
        QTRY_VERIFY(focused(dialog));
        action();
    });
    // The result is Rejected for OK as well as for Cancel, as okAndCancel() shows. Tag is what
    // tells them apart.
    return dialog.exec();
}

} // namespace

class TestEditDialog final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Set once for the whole run and kept by DateEdit itself, not by a dialog. The tests that
        // expect 15.03.2024 in place of an empty date rely on it.
        DateEdit::setTodaySource([] { return kToday; });
    }

    void freshDialog()
    {
        TfmEdit dialog;
        QCOMPARE(fmEdit, &dialog);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Информация"));
        QCOMPARE(dialog.size(), QSize(540, 285));
        const Qt::WindowFlags flags = dialog.windowFlags();
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint)));
        QCOMPARE(dialog.Tag, 0);
        QCOMPARE(dialog.Notebook->pageIndex(), 0);
        for (QLineEdit *e : dialog.findChildren<QLineEdit *>()) {
            if (qobject_cast<DateEdit *>(e))
                QCOMPARE(e->text(), QStringLiteral("22.08.2000"));
            else
                QCOMPARE(e->text(), QString());
        }
        QCOMPARE(dialog.findChildren<DateEdit *>().size(), 6);
        QCOMPARE(dialog.findChildren<QLineEdit *>().size(), 26);
        QCOMPARE(dialog.edDateAge->currentIndex(), -1);
        QCOMPARE(dialog.edDateAge->currentText(), QString());
        QStringList items;
        for (int i = 0; i < dialog.edDateAge->count(); ++i)
            items << dialog.edDateAge->itemText(i);
        QCOMPARE(items, QStringList({QStringLiteral("1 год"), QStringLiteral("2 года"), QStringLiteral("3 года"),
                                     QStringLiteral("4 года"), QStringLiteral("5 лет")}));
        QVERIFY(!dialog.edDateAge->isEditable());
        for (SpeedButton *b : {dialog.SpeedButton1, dialog.SpeedButton2, dialog.SpeedButton3, dialog.SpeedButton4,
                               dialog.SpeedButton5, dialog.SpeedButton6}) {
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
            QVERIFY(!b->isCheckable());
        }
        const QStringList names = {QStringLiteral("Общие"), QStringLiteral("Автомобиль"), QStringLiteral("Доверитель"),
                                   QStringLiteral("Дов. лицо")};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(dialog.Notebook->pageName(i), names[i]);
    }

    void captions_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("at");
        // Object names are plain ASCII, but the captions are Cyrillic in a UTF-8 source and would
        // come out garbled if read as Latin-1.
        const auto row = [](const char *label, const char *text, int x, int y) {
            QTest::newRow(label) << QString::fromLatin1(label) << QString::fromUtf8(text) << QPoint(x, y);
        };
        // Four headings share one position. That is no overlap, since positions count from the
        // parent widget and each page shows its own heading.
        row("Label1", "Общие сведения:", 50, 19);
        row("Label5", "Сведения об автомобиле:", 50, 19);
        row("Label19", "Сведения о доверителе:", 50, 19);
        row("Label20", "Сведения о доверенном лице:", 50, 19);
        row("Label2", "Автомобиль:", 36, 66);
        row("Label3", "Доверитель:", 36, 91);
        row("Label4", "Доверенное лицо:", 8, 116);
        row("Label16", "Дата выдачи:", 30, 164);
        row("Label17", "Срок:", 207, 164);
        row("Label18", "Дата окончания:", 340, 164);
        row("Label6", "Гос. номер:", 10, 72);
        row("Label7", "Двигатель №:", 183, 72);
        row("Label8", "Кузов №:", 378, 72);
        row("Label10", "Св-во о регистрации.  Серия:", 10, 123);
        row("Label11", "№:", 247, 123);
        row("Label12", "Дата выдачи:", 360, 123);
        row("Label9", "выдано ГАИ:", 10, 149);
        row("Label13", "Паспорт ТС. Серия:", 10, 208);
        row("Label14", "№:", 251, 207);
        row("Label15", "Дата выдачи:", 361, 207);
        row("Label22", "Адрес:", 14, 83);
        row("Label23", "Паспорт. Серия:", 10, 141);
        row("Label24", "№:", 217, 141);
        row("Label25", "Дата выдачи:", 360, 141);
        row("Label26", "выдан:", 10, 167);
        row("Label27", "ФИО (дат. падеж):", 8, 74);
        row("Label28", "Адрес:", 68, 99);
        row("Label29", "Паспорт. Серия:", 10, 141);
        row("Label30", "№:", 217, 141);
        row("Label31", "Дата выдачи:", 360, 141);
        row("Label32", "выдан:", 10, 167);
    }
    void captions()
    {
        QFETCH(QString, label);
        QFETCH(QString, text);
        QFETCH(QPoint, at);
        TfmEdit dialog;
        auto *l = dialog.findChild<Label *>(label);
        // Stops the row when no label has this name, before the pointer is used.
        QVERIFY(l);
        QCOMPARE(l->text(), text);
        QCOMPARE(l->pos(), at);
        // Sized to the text, which is therefore never cut.
        QCOMPARE(l->size(), l->sizeHint());
    }

    void pageButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("page");
        // The object name of the editor expected to have the focus after the page has been opened
        // by its button.
        QTest::addColumn<QString>("first");
        QTest::newRow("Общие") << "SpeedButton3" << 0 << "edCarName";
        QTest::newRow("Автомобиль") << "SpeedButton4" << 1 << "edCarRegNo";
        QTest::newRow("Доверитель") << "SpeedButton5" << 2 << "edAddress1";
        QTest::newRow("Доверенное лицо") << "SpeedButton6" << 3 << "edFIO3";
    }
    void pageButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, page);
        QFETCH(QString, first);
        TfmEdit dialog;
        auto *b = dialog.findChild<SpeedButton *>(button);
        QVERIFY(b);
        runModal(dialog, [&] {
            QCOMPARE(focused(dialog), dialog.edCarName);
            // Moves off the first editor on purpose. If the focus stayed in edCarName, the row for
            // page 0 could not tell "focus left alone" from "first editor focused again".
            dialog.edFIO1->setFocus();
            QTest::mouseClick(b, Qt::LeftButton);
            QCOMPARE(dialog.Notebook->pageIndex(), page);
            // The button of the page shown changes nothing: the focus
            // stays where it was (edFIO1 when that page is page 0).
            QCOMPARE(focused(dialog)->objectName(), page == 0 ? QStringLiteral("edFIO1") : first);
            // The second click hits the button of the page already shown, so for every row neither
            // the page nor the focus may change.
            QTest::mouseClick(b, Qt::LeftButton);
            QCOMPARE(dialog.Notebook->pageIndex(), page);
            QCOMPARE(focused(dialog)->objectName(), page == 0 ? QStringLiteral("edFIO1") : first);
            // Back to the first page: its first editor has the focus.
            if (page != 0) {
                // A real change back to page 0 does move the focus, to edCarName and not to
                // edFIO1, where it was when the page was left.
                QTest::mouseClick(dialog.SpeedButton3, Qt::LeftButton);
                QCOMPARE(dialog.Notebook->pageIndex(), 0);
                QCOMPARE(focused(dialog), dialog.edCarName);
            }
        });
    }

    void tabOrderWrapsOnEachPage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("Общие") << 0 << QStringList{QStringLiteral("edCarName"), QStringLiteral("edFIO1"),
                                                   QStringLiteral("edFIO2"),    QStringLiteral("edDateON"),
                                                   QStringLiteral("edDateAge"), QStringLiteral("edDateOFF")};
        QTest::newRow("Автомобиль") << 1 << QStringList{QStringLiteral("edCarRegNo"),  QStringLiteral("edCarEngineNo"),
                                                        QStringLiteral("edCarBodyNo"), QStringLiteral("edCarSSer"),
                                                        QStringLiteral("edCarSNo"),    QStringLiteral("edCarSDate"),
                                                        QStringLiteral("edCarSGiven"), QStringLiteral("edCarPTSSer"),
                                                        QStringLiteral("edCarPTSNo"),  QStringLiteral("edCarPTSDate")};
        QTest::newRow("Доверитель") << 2
                                    << QStringList{QStringLiteral("edAddress1"), QStringLiteral("edPassSer1"),
                                                   QStringLiteral("edPassNo1"), QStringLiteral("edPassDate1"),
                                                   QStringLiteral("edPassGiven1")};
        QTest::newRow("Дов. лицо") << 3 << QStringList{QStringLiteral("edFIO3"),      QStringLiteral("edAddress2"),
                                                       QStringLiteral("edPassSer2"),  QStringLiteral("edPassNo2"),
                                                       QStringLiteral("edPassDate2"), QStringLiteral("edPassGiven2")};
    }
    void tabOrderWrapsOnEachPage()
    {
        QFETCH(int, page);
        QFETCH(QStringList, order);
        TfmEdit dialog;
        runModal(dialog, [&] {
            dialog.Notebook->setPageIndex(page);
            dialog.Notebook->firstFocusable(page)->setFocus();
            QStringList seen{focused(dialog)->objectName()};
            for (int i = 0; i < order.size(); ++i) {
                TestSupport::pressKey(&dialog, Qt::Key_Tab);
                seen << focused(dialog)->objectName();
            }
            QCOMPARE(seen, order + QStringList{order.first()});
            TestSupport::pressKey(&dialog, Qt::Key_Backtab);
            QCOMPARE(focused(dialog)->objectName(), order.last());
        });
    }

    void okAndCancel()
    {
        {
            TfmEdit dialog;
            const int result = runModal(dialog, [&] { QTest::mouseClick(dialog.SpeedButton1, Qt::LeftButton); });
            QCOMPARE(dialog.Tag, 1);
            // The dialog result is the same for both buttons. Code that calls exec() has to read
            // Tag, where 1 means OK and 0 means Cancel.
            QCOMPARE(result, int(QDialog::Rejected));
        }
        {
            TfmEdit dialog;
            // Tag starts at 0, so it is set to 1 first. Only then does a 0 afterwards show that
            // Cancel wrote it.
            dialog.Tag = 1;
            const int result = runModal(dialog, [&] { QTest::mouseClick(dialog.SpeedButton2, Qt::LeftButton); });
            QCOMPARE(dialog.Tag, 0);
            QCOMPARE(result, int(QDialog::Rejected));
        }
        // Both dialogs have gone out of scope, and the destructor must have cleared the global
        // pointer.
        QCOMPARE(fmEdit, nullptr);
    }

    void enterAndEscapeKeepItOpen_data()
    {
        // One editor of each kind: plain text, date and drop-down list. Key handling may differ
        // between them.
        QTest::addColumn<QString>("editor");
        QTest::newRow("text") << "edCarName";
        QTest::newRow("date") << "edDateON";
        QTest::newRow("period") << "edDateAge";
    }
    void enterAndEscapeKeepItOpen()
    {
        QFETCH(QString, editor);
        TfmEdit dialog;
        bool open = true;
        runModal(dialog, [&] {
            auto *w = dialog.findChild<QWidget *>(editor);
            w->setFocus();
            // Return and the keypad's Enter are separate keys in Qt. A plain QDialog closes on
            // Escape and may press a default button on either Enter key.
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
                TestSupport::pressKey(&dialog, key);
                // Lets pending events run, so that a close that was merely queued has happened
                // before the visibility is read.
                QTest::qWait(20);
                // Gathered over all three keys, and read before the guard in runModal() closes the
                // dialog.
                open = open && dialog.isVisible();
            }
        });
        QVERIFY(open);
        QCOMPARE(dialog.Tag, 0);
    }

    void refusedDateKeepsTheFocus()
    {
        TfmEdit dialog;
        QString message;
        runModal(dialog, [&] {
            dialog.edDateON->setFocus();
            dialog.edDateON->selectAll();
            QTest::keyClicks(dialog.edDateON, QStringLiteral("31022000"));
            TestSupport::answerErrorBox(&message);
            TestSupport::pressKey(&dialog, Qt::Key_Tab);
            QCOMPARE(message, QStringLiteral("''31.02.2000'' - неверная дата."));
            QTRY_COMPARE(focused(dialog), dialog.edDateON);
            QCOMPARE(dialog.edDateON->text(), QStringLiteral("31.02.2000"));

            // A page button is a leaving as well; the page stays.
            message.clear();
            TestSupport::answerErrorBox(&message);
            QTest::mouseClick(dialog.SpeedButton4, Qt::LeftButton);
            QCOMPARE(message, QStringLiteral("''31.02.2000'' - неверная дата."));
            QCOMPARE(dialog.Notebook->pageIndex(), 0);
            QTRY_COMPARE(focused(dialog), dialog.edDateON);

            // Cleared, it passes without a word.
            dialog.edDateON->selectAll();
            TestSupport::pressKey(&dialog, Qt::Key_Delete);
            TestSupport::pressKey(&dialog, Qt::Key_Tab);
            QCOMPARE(focused(dialog), dialog.edDateAge);
            QCOMPARE(dialog.edDateON->text(), QStringLiteral("  .  .    "));

            // OK while an impossible date has the focus: no check.
            dialog.edDateOFF->setFocus();
            dialog.edDateOFF->selectAll();
            QTest::keyClicks(dialog.edDateOFF, QStringLiteral("3102"));
            QTest::mouseClick(dialog.SpeedButton1, Qt::LeftButton);
        });
        QCOMPARE(dialog.Tag, 1);
        QCOMPARE(dialog.edDateOFF->text(), QStringLiteral("31.02.    "));
        QCOMPARE(dialog.edDateON->text(), QStringLiteral("  .  .    "));
    }

    void periodIndexOutOfRange()
    {
        TfmEdit dialog;
        // The list has entries 0 to 4, so 5 is the first index past the end and 7 lies further
        // out.
        for (int index : {5, -1, 7}) {
            // Starts from a valid entry each time, so a call that ignored the bad index would
            // leave 2 behind and be noticed.
            dialog.edDateAge->setCurrentIndex(2);
            dialog.edDateAge->setCurrentIndex(index);
            QCOMPARE(dialog.edDateAge->currentIndex(), -1);
            QCOMPARE(dialog.edDateAge->currentText(), QString());
        }
    }

    void datesOnPagesNeverShown_data()
    {
        QTest::addColumn<bool>("openCarPage");
        QTest::addColumn<QString>("carSDate");
        QTest::newRow("page never opened") << false << "  .  .    ";
        QTest::newRow("page opened") << true << kTodayText;
    }
    void datesOnPagesNeverShown()
    {
        QFETCH(bool, openCarPage);
        QFETCH(QString, carSDate);
        TfmEdit dialog;
        // An empty text and an impossible date are set while no page has been shown yet. The three
        // editors lie on pages 0, 1 and 2.
        dialog.edDateON->setText(QString());
        dialog.edCarSDate->setText(QString());
        dialog.edPassDate1->setText(QStringLiteral("31.02.2000"));
        QString shownDateON;
        runModal(dialog, [&] {
            // Taken before OK is pressed, which proves that today's date is filled in when the
            // page appears and not when the dialog closes.
            shownDateON = dialog.edDateON->text();
            if (openCarPage)
                QTest::mouseClick(dialog.SpeedButton4, Qt::LeftButton);
            QTest::mouseClick(dialog.SpeedButton1, Qt::LeftButton);
        });
        QCOMPARE(shownDateON, kTodayText);
        QCOMPARE(dialog.edDateON->text(), kTodayText);
        QCOMPARE(dialog.edCarSDate->text(), carSDate);
        // Page 2 is opened in neither row, so its impossible date comes out exactly as it was set.
        QCOMPARE(dialog.edPassDate1->text(), QStringLiteral("31.02.2000"));
    }
};

// The test class is declared in a .cpp file, so the .moc file included below is needed to define
// its meta-object.
VELSINOR_TEST_MAIN(TestEditDialog)
#include "tst_edit_dialog.moc"
