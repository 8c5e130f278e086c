// The masked date editor on its own: mask, typing, checking on leaving,
// first display, calendar, locale.
#include "DateEdit.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QMessageBox>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// A fixed today, so that expected texts such as 15.03.2024 hold on whatever day the tests run.
const QDate kToday(2024, 3, 15);

// A window with a date editor followed by a plain editor, as in a form.
struct Form {
    QWidget window;
    DateEdit *date;
    QLineEdit *next;
    // The date editor is created first, so Tab leads from it to the plain one. The window owns
    // both as their parent.
    Form()
    {
        auto *layout = new QVBoxLayout(&window);
        date = new DateEdit(&window);
        next = new QLineEdit(&window);
        layout->addWidget(date);
        layout->addWidget(next);
    }
    // Kept apart from the constructor, so that a test can write a text before the first display.
    // Keyboard focus needs an active window, hence the wait.
    void show()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
};

} // namespace

class TestEditDate final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the other tests, so the editors they create take kToday as
    // the current date.
    void initTestCase()
    {
        DateEdit::setTodaySource([] { return kToday; });
    }

    void formatFollowsLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("blank");
        QTest::addColumn<QString>("shown");
        const QDate d(2000, 8, 22);
        Q_UNUSED(d);
        QTest::newRow("russian") << QLocale(QLocale::Russian, QLocale::Russia) << "  .  .    "
                                 << "22.08.2000";
        QTest::newRow("german") << QLocale(QLocale::German, QLocale::Germany) << "  .  .    "
                                << "22.08.2000";
        QTest::newRow("american") << QLocale(QLocale::English, QLocale::UnitedStates) << "  /  /    "
                                  << "08/22/2000";
        QTest::newRow("swedish") << QLocale(QLocale::Swedish, QLocale::Sweden) << "    -  -  "
                                 << "2000-08-22";
    }
    void formatFollowsLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, blank);
        QFETCH(QString, shown);
        const DateEdit::Format f = DateEdit::formatFor(locale);
        QCOMPARE(f.blank(), blank);
        QCOMPARE(f.format(QDate(2000, 8, 22)), shown);
        QCOMPARE(f.parse(shown, kToday), QDate(2000, 8, 22));

        // An editor keeps the Russian mask whatever its own locale.
        QWidget host;
        host.setLocale(locale);
        DateEdit edit(&host);
        edit.setText(QString());
        QCOMPARE(edit.text(), QStringLiteral("  .  .    "));
        edit.setText(QStringLiteral("22.08.2000"));
        QCOMPARE(edit.date(), QDate(2000, 8, 22));
    }

    // Under any system locale (the suite runs under several) the editors
    // read, check and show Russian dates, and a stored date shown and left
    // alone comes back unchanged.
    void russianWhateverTheSystem_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("the default") << "22.08.2000";
        QTest::newRow("day above 12") << "14.02.2001";
        QTest::newRow("day and month both below 13") << "02.04.2000";
        QTest::newRow("same day and month") << "10.10.2000";
    }
    void russianWhateverTheSystem()
    {
        QFETCH(QString, stored);
        QCOMPARE(DateEdit::dateLocale().dateFormat(QLocale::ShortFormat), QStringLiteral("dd.MM.yyyy"));
        Form form;
        form.date->setText(stored);
        form.show();
        QCOMPARE(form.date->text(), stored);
        form.date->setFocus();
        QTest::keyClick(form.date, Qt::Key_Tab);
        QTRY_COMPARE(form.window.focusWidget(), static_cast<QWidget *>(form.next));
        QCOMPARE(form.date->text(), stored);
        QCOMPARE(form.date->date(), QDate::fromString(stored, QStringLiteral("dd.MM.yyyy")));

        // The calendar opens on that day, in Russian, weeks from Monday.
        form.date->dropDown();
        QCalendarWidget *calendar = form.date->calendar();
        QTRY_VERIFY(calendar->window()->isVisible());
        QCOMPARE(calendar->selectedDate(), form.date->date());
        QCOMPARE(calendar->firstDayOfWeek(), Qt::Monday);
        QCOMPARE(calendar->locale().language(), QLocale::Russian);
        calendar->window()->hide();
    }

    void writingFitsTheMask_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        QTest::newRow("empty") << ""
                               << "  .  .    ";
        QTest::newRow("full date") << "22.08.2000"
                                   << "22.08.2000";
        QTest::newRow("impossible date") << "31.02.2000"
                                         << "31.02.2000";
        QTest::newRow("other separators") << "22/08/2000"
                                          << "22.08.2000";
        QTest::newRow("short parts") << "1.1.2000"
                                     << "1 . 2.00  ";
        QTest::newRow("letters") << "abcdefghij"
                                 << "  .  .    ";
        QTest::newRow("too long") << "22.08.20001999"
                                  << "22.08.2000";
        QTest::newRow("foreign digits") << QString::fromUtf8("٢٢.08.2000") << "  .08.2000";
    }
    void writingFitsTheMask()
    {
        QFETCH(QString, written);
        QFETCH(QString, read);
        DateEdit edit;
        edit.setText(written);
        QCOMPARE(edit.text(), read);
        // Written through the line editor's own setter, it still ends in the mask.
        static_cast<QLineEdit &>(edit).setText(written);
        QCOMPARE(edit.text(), read);
    }

    void typingTakesDigitsOnly()
    {
        Form form;
        form.show();
        form.date->setText(QString());
        form.date->setFocus();
        form.date->setCursorPosition(0);
        // The digits are 2, 2, 0, 8, 2, 0, 0, 0. What stands between them, a Cyrillic letter
        // included, is dropped without using up a place, and the cursor passes the separators by
        // itself.
        TestSupport::typeText(form.date, QStringLiteral("2x2/ 0а8-2,0.0 0"));
        QCOMPARE(form.date->text(), QStringLiteral("22.08.2000"));

        // Backspace blanks a digit and steps over the separator.
        form.date->setCursorPosition(6);
        // Position 6 is just behind the second separator, so the digit at 4 goes. The next
        // Backspace takes the one at 3.
        QTest::keyClick(form.date, Qt::Key_Backspace);
        QCOMPARE(form.date->text(), QStringLiteral("22.0 .2000"));
        QTest::keyClick(form.date, Qt::Key_Backspace);
        QCOMPARE(form.date->text(), QStringLiteral("22.  .2000"));
        // Typing over a selection blanks the rest of it.
        form.date->selectAll();
        QTest::keyClicks(form.date, QStringLiteral("3"));
        QCOMPARE(form.date->text(), QStringLiteral("3 .  .    "));
        // Word deletion and the like cannot break the mask.
        form.date->setText(QStringLiteral("22.08.2000"));
        form.date->setCursorPosition(10);
        QTest::keyClick(form.date, Qt::Key_Backspace, Qt::ControlModifier);
        // How much a word deletion removes is left open; just the length and the separators are
        // checked.
        QCOMPARE(form.date->text().size(), 10);
        QCOMPARE(form.date->text().mid(2, 1), QStringLiteral("."));
        QCOMPARE(form.date->text().mid(5, 1), QStringLiteral("."));

        // Pasting works like typing from the cursor.
        form.date->selectAll();
        QTest::keyClick(form.date, Qt::Key_Delete);
        QCOMPARE(form.date->text(), QStringLiteral("  .  .    "));
        QGuiApplication::clipboard()->setText(QStringLiteral("01.12.1999"));
        form.date->setCursorPosition(0);
        QTest::keyClick(form.date, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form.date->text(), QStringLiteral("01.12.1999"));
    }

    void checkOnLeaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::addColumn<QString>("after");
        QTest::newRow("real date") << "22082000"
                                   << ""
                                   << "22.08.2000";
        QTest::newRow("29 February of a leap year") << "29022000"
                                                    << ""
                                                    << "29.02.2000";
        QTest::newRow("short parts completed") << "1 8 2000"
                                               << ""
                                               << "01.08.2000";
        QTest::newRow("two-digit year") << "010199"
                                        << ""
                                        << "01.01.1999";
        QTest::newRow("two-digit year ahead") << "010130"
                                              << ""
                                              << "01.01.2030";
        QTest::newRow("31 February") << "31022000"
                                     << "''31.02.2000'' - неверная дата."
                                     << "31.02.2000";
        QTest::newRow("29 February otherwise") << "29022001"
                                               << "''29.02.2001'' - неверная дата."
                                               << "29.02.2001";
        QTest::newRow("month 13") << "01132000"
                                  << "''01.13.2000'' - неверная дата."
                                  << "01.13.2000";
        QTest::newRow("day left blank") << "  082000"
                                        << "''  .08.2000'' - неверная дата."
                                        << "  .08.2000";
        QTest::newRow("year left blank") << "2208"
                                         << "''22.08.    '' - неверная дата."
                                         << "22.08.    ";
        QTest::newRow("year zero") << "22080000"
                                   << "''22.08.0000'' - неверная дата."
                                   << "22.08.0000";
        QTest::newRow("blank") << ""
                               << ""
                               << "  .  .    ";
    }
    void checkOnLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, after);
        Form form;
        form.show();
        form.date->setFocus();
        form.date->selectAll();
        QTest::keyClick(form.date, Qt::Key_Delete);
        form.date->setCursorPosition(0);
        for (QChar c : typed) {
            if (c == u' ')
                QTest::keyClick(form.date, Qt::Key_Right);
            else
                QTest::keyClicks(form.date, QString(c));
        }

        QString shown;
        if (!message.isEmpty())
            TestSupport::answerErrorBox(&shown);
        QTest::keyClick(form.date, Qt::Key_Tab);
        QCOMPARE(shown, message);
        QCOMPARE(form.date->text(), after);
        QTRY_COMPARE(form.window.focusWidget(), message.isEmpty() ? static_cast<QWidget *>(form.next) : form.date);
        QTRY_COMPARE(QApplication::focusWidget(), form.window.focusWidget());
    }

    // Switching windows takes keyboard focus from the editor too, but an impossible date must then
    // cause neither an error box nor a change of text.
    void leavingForAnotherWindowIsNoLeaving()
    {
        Form form;
        form.show();
        form.date->setFocus();
        form.date->setText(QStringLiteral("31.02.2000"));
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // No error box came up (whenModal would have been needed to go on).
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(form.date->text(), QStringLiteral("31.02.2000"));
    }

    void firstDisplay_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("shown");
        QTest::newRow("stored date") << "22.08.2000"
                                     << "22.08.2000";
        QTest::newRow("other date") << "05.11.1998"
                                    << "05.11.1998";
        QTest::newRow("empty") << ""
                               << "15.03.2024";
        QTest::newRow("impossible") << "31.02.2000"
                                    << "15.03.2024";
        QTest::newRow("partial") << "22.08."
                                 << "15.03.2024";
        QTest::newRow("short parts") << "1 .8 .2000"
                                     << "01.08.2000";
        QTest::newRow("garbage") << "abc"
                                 << "15.03.2024";
    }
    void firstDisplay()
    {
        QFETCH(QString, written);
        QFETCH(QString, shown);
        Form form;
        form.date->setText(written);
        const QString before = form.date->text();
        form.show();
        QCOMPARE(form.date->text(), shown);

        // Only the first display: later writes are kept as written.
        form.date->setText(written);
        form.window.hide();
        form.window.show();
        QCOMPARE(form.date->text(), before);

        // Never displayed: read back as written.
        DateEdit hidden;
        hidden.setText(written);
        QCOMPARE(hidden.text(), before);
    }

    void calendarDropDown_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("opensOn");
        QTest::newRow("valid") << "22.08.2000" << QDate(2000, 8, 22);
        QTest::newRow("invalid") << "31.02.2000" << kToday;
        QTest::newRow("blank") << "" << kToday;
    }
    void calendarDropDown()
    {
        QFETCH(QString, text);
        QFETCH(QDate, opensOn);
        Form form;
        form.show();
        form.date->setText(text);
        form.date->setFocus();

        QToolButton *button = form.date->dropDownButton();
        QVERIFY(button->isVisible());
        // If the button took focus, clicking it would take it from the editor, which is what
        // leaving means.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QVERIFY(button->geometry().right() >= form.date->width() - 4);
        QTest::mouseClick(button, Qt::LeftButton);
        QCalendarWidget *calendar = form.date->calendar();
        QVERIFY(calendar);
        QTRY_VERIFY(calendar->window()->isVisible());
        QCOMPARE(calendar->selectedDate(), opensOn);
        // Opening the calendar is no leaving: nothing was checked.
        QVERIFY(!QApplication::activeModalWidget());

        // Pick the next day with the keyboard.
        QWidget *grid = calendar->findChild<QWidget *>(QStringLiteral("qt_calendar_calendarview"));
        QVERIFY(grid);
        QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_Return);
        QTRY_VERIFY(!calendar->window()->isVisible());
        // From 22.08.2000 this gives 23.08.2000; from the blank or invalid text, 16.03.2024.
        QCOMPARE(form.date->text(), form.date->dateFormat().format(opensOn.addDays(1)));
        QTRY_COMPARE(form.window.focusWidget(), form.date);
    }

    void localeChangeRederives()
    {
        Form form;
        form.date->setText(QStringLiteral("22.08.2000"));
        DateEdit hidden;
        hidden.setText(QStringLiteral("31.02.2000"));
        form.show();
        // The format stays Russian; the text is re-derived.
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        form.date->setText(QStringLiteral("1 .8 .2000"));
        form.date->setLocale(us);
        QCOMPARE(form.date->text(), QStringLiteral("01.08.2000"));
        form.date->setText(QStringLiteral("13.45.2000"));
        form.date->setLocale(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(form.date->text(), QStringLiteral("15.03.2024"));
        // An editor never displayed keeps a text that is no date.
        hidden.setLocale(us);
        QCOMPARE(hidden.text(), QStringLiteral("31.02.2000"));
    }
};

VELSINOR_TEST_MAIN(TestEditDate)
#include "tst_edit_date.moc"
