#pragma once

#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <functional>

class QCalendarWidget;
class QToolButton;

// A masked date editor with a drop-down month calendar. The text always has
// the shape of the mask: two-digit day and month and a four-digit year in
// the order and with the separator of the Russian short date format
// (dd.MM.yyyy), whatever the system's locale, since the texts it edits were
// written on Russian systems; digit positions hold a digit or a blank. A
// cleared editor therefore reads as blanks and separators, never as an
// empty text.
//
// When its window first appears (and again when the locale changes) the
// editor replaces a text that is no real date by today's date. When the
// focus leaves it for another control of its window it checks a text that
// is not blank and, if it is no date, reports it through the application's
// error box and takes the focus back.
class DateEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    enum class Order { DMY, MDY, YMD };

    struct Format {
        Order order = Order::DMY;
        QChar separator = u'.';
        // Text positions 0..9 that hold a separator.
        bool isSeparatorAt(int pos) const;
        QString blank() const;
        QString format(QDate date) const;
        // The date a masked text names; invalid for a part left blank, a
        // month 13, a 31st of February and the like.
        QDate parse(const QString &text, QDate today) const;
        // Any text fitted into the mask position by position: a digit
        // position keeps a digit and blanks anything else.
        QString fit(const QString &text) const;
    };
    // Order and separator of a locale's short date format.
    static Format formatFor(const QLocale &locale);
    // The locale whose short date format, calendar and week the editors use.
    static QLocale dateLocale();

    explicit DateEdit(QWidget *parent = nullptr);
    ~DateEdit() override;

    QString text() const { return QLineEdit::text(); }
    // Fits `text` into the mask; nothing is converted or tested.
    void setText(const QString &text);

    const Format &dateFormat() const { return m_format; }
    bool isBlank() const;
    // The date the text names, or an invalid date.
    QDate date() const;

    // Today's date as the editors see it. Tests put a fixed day here;
    // an empty function restores the clock.
    static QDate today();
    static void setTodaySource(std::function<QDate()> source);

    void dropDown();
    QToolButton *dropDownButton() const { return m_button; }
    QCalendarWidget *calendar() const { return m_calendar; }

protected:
    void keyPressEvent(QKeyEvent *) override;
    void focusOutEvent(QFocusEvent *) override;
    void showEvent(QShowEvent *) override;
    void changeEvent(QEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void contextMenuEvent(QContextMenuEvent *) override;
    void inputMethodEvent(QInputMethodEvent *) override;

private:
    void putText(const QString &text, int cursor);
    void takeText();
    void redisplay();
    bool checkOnExit();
    void blankRange(QString &s, int from, int to) const;
    // Blanks the selected digits in `s`; the selection's start, or -1 when
    // nothing is selected.
    int blankSelection(QString &s) const;
    // The first digit position at or after `pos` (kLength past the end).
    int skipSeparators(int pos) const;
    void typeChar(QChar c);
    void backspace();
    void deleteForward();
    void paste();
    void cut();
    void calendarPicked(QDate date);

    Format m_format;
    QToolButton *m_button = nullptr;
    QWidget *m_popup = nullptr;
    QCalendarWidget *m_calendar = nullptr;
    bool m_displayed = false;
    bool m_updating = false;
    bool m_checking = false;
};
