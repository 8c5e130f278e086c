#include "DateEdit.h"

#include "Application.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

constexpr int kLength = 10;
constexpr int kButtonWidth = 18;

// Built on first use, so it is ready whenever it is called. An empty function means that the
// system date is used.
std::function<QDate()> &todaySource()
{
    static std::function<QDate()> source;
    return source;
}

// QChar::isDigit() would also accept digits of other scripts, for which subtracting '0' in
// partValue() gives wrong numbers.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Start and end of day, month and year in the text.
struct Parts {
    // Starting positions only; the lengths are fixed at 2, 2 and 4 where they are used.
    int day, month, year;
};

// Has to agree with isSeparatorAt(): YMD has separators at 4 and 7, so the month starts at 5 and
// the day at 8.
Parts partsFor(DateEdit::Order order)
{
    switch (order) {
    case DateEdit::Order::MDY:
        return {3, 0, 6};
    case DateEdit::Order::YMD:
        return {8, 5, 0};
    case DateEdit::Order::DMY:
        break;
    }
    return {0, 3, 6};
}

// A part's number: digits, possibly with blanks around them; -1 for a
// blank part or anything else.
int partValue(const QString &text, int from, int length, int *digits)
{
    // Only outer blanks are dropped: "5 " and " 5" both give 5, while "2 24" gives -1 for the
    // blank inside. The trimmed length goes to *digits, by which parse() recognises a short year.
    const QString s = text.mid(from, length).trimmed();
    *digits = int(s.size());
    if (s.isEmpty())
        return -1;
    int v = 0;
    for (QChar c : s) {
        if (!isAsciiDigit(c))
            return -1;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

QPixmap calendarGlyph()
{
    // A small sheet of a wall calendar: red binding, white page, dark days.
    QPixmap pm(11, 11);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.fillRect(0, 0, 11, 11, Qt::black);
    p.fillRect(1, 1, 9, 2, QColor(128, 0, 0));
    p.fillRect(1, 4, 9, 6, Qt::white);
    for (int y = 5; y < 10; y += 2) {
        for (int x = 2; x < 10; x += 2)
            p.fillRect(x, y, 1, 1, QColor(128, 128, 128));
    }
    return pm;
}

// The drop-down window. A press on the button that opened it only closes
// it, instead of closing and opening it again.
class CalendarPopup : public QFrame
{
public:
    explicit CalendarPopup(QWidget *button) : QFrame(nullptr, Qt::Popup), m_button(button)
    {
        setFrameShape(QFrame::Box);
        setLineWidth(1);
    }

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        // Global coordinates, because the popup and the button belong to different windows.
        const QPoint global = e->globalPosition().toPoint();
        if (m_button && QRect(m_button->mapToGlobal(QPoint(0, 0)), m_button->size()).contains(global))
            setAttribute(Qt::WA_NoMouseReplay);
        QFrame::mousePressEvent(e);
    }

private:
    QWidget *m_button;
};

} // namespace

// ---------------------------------------------------------------------------
// Format

DateEdit::Format DateEdit::formatFor(const QLocale &locale)
{
    // The first y, M or d decides the order, and the first later sign that is no letter, blank or
    // digit is the separator: dd.MM.yyyy gives DMY with a full stop, M/d/yy gives MDY with a
    // slash.
    const QString pattern = locale.dateFormat(QLocale::ShortFormat);
    Format f;
    bool orderFound = false;
    bool separatorFound = false;
    bool quoted = false;
    for (QChar c : pattern) {
        if (c == u'\'') {
            // Quoted text in a pattern is literal, so its letters must not count as date parts.
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (!orderFound && (c == u'y' || c == u'M' || c == u'd')) {
            orderFound = true;
            f.order = c == u'y' ? Order::YMD : c == u'M' ? Order::MDY : Order::DMY;
        } else if (!separatorFound && orderFound && !c.isLetter() && !c.isSpace() && !c.isDigit()) {
            separatorFound = true;
            f.separator = c;
        }
    }
    if (!separatorFound)
        f.separator = u'/';
    return f;
}

bool DateEdit::Format::isSeparatorAt(int pos) const
{
    if (order == Order::YMD)
        return pos == 4 || pos == 7;
    return pos == 2 || pos == 5;
}

QString DateEdit::Format::blank() const
{
    return fit(QString());
}

// Works by position and shifts nothing, and the result has ten characters for any input. With DMY
// and a full stop, 01/02/2024 becomes 01.02.2024; what is not a digit turns blank and what lies
// beyond the tenth character is dropped.
QString DateEdit::Format::fit(const QString &text) const
{
    QString out(kLength, u' ');
    for (int i = 0; i < kLength; ++i) {
        if (isSeparatorAt(i))
            out[i] = separator;
        else if (i < text.size() && isAsciiDigit(text[i]))
            out[i] = text[i];
    }
    return out;
}

QString DateEdit::Format::format(QDate date) const
{
    QString out = blank();
    const Parts p = partsFor(order);
    const QString d = QString::number(date.day()).rightJustified(2, u'0');
    const QString m = QString::number(date.month()).rightJustified(2, u'0');
    // Cut to four characters, so that each part is as wide as the place it fills and the
    // separators don't move.
    const QString y = QString::number(date.year()).rightJustified(4, u'0').right(4);
    out.replace(p.day, 2, d);
    out.replace(p.month, 2, m);
    out.replace(p.year, 4, y);
    return out;
}

// Gives an invalid date when a part is blank or broken, or when the day doesn't exist, such as 31
// February. Fitting the text first guarantees the positions that partsFor() names.
QDate DateEdit::Format::parse(const QString &text, QDate today) const
{
    const QString t = fit(text);
    const Parts p = partsFor(order);
    int digits = 0, yearDigits = 0;
    const int d = partValue(t, p.day, 2, &digits);
    const int m = partValue(t, p.month, 2, &digits);
    int y = partValue(t, p.year, 4, &yearDigits);
    if (d < 0 || m < 0 || y < 0)
        return {};
    // A year typed with one or two digits lies within fifty years before
    // or after today.
    if (yearDigits <= 2) {
        // With today in 2024 the pivot is 1974 and its century 1900. A typed 74 gives 1974 and
        // stays; 73 gives 1973, lies below the pivot and becomes 2073; 24 becomes 2024. Years of
        // three or four digits skip this and are taken as they stand.
        const int pivot = (today.isValid() ? today.year() : QDate::currentDate().year()) - 50;
        y += pivot / 100 * 100;
        if (y < pivot)
            y += 100;
    }
    // Reached by 0000, for instance; QDate has no year 0.
    if (y < 1)
        return {};
    return QDate(y, m, d);
}

// ---------------------------------------------------------------------------
// Editor

QLocale DateEdit::dateLocale()
{
    return QLocale(QLocale::Russian, QLocale::Russia);
}

DateEdit::DateEdit(QWidget *parent) : QLineEdit(parent), m_format(formatFor(dateLocale()))
{
    setMaxLength(kLength);
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);

    m_button = new QToolButton(this);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setCursor(Qt::ArrowCursor);
    m_button->setIcon(QIcon(calendarGlyph()));
    m_button->setIconSize(QSize(11, 11));
    // The button keeps the ordinary button look whatever the editor's colours.
    QPalette buttonPalette = QApplication::palette("QToolButton");
    buttonPalette.setResolveMask(~QPalette::ResolveMask(0));
    m_button->setPalette(buttonPalette);
    connect(m_button, &QToolButton::clicked, this, &DateEdit::dropDown);
    setTextMargins(0, 0, kButtonWidth, 0);

    // Whatever reaches the text by another way than our own editing still
    // ends in the mask.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_updating)
            takeText();
    });
    putText(m_format.blank(), 0);
}

DateEdit::~DateEdit()
{
    // The popup was created without a parent, so nothing else deletes it. The calendar inside is
    // its child and goes with it.
    delete m_popup;
}

// QLineEdit::setText() is not virtual, so a call through a QLineEdit pointer bypasses this and is
// fitted by way of textChanged.
void DateEdit::setText(const QString &text)
{
    putText(m_format.fit(text), 0);
}

bool DateEdit::isBlank() const
{
    return text() == m_format.blank();
}

QDate DateEdit::date() const
{
    return m_format.parse(text(), today());
}

QDate DateEdit::today()
{
    const auto &source = todaySource();
    return source ? source() : QDate::currentDate();
}

void DateEdit::setTodaySource(std::function<QDate()> source)
{
    todaySource() = std::move(source);
}

void DateEdit::putText(const QString &text, int cursor)
{
    // The former value is restored, not false, so a nested call made from a textChanged slot
    // doesn't lift the outer call's flag early.
    const bool was = m_updating;
    m_updating = true;
    QLineEdit::setText(text);
    // Has to follow setText(), which moves the cursor to the end.
    setCursorPosition(qBound(0, cursor, kLength));
    m_updating = was;
}

void DateEdit::takeText()
{
    const QString t = QLineEdit::text();
    const QString fitted = m_format.fit(t);
    if (fitted != t)
        putText(fitted, cursorPosition());
}

// A valid date is written out in full; a blank or impossible one is replaced by today's.
void DateEdit::redisplay()
{
    const QDate d = date();
    putText(m_format.format(d.isValid() ? d : today()), 0);
}

// ---------------------------------------------------------------------------
// Typing

void DateEdit::blankRange(QString &s, int from, int to) const
{
    // The range is clipped to the text, and separators are passed over, so the length and the mask
    // survive.
    for (int i = qMax(0, from); i < qMin(to, kLength); ++i) {
        if (!m_format.isSeparatorAt(i))
            s[i] = u' ';
    }
}

int DateEdit::blankSelection(QString &s) const
{
    if (!hasSelectedText())
        return -1;
    const int from = selectionStart();
    blankRange(s, from, from + int(selectedText().size()));
    return from;
}

int DateEdit::skipSeparators(int pos) const
{
    while (pos < kLength && m_format.isSeparatorAt(pos))
        ++pos;
    return pos;
}

void DateEdit::typeChar(QChar c)
{
    QString s = text();
    const int selected = blankSelection(s);
    int pos = skipSeparators(selected >= 0 ? selected : cursorPosition());
    if (pos < kLength) {
        s[pos] = c;
        pos = skipSeparators(pos + 1);
    }
    putText(s, pos);
}

void DateEdit::backspace()
{
    QString s = text();
    if (const int from = blankSelection(s); from >= 0) {
        putText(s, from);
        return;
    }
    int pos = cursorPosition() - 1;
    while (pos >= 0 && m_format.isSeparatorAt(pos))
        --pos;
    if (pos < 0)
        return;
    s[pos] = u' ';
    putText(s, pos);
}

void DateEdit::deleteForward()
{
    QString s = text();
    int cursor = blankSelection(s);
    if (cursor < 0) {
        cursor = cursorPosition();
        const int pos = skipSeparators(cursor);
        if (pos >= kLength)
            return;
        s[pos] = u' ';
    }
    putText(s, cursor);
}

void DateEdit::paste()
{
    const QString clip = QGuiApplication::clipboard()->text();
    QString s = text();
    const int selected = blankSelection(s);
    int pos = selected >= 0 ? selected : cursorPosition();
    // As if typed: digits fill the digit positions from the cursor on,
    // everything else is passed over.
    for (QChar c : clip) {
        if (!isAsciiDigit(c))
            continue;
        pos = skipSeparators(pos);
        if (pos >= kLength)
            break;
        s[pos++] = c;
    }
    putText(s, pos);
}

void DateEdit::cut()
{
    if (!hasSelectedText())
        return;
    // Copying comes first, because deleteForward() blanks the selected text.
    copy();
    deleteForward();
}

void DateEdit::keyPressEvent(QKeyEvent *e)
{
    if (e == QKeySequence::Paste) {
        paste();
        return;
    }
    if (e == QKeySequence::Cut) {
        cut();
        return;
    }
    // Swallowed, because putText() goes through QLineEdit::setText(), which clears the undo
    // history.
    if (e == QKeySequence::Undo || e == QKeySequence::Redo) {
        e->accept();
        return;
    }
    // Keys of the numeric pad count as plain ones. Shift remains in mods, so Shift+Backspace falls
    // through to the line editor, whose change is then undone.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if ((e->key() == Qt::Key_Down && mods == Qt::AltModifier) || (e->key() == Qt::Key_F4 && mods == Qt::NoModifier)) {
        dropDown();
        return;
    }
    if (e->key() == Qt::Key_Backspace && mods == Qt::NoModifier) {
        backspace();
        return;
    }
    if (e->key() == Qt::Key_Delete && mods == Qt::NoModifier) {
        deleteForward();
        return;
    }
    const QString t = e->text();
    // Printable characters end here whether used or not, so letters never reach the line editor.
    if (t.size() == 1 && t[0].isPrint() && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        if (isAsciiDigit(t[0]))
            typeChar(t[0]);
        e->accept();
        return;
    }
    // Moving, selecting, copying: the line editor's own. Anything of its
    // that would change the text (deleting words and the like) is undone.
    const QString before = text();
    // Kept for putting back after a change of text. If the text is the same, the cursor and
    // selection the line editor has set are left alone.
    const int cursor = cursorPosition();
    QLineEdit::keyPressEvent(e);
    if (text() != before)
        putText(before, cursor);
}

void DateEdit::inputMethodEvent(QInputMethodEvent *e)
{
    // Composed text can only be digits; pass those on as typing.
    for (QChar c : e->commitString()) {
        if (isAsciiDigit(c))
            typeChar(c);
    }
    // The base class is not called, so text still being composed is not shown in the field.
    e->accept();
}

void DateEdit::contextMenuEvent(QContextMenuEvent *e)
{
    // The usual commands, with the editor's own masked cutting and pasting.
    QMenu menu(this);
    const bool selected = hasSelectedText();
    // The texts are looked up under QLineEdit, so Qt's own translation can supply them.
    QAction *a = menu.addAction(QLineEdit::tr("Cu&t"), this, &DateEdit::cut);
    a->setEnabled(selected && !isReadOnly());
    a = menu.addAction(QLineEdit::tr("&Copy"), this, &DateEdit::copy);
    a->setEnabled(selected);
    a = menu.addAction(QLineEdit::tr("&Paste"), this, &DateEdit::paste);
    a->setEnabled(!isReadOnly() && !QGuiApplication::clipboard()->text().isEmpty());
    a = menu.addAction(QLineEdit::tr("Delete"), this, &DateEdit::deleteForward);
    a->setEnabled(selected && !isReadOnly());
    menu.addSeparator();
    menu.addAction(QLineEdit::tr("Select All"), this, &DateEdit::selectAll);
    menu.exec(e->globalPos());
}

// ---------------------------------------------------------------------------
// Display, leaving, locale

void DateEdit::showEvent(QShowEvent *e)
{
    QLineEdit::showEvent(e);
    // Only the first showing fills in a date; later ones keep what the user has entered.
    if (!m_displayed) {
        m_displayed = true;
        redisplay();
    }
}

void DateEdit::changeEvent(QEvent *e)
{
    QLineEdit::changeEvent(e);
    if (e->type() != QEvent::LocaleChange)
        return;
    // The format stays Russian; a displayed editor re-derives its text as
    // on its first display.
    if (m_displayed)
        redisplay();
}

void DateEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // Only a move to another control of the same window is a leaving; a
    // message box, the calendar or another program taking the focus is not.
    const QWidget *to = QApplication::focusWidget();
    // m_checking is set while checkOnExit() shows its box and takes the focus back, so those focus
    // changes don't start a second check.
    if (m_checking || !to || to == this || to->window() != window())
        return;
    checkOnExit();
}

// Returns true for a blank or valid entry. Otherwise it reports the error, brings the focus back
// and returns false.
bool DateEdit::checkOnExit()
{
    if (isBlank())
        return true;
    const QDate d = date();
    if (d.isValid()) {
        // Completes a short entry: with today in 2024, day 1, month 2 and year 24 become
        // 01.02.2024 in DMY. A text already complete is not set again, so the cursor stays where
        // it is.
        const QString full = m_format.format(d);
        if (full != text())
            putText(full, 0);
        return true;
    }
    m_checking = true;
    const QString shown = text();
    Application::showException(QStringLiteral("''") + shown + QStringLiteral("'' - неверная дата"));
    // The message box runs an event loop, during which the editor may have been hidden or
    // disabled.
    if (isVisible() && isEnabled()) {
        window()->activateWindow();
        setFocus(Qt::OtherFocusReason);
    }
    m_checking = false;
    return false;
}

// ---------------------------------------------------------------------------
// Calendar

void DateEdit::resizeEvent(QResizeEvent *e)
{
    QLineEdit::resizeEvent(e);
    const int inset = 2;
    m_button->setGeometry(width() - inset - kButtonWidth, inset, kButtonWidth, height() - 2 * inset);
}

void DateEdit::dropDown()
{
    if (isReadOnly() || !isEnabled())
        return;
    if (!m_popup) {
        m_popup = new CalendarPopup(m_button);
        auto *layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(1, 1, 1, 1);
        m_calendar = new QCalendarWidget(m_popup);
        m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        layout->addWidget(m_calendar);
        connect(m_calendar, &QCalendarWidget::clicked, this, &DateEdit::calendarPicked);
        connect(m_calendar, &QCalendarWidget::activated, this, &DateEdit::calendarPicked);
    }
    m_calendar->setLocale(dateLocale());
    m_calendar->setFirstDayOfWeek(dateLocale().firstDayOfWeek());
    const QDate d = date();
    m_calendar->setSelectedDate(d.isValid() ? d : today());

    m_popup->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    const QSize size = m_popup->sizeHint();
    if (const QScreen *screen = this->screen()) {
        const QRect avail = screen->availableGeometry();
        if (at.y() + size.height() > avail.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
        at.setX(qBound(avail.left(), at.x(), qMax(avail.left(), avail.right() - size.width())));
    }
    m_popup->move(at);
    m_popup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void DateEdit::calendarPicked(QDate date)
{
    if (!date.isValid())
        return;
    putText(m_format.format(date), kLength);
    // Hidden, not deleted: the signal being handled comes from the calendar inside the popup, and
    // dropDown() will show it again.
    if (m_popup)
        m_popup->hide();
    setFocus(Qt::PopupFocusReason);
}
