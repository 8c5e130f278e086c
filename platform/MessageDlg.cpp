#include "MessageDlg.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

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

} // namespace

QMessageBox::StandardButton show(const QString &text, Kind kind, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(iconFor(kind), captionFor(kind), text, buttons);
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

    box.adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r = box.frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        box.move(r.topLeft());
    }
    box.exec();
    const auto answer = box.standardButton(box.clickedButton());
    return answer == QMessageBox::NoButton ? QMessageBox::No : answer;
}

} // namespace MessageDlg
