#include "MessageDlg.h"

#include "ModalFrame.h"
#include "Screen.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QProxyStyle>
#include <QPushButton>

namespace MessageDlg
{

QString captionFor(Kind kind)
{
    switch (kind) {
    case Kind::Warning:
        return QStringLiteral("Предупреждение");
    case Kind::Error:
        return QStringLiteral("Ошибка");
    case Kind::Information:
        return QStringLiteral("Информация");
    case Kind::Confirmation:
        return QStringLiteral("Подтверждение");
    }
    return {};
}

namespace
{

QMessageBox::Icon iconFor(Kind kind)
{
    switch (kind) {
    case Kind::Warning:
        return QMessageBox::Warning;
    case Kind::Error:
        return QMessageBox::Critical;
    case Kind::Information:
        return QMessageBox::Information;
    case Kind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QString textFor(QMessageBox::StandardButton b)
{
    switch (b) {
    case QMessageBox::Yes:
        return QStringLiteral("&Да");
    case QMessageBox::No:
        return QStringLiteral("&Нет");
    case QMessageBox::Ok:
        return QStringLiteral("OK");
    case QMessageBox::Cancel:
        return QStringLiteral("Отмена");
    case QMessageBox::Abort:
        return QStringLiteral("&Прервать");
    case QMessageBox::Retry:
        return QStringLiteral("&Повтор");
    case QMessageBox::Ignore:
        return QStringLiteral("&Пропустить");
    default:
        return {};
    }
}

// Yes left of No, OK left of Cancel, whatever order the desktop prefers.
class WindowsButtonOrder : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_DialogButtonLayout)
            return QDialogButtonBox::WinLayout;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

class Box : public QMessageBox
{
public:
    Box(Kind kind, const QString &caption, const QString &text, QMessageBox::StandardButtons buttons)
        : QMessageBox(iconFor(kind), caption, text, buttons)
    {
        ModalFrame::apply(this, ModalFrame::CloseBox::Shown);
        if (auto *row = findChild<QDialogButtonBox *>()) {
            auto *order = new WindowsButtonOrder;
            order->setParent(this);
            row->setStyle(order);
        }
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        // The box takes its final size only here.
        QMessageBox::showEvent(event);
        Screen::centre(this);
    }
};

} // namespace

QMessageBox::StandardButton show(const QString &text, Kind kind, QMessageBox::StandardButtons buttons)
{
    return show(captionFor(kind), text, kind, buttons);
}

QMessageBox::StandardButton show(const QString &caption, const QString &text, Kind kind,
                                 QMessageBox::StandardButtons buttons)
{
    Box box(kind, caption, text, buttons);
    box.setTextFormat(Qt::PlainText);
    static const QMessageBox::StandardButton order[] = {QMessageBox::Yes,    QMessageBox::No,    QMessageBox::Ok,
                                                        QMessageBox::Cancel, QMessageBox::Abort, QMessageBox::Retry,
                                                        QMessageBox::Ignore};
    QAbstractButton *first = nullptr;
    for (QMessageBox::StandardButton b : order) {
        if (QAbstractButton *button = box.button(b)) {
            button->setText(textFor(b));
            if (!first)
                first = button;
        }
    }
    if (auto *def = qobject_cast<QPushButton *>(first))
        box.setDefaultButton(def);
    if (QAbstractButton *esc = box.button(QMessageBox::Cancel))
        box.setEscapeButton(esc);
    else if (QAbstractButton *no = box.button(QMessageBox::No))
        box.setEscapeButton(no);
    else if (QAbstractButton *ok = box.button(QMessageBox::Ok))
        box.setEscapeButton(ok);

    box.exec();
    const auto answer = box.standardButton(box.clickedButton());
    return answer == QMessageBox::NoButton ? QMessageBox::No : answer;
}

} // namespace MessageDlg
