// The real windows under a real window manager: an X server of its own
// (Xvfb) with openbox, and a GNOME desktop setting. What the window manager
// is told (captions, allowed actions) is read back from the server with
// xprop. Skipped where Xvfb, openbox or xprop is missing.
#include "About/About.h"
#include "Edit/Edit.h"
#include "Main/Main.h"
#include "MessageDlg.h"
#include "ReportPreview.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <sys/prctl.h>

namespace
{

// Xvfb on a display number it picks itself, openbox on it.
class Desktop
{
public:
    Desktop()
    {
        for (const char *tool : {"Xvfb", "openbox", "xprop"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                m_missing = QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool));
                return;
            }
        }
        // A crashed test must not leave its X server behind.
        for (QProcess *p : {&m_server, &m_wm})
            p->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
        QByteArray number;
        while (!number.contains('\n') && m_server.waitForReadyRead(10000))
            number += m_server.readAllStandardOutput();
        if (number.trimmed().isEmpty()) {
            m_missing = QStringLiteral("Xvfb did not start");
            return;
        }
        m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        m_wm.setProcessEnvironment(env);
        m_wm.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        for (int i = 0; i < 100 && !wmRunning(); ++i)
            QThread::msleep(50);
        if (!wmRunning())
            m_missing = QStringLiteral("openbox did not start");
    }
    ~Desktop()
    {
        for (QProcess *p : {&m_wm, &m_server}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000))
                    p->kill();
                p->waitForFinished(5000);
            }
        }
    }
    QString missing() const { return m_missing; }
    QString display() const { return m_display; }

    // A property of a window as xprop prints it, strings in UTF-8.
    QString property(WId window, const char *name) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        p.setProcessEnvironment(env);
        QStringList args;
        if (window)
            args << QStringLiteral("-id") << QString::number(window);
        else
            args << QStringLiteral("-root");
        args << QStringLiteral("-notype");
        if (qstrcmp(name, "_NET_WM_NAME") == 0)
            args << QStringLiteral("-f") << QString::fromLatin1(name) << QStringLiteral("8u");
        args << QString::fromLatin1(name);
        p.start(QStringLiteral("xprop"), args);
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

private:
    bool wmRunning() const { return property(0, "_NET_SUPPORTING_WM_CHECK").contains(u"window id"); }

    QString m_missing;
    QString m_display;
    QProcess m_server;
    QProcess m_wm;
};

Desktop *g_desktop = nullptr;

// The caption the window manager was given.
QString wmName(QWidget *w)
{
    const QString line = g_desktop->property(w->winId(), "_NET_WM_NAME");
    const qsizetype quote = line.indexOf(u'"');
    return quote < 0 ? line : line.mid(quote + 1).chopped(1);
}

// The actions the window manager offers on the window, once it has taken
// the window in.
QStringList allowedActions(QWidget *w)
{
    QString line;
    for (int i = 0; i < 100; ++i) {
        line = g_desktop->property(w->winId(), "_NET_WM_ALLOWED_ACTIONS");
        if (line.contains(u"_NET_WM_ACTION_"))
            break;
        QTest::qWait(20);
    }
    QStringList actions;
    static const QRegularExpression action(QStringLiteral("_NET_WM_ACTION_[A-Z_]+"));
    for (const QRegularExpressionMatch &m : action.globalMatch(line))
        actions << m.captured();
    return actions;
}

const QStringList kHidingActions = {
    QStringLiteral("_NET_WM_ACTION_MINIMIZE"), QStringLiteral("_NET_WM_ACTION_MAXIMIZE_HORZ"),
    QStringLiteral("_NET_WM_ACTION_MAXIMIZE_VERT"), QStringLiteral("_NET_WM_ACTION_FULLSCREEN")};

struct Seen {
    QString caption;
    QStringList actions;
    QList<uint> motif;
    bool active = false;
    QRect frame;
    QRect client;
    int yesX = -1;
    int noX = -1;
};

// What the window manager shows of `w`, read once it is on the screen.
Seen look(QWidget *w)
{
    Seen s;
    if (!QTest::qWaitForWindowExposed(w))
        return s;
    s.active = QTest::qWaitForWindowActive(w);
    s.actions = allowedActions(w);
    s.caption = wmName(w);
    const QString motif = g_desktop->property(w->winId(), "_MOTIF_WM_HINTS");
    for (const QString &n : motif.mid(motif.indexOf(u'=') + 1).split(u',', Qt::SkipEmptyParts))
        s.motif.append(n.trimmed().toUInt(nullptr, 0));
    // The window manager frames the window, and may move it, some time after
    // it shows: read the place once the frame stands still.
    QRect last;
    for (int i = 0, still = 0; i < 150 && still < 5; ++i) {
        QTest::qWait(20);
        const QRect frame = w->frameGeometry();
        still = (frame == last && frame != w->geometry()) ? still + 1 : 0;
        last = frame;
    }
    s.frame = w->frameGeometry();
    s.client = w->geometry();
    if (auto *box = qobject_cast<QMessageBox *>(w)) {
        if (QAbstractButton *yes = box->button(QMessageBox::Yes))
            s.yesX = yes->mapToGlobal(QPoint()).x();
        if (QAbstractButton *no = box->button(QMessageBox::No))
            s.noX = no->mapToGlobal(QPoint()).x();
    }
    return s;
}

// Looks at the next modal window, then closes it.
void lookAtModal(Seen *seen)
{
    TestSupport::whenModal([seen](QWidget *w) {
        auto closer = qScopeGuard([w = QPointer<QWidget>(w)] {
            if (w)
                w->close();
        });
        *seen = look(w);
    });
}

} // namespace

class TestWindowManager final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        if (!g_desktop->missing().isEmpty())
            QSKIP(qPrintable(g_desktop->missing()));
    }

    // Every window is named by its form alone; modal ones cannot be
    // minimised or maximised, and the editor has no caption buttons.
    void windows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("modal");
        QTest::newRow("main window") << QStringLiteral("main") << "Velsinor" << false;
        QTest::newRow("editor") << QStringLiteral("edit") << "Информация" << true;
        QTest::newRow("about box") << QStringLiteral("about") << "О программе" << true;
        QTest::newRow("delete question") << QStringLiteral("question") << "Подтверждение" << true;
        QTest::newRow("error box") << QStringLiteral("error") << "Velsinor" << true;
        QTest::newRow("preview") << QStringLiteral("preview") << "Velsinor" << false;
    }
    void windows()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(bool, modal);
        TestSupport::WorkDir dir;
        Seen seen;
        if (window == u"main") {
            TfmMain form;
            form.show();
            seen = look(&form);
        } else if (window == u"edit") {
            TfmEdit dialog;
            lookAtModal(&seen);
            dialog.exec();
        } else if (window == u"about") {
            TfmAbout box;
            lookAtModal(&seen);
            box.exec();
        } else if (window == u"question") {
            lookAtModal(&seen);
            MessageDlg::show(QStringLiteral("Удалить \"ВАЗ\" ?"), MessageDlg::Kind::Confirmation,
                             QMessageBox::Yes | QMessageBox::No);
        } else if (window == u"error") {
            lookAtModal(&seen);
            Application::showException(QStringLiteral("Невозможно записать на /nowhere"));
        } else {
            TfmMain form;
            AttorneyRecord *r = form.records()->add();
            form.records()->setCaption(r, QStringLiteral("ВАЗ"));
            form.show();
            form.selectRecord(r);
            form.BtnPrintClick();
            QWidget *preview = TestSupport::waitForWindow("ReportPreview");
            QVERIFY(preview);
            seen = look(preview);
            preview->close();
        }
        QCOMPARE(seen.caption, caption);
        QVERIFY2(seen.active, "the window does not get the keyboard");
        QVERIFY2(!seen.actions.isEmpty(), "the window manager offers nothing");
        if (modal) {
            for (const QString &a : kHidingActions)
                QVERIFY2(!seen.actions.contains(a), qPrintable(a));
        }
        if (modal) {
            // Window managers that go by the Motif hints: functions given,
            // neither minimise nor maximise, close only with a close box.
            QVERIFY(seen.motif.size() >= 3);
            QVERIFY(seen.motif[0] & 1);
            QCOMPARE(seen.motif[1] & (8 | 16), 0u);
            const bool closeBox = window != u"edit";
            QCOMPARE(bool(seen.motif[1] & 32), closeBox);
            if (closeBox)
                QVERIFY(seen.actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE")));
        }
    }

    // A window manager that closes the editor anyway (Alt+F4, a close
    // request) cancels it: the typed text is not taken.
    void editorClosedByTheWindowManager()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("wmctrl")).isEmpty())
            QSKIP("wmctrl is not installed");
        TfmEdit dialog;
        bool typed = false;
        TestSupport::whenModal([&](QWidget *w) {
            QVERIFY(QTest::qWaitForWindowExposed(w));
            dialog.edCarName->setFocus();
            TestSupport::typeText(dialog.edCarName, QStringLiteral("Новый"));
            typed = dialog.edCarName->text() == u"Новый";
            QProcess wmctrl;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("DISPLAY"), g_desktop->display());
            wmctrl.setProcessEnvironment(env);
            wmctrl.start(QStringLiteral("wmctrl"),
                         {QStringLiteral("-i"), QStringLiteral("-c"), QString::number(w->winId())});
            wmctrl.waitForFinished(10000);
            for (int i = 0; i < 250 && w->isVisible(); ++i)
                QTest::qWait(20);
            if (w->isVisible())
                dialog.SpeedButton1->click();
        });
        const int result = dialog.exec();
        QVERIFY(typed);
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(dialog.Tag, 0);
    }

    // A question with a long text stands in the middle of the screen, its
    // Yes left of No although the GNOME desktop orders them the other way.
    void questionUnderGnome_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("short") << 3;
        QTest::newRow("long") << 150;
    }
    void questionUnderGnome()
    {
        QFETCH(int, length);
        Seen seen;
        lookAtModal(&seen);
        MessageDlg::show(QStringLiteral("Удалить \"%1\" ?").arg(QString(length, u'Ж')), MessageDlg::Kind::Confirmation,
                         QMessageBox::Yes | QMessageBox::No);
        QVERIFY(seen.yesX >= 0 && seen.noX >= 0);
        QVERIFY2(seen.yesX < seen.noX, "Нет stands left of Да");
        // The window manager adds its frame after the box was placed.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY(qAbs(seen.client.center().x() - screen.center().x()) <= 1 + seen.frame.width() - seen.client.width());
        QVERIFY(qAbs(seen.client.center().y() - screen.center().y()) <= 1 + seen.frame.height() - seen.client.height());
    }
};

int main(int argc, char **argv)
{
    Desktop desktop;
    g_desktop = &desktop;
    if (desktop.missing().isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", desktop.display().toLatin1());
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    Application app(argc, argv);
    TestSupport::setupApplication();
    TestWindowManager tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_window_manager.moc"
