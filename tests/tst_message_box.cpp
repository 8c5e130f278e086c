// The standard message box as the user meets it: caption, button order on
// any desktop, and its place on the screen whatever the length of its text.
#include "MessageDlg.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QScreen>
#include <QStyleFactory>

namespace
{

// The gaps left and right (above and below) of the window differ by at
// most the odd pixel.
void verifyCentred(const QRect &frame)
{
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    QVERIFY2(qAbs((frame.left() - s.left()) - (s.right() - frame.right())) <= 1,
             qPrintable(QStringLiteral("left %1, width %2").arg(frame.left()).arg(frame.width())));
    QVERIFY2(qAbs((frame.top() - s.top()) - (s.bottom() - frame.bottom())) <= 1,
             qPrintable(QStringLiteral("top %1, height %2").arg(frame.top()).arg(frame.height())));
}

// The application's style with the button order of another desktop.
class DesktopOrder : public QProxyStyle
{
public:
    explicit DesktopOrder(int layout) : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), m_layout(layout)
    {
    }
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_DialogButtonLayout)
            return m_layout;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    int m_layout;
};

} // namespace

class TestMessageBox final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void question_data()
    {
        QTest::addColumn<int>("desktopOrder");
        QTest::addColumn<int>("length");
        QTest::newRow("Windows order, short") << int(QDialogButtonBox::WinLayout) << 1;
        QTest::newRow("Windows order, long") << int(QDialogButtonBox::WinLayout) << 20;
        QTest::newRow("GNOME order, short") << int(QDialogButtonBox::GnomeLayout) << 1;
        QTest::newRow("GNOME order, long") << int(QDialogButtonBox::GnomeLayout) << 20;
        QTest::newRow("macOS order, long") << int(QDialogButtonBox::MacLayout) << 20;
        QTest::newRow("KDE order, short") << int(QDialogButtonBox::KdeLayout) << 1;
    }
    void question()
    {
        QFETCH(int, desktopOrder);
        QFETCH(int, length);
        QApplication::setStyle(new DesktopOrder(desktopOrder));
        const auto restore = qScopeGuard([] { QApplication::setStyle(QStringLiteral("Fusion")); });

        const QString text =
            QStringLiteral("Удалить \"%1\" ?").arg(QStringLiteral("Жигули ").repeated(length).trimmed());
        QString caption;
        QRect frame;
        int yes = -1, no = -1;
        TestSupport::whenModal([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            QVERIFY(QTest::qWaitForWindowExposed(box));
            caption = box->windowTitle();
            frame = box->frameGeometry();
            yes = box->button(QMessageBox::Yes)->mapToGlobal(QPoint()).x();
            no = box->button(QMessageBox::No)->mapToGlobal(QPoint()).x();
            const Qt::WindowFlags flags = box->windowFlags();
            QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
            QTest::keyClick(box, Qt::Key_Escape);
        });
        const auto answer = MessageDlg::show(text, MessageDlg::Kind::Confirmation, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(answer, QMessageBox::No);
        QCOMPARE(caption, QStringLiteral("Подтверждение"));
        QVERIFY2(yes >= 0 && yes < no, "Нет stands left of Да");
        verifyCentred(frame);
    }

    // The error box of the whole program: the program's title as caption,
    // centred like every other box.
    void errorBox()
    {
        QString caption, text;
        QRect frame;
        TestSupport::whenModal([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            QVERIFY(QTest::qWaitForWindowExposed(box));
            caption = box->windowTitle();
            text = box->text();
            frame = box->frameGeometry();
            QCOMPARE(box->icon(), QMessageBox::Critical);
            box->button(QMessageBox::Ok)->click();
        });
        Application::showException(QStringLiteral("Невозможно записать на ") +
                                   QStringLiteral("/очень длинный").repeated(12));
        QCOMPARE(caption, QStringLiteral("Velsinor"));
        QVERIFY(text.endsWith(u'.'));
        verifyCentred(frame);
    }
};

VELSINOR_TEST_MAIN(TestMessageBox)
#include "tst_message_box.moc"
