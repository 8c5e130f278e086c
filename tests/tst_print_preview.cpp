// The print flow from the main window's Print button to the preview window:
// the preview opens beside the main window without blocking it, answers its
// keys and toolbar, prints and saves what the record held when it was
// opened, and closes with the main window.

#include "Main/Main.h"
#include "Print/Print.h"
#include "ReportPreview.h"
#include "ShapeHint.h"
#include "TestSupport.h"

#include <QFileDialog>
#include <QHelpEvent>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

namespace
{

QList<ReportPreview *> previews()
{
    QList<ReportPreview *> out;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *p = qobject_cast<ReportPreview *>(w); p && p->isVisible())
            out.append(p);
    }
    return out;
}

QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfInfo(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A main window with two records, the first selected.
struct Session {
    TestSupport::WorkDir dir;
    std::unique_ptr<TfmMain> form = std::make_unique<TfmMain>();
    AttorneyRecord *first = nullptr;
    AttorneyRecord *second = nullptr;

    Session()
    {
        AttorneyList *list = form->records();
        first = list->add();
        list->setCaption(first, QStringLiteral("ВАЗ-21093"));
        list->setValue(first, RecordField::FIO1, QStringLiteral("Иванов Иван Иванович"));
        list->setValue(first, RecordField::DateON, QStringLiteral("22.08.2000"));
        second = list->add();
        list->setCaption(second, QStringLiteral("Москвич-412"));
        list->setValue(second, RecordField::FIO1, QStringLiteral("Кузнецов Кузьма Кузьмич"));
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("main window not exposed");
        form->selectRecord(first);
    }

    // Clicks Print and returns the preview that opened.
    ReportPreview *print()
    {
        const QList<ReportPreview *> before = previews();
        TestSupport::clickButton(form->BtnPrint);
        for (int i = 0; i < 200; ++i) {
            for (ReportPreview *p : previews()) {
                if (!before.contains(p))
                    return p;
            }
            QTest::qWait(10);
        }
        return nullptr;
    }
};

bool activate(QWidget *w)
{
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

class TestPrintPreview final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The preview stands beside the main window: not modal, the main
    // window's buttons still work, a second print opens a second preview,
    // and no report form is left behind.
    void opensWithoutBlocking()
    {
        Session s;
        QPointer<ReportPreview> one = s.print();
        QVERIFY(one);
        QCOMPARE(one->windowTitle(), QStringLiteral("Velsinor"));
        QVERIFY(one->isWindow());
        QCOMPARE(one->windowModality(), Qt::NonModal);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(s.form->isEnabled() && s.form->BtnPrint->isEnabled());
        QVERIFY(qApp->findChildren<TfmPrint *>().isEmpty());
        QCOMPARE(fmPrint, nullptr);

        QPointer<ReportPreview> two = s.print();
        QVERIFY(two && two != one);
        QVERIFY(one && one->isVisible());
        QCOMPARE(previews().size(), 2);
        QVERIFY(qApp->findChildren<TfmPrint *>().isEmpty());

        // The main window still edits its list while both are open.
        s.form->selectRecord(s.second);
        QCOMPARE(s.form->lblFIO1->text(), QStringLiteral("Кузнецов Кузьма Кузьмич"));
        one->close();
        two->close();
        flushDeletes();
        QVERIFY(!one && !two);
    }

    // Esc closes, Ctrl++ and Ctrl+- zoom within their limits.
    void keys()
    {
        Session s;
        QPointer<ReportPreview> p = s.print();
        QVERIFY(p);
        QVERIFY(activate(p));
        p->setZoom(1.0);
        QTest::keyClick(p, Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY(p->zoom() > 1.0);
        const qreal bigger = p->zoom();
        QTest::keyClick(p, Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(p, Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY(p->zoom() < 1.0 && p->zoom() < bigger);
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(p, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(p->zoom(), ReportPreview::kMinZoom);
        QVERIFY(!p->zoomOutAction()->isEnabled());
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(p, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(p->zoom(), ReportPreview::kMaxZoom);

        QTest::keyClick(p, Qt::Key_Escape);
        flushDeletes();
        QVERIFY(!p);
        QVERIFY(s.form->isVisible());
    }

    // Ctrl+P opens the printer dialog at one copy; printing writes the one
    // page under the document name "Velsinor", and the preview stays open.
    void printsFromDialog()
    {
        Session s;
        QPointer<ReportPreview> p = s.print();
        QVERIFY(p);
        QVERIFY(activate(p));
        const QString out = s.dir.file(QStringLiteral("printed.pdf"));
        p->printer().setOutputFileName(out);
        int copies = -1;
        QString docName;
        bool sawDialog = false;
        TestSupport::whenModal([&](QWidget *w) {
            auto *dialog = qobject_cast<QPrintDialog *>(w);
            sawDialog = dialog != nullptr;
            if (!dialog) {
                w->close();
                return;
            }
            copies = dialog->printer()->copyCount();
            docName = dialog->printer()->docName();
            if (auto *spin = dialog->findChild<QSpinBox *>(QStringLiteral("copies")))
                spin->setValue(2);
            dialog->accept();
        });
        QTest::keyClick(p, Qt::Key_P, Qt::ControlModifier);
        QTRY_VERIFY(sawDialog);
        QCOMPARE(copies, 1);
        QCOMPARE(docName, QStringLiteral("Velsinor"));
        QTRY_VERIFY(QFile::exists(out));
        const QString info = pdfInfo(out);
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Velsinor\\n"))), qPrintable(info));
        QVERIFY(pdfText(out).contains(QStringLiteral("Иванов Иван Иванович")));
        QVERIFY(p && p->isVisible());
        QCOMPARE(p->printer().copyCount(), 2);

        // The next print starts from one copy again; cancelling prints nothing.
        QFile::remove(out);
        copies = -1;
        TestSupport::whenModal([&](QWidget *w) {
            if (auto *dialog = qobject_cast<QPrintDialog *>(w))
                copies = dialog->printer()->copyCount();
            w->close();
        });
        p->printAction()->trigger();
        QCOMPARE(copies, 1);
        QVERIFY(!QFile::exists(out));
        p->close();
    }

    // The toolbar's PDF button offers the report's name in the current
    // directory and saves the page there. (The dialog applies its first
    // selection once its directory has loaded, so the test takes that
    // suggestion rather than racing it with a name of its own.)
    void savesPdf()
    {
        Session s;
        QPointer<ReportPreview> p = s.print();
        QVERIFY(p);
        const QString out = s.dir.file(QStringLiteral("Velsinor"));
        QToolButton *button = nullptr;
        for (QToolButton *b : p->findChildren<QToolButton *>()) {
            if (b->defaultAction() == p->savePdfAction())
                button = b;
        }
        QVERIFY(button);
        TestSupport::whenModal([&](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            QVERIFY(dialog);
            static_cast<QDialog *>(dialog)->accept();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(QFile::exists(out + QStringLiteral(".pdf")));
        const QString text = pdfText(out + QStringLiteral(".pdf"));
        QVERIFY(text.contains(QStringLiteral("ДОВЕРЕННОСТЬ")));
        QVERIFY(text.contains(QStringLiteral("Иванов Иван Иванович")));
        p->close();
    }

    // The preview keeps the record as it was: editing or deleting it later
    // changes nothing there, and the next print shows only its own record.
    void showsTheRecordAsPrinted()
    {
        Session s;
        QPointer<ReportPreview> p = s.print();
        QVERIFY(p);
        s.form->records()->setValue(s.first, RecordField::FIO1, QStringLiteral("Петров Пётр Петрович"));
        s.form->records()->setCaption(s.first, QStringLiteral("ГАЗ-24"));
        const QString before = s.dir.file(QStringLiteral("before.pdf"));
        p->page().writePdf(before);
        QVERIFY(pdfText(before).contains(QStringLiteral("Иванов Иван Иванович")));
        QVERIFY(pdfText(before).contains(QStringLiteral("ВАЗ-21093")));
        s.form->records()->remove(s.first);
        flushDeletes();
        const QString after = s.dir.file(QStringLiteral("after.pdf"));
        p->page().writePdf(after);
        QCOMPARE(pdfText(after), pdfText(before));

        s.form->selectRecord(s.second);
        QPointer<ReportPreview> q = s.print();
        QVERIFY(q);
        const QString other = s.dir.file(QStringLiteral("other.pdf"));
        q->page().writePdf(other);
        const QString text = pdfText(other);
        QVERIFY(text.contains(QStringLiteral("Кузнецов Кузьма Кузьмич")));
        QVERIFY(!text.contains(QStringLiteral("Иванов")) && !text.contains(QStringLiteral("22.08.2000")));
        p->close();
        q->close();
    }

    // Closing the main window closes every open preview and saves the list.
    void closeWithTheMainWindow()
    {
        Session s;
        QPointer<ReportPreview> one = s.print();
        QPointer<ReportPreview> two = s.print();
        QVERIFY(one && two);
        s.form->close();
        s.form.reset();
        flushDeletes();
        QVERIFY(!one && !two);
        QVERIFY(QFile::exists(s.dir.file(QStringLiteral("Velsinor.ini"))));
    }

    // Closing a preview while the program runs does not end it.
    void closingPreviewKeepsRunning()
    {
        Session s;
        QPointer<ReportPreview> p = s.print();
        QVERIFY(p);
        QGuiApplication::setQuitOnLastWindowClosed(true);
        QTimer::singleShot(50, p, &QWidget::close);
        QTimer::singleShot(400, qApp, [] { QCoreApplication::exit(7); });
        const int rc = QCoreApplication::exec();
        QGuiApplication::setQuitOnLastWindowClosed(false);
        QCOMPARE(rc, 7);
        flushDeletes();
        QVERIFY(!p);
        QVERIFY(s.form->isVisible());
    }

    // Toolbar tips come up in the program's shaped hint.
    void toolbarTips()
    {
        Session s;
        QPointer<ReportPreview> p = s.print();
        QVERIFY(p);
        auto *hint = s.form->findChild<ShapeHint *>();
        QVERIFY(hint);
        QStringList tips;
        for (QToolButton *b : p->findChildren<QToolButton *>()) {
            if (!b->defaultAction())
                continue;
            QHelpEvent help(QEvent::ToolTip, b->rect().center(), b->mapToGlobal(b->rect().center()));
            QApplication::sendEvent(b, &help);
            QVERIFY(hint->currentHint() && hint->currentHint()->isVisible());
            tips.append(hint->currentText());
            hint->hideHint();
        }
        QVERIFY(tips.contains(QStringLiteral("Печать (Ctrl+P)")));
        QVERIFY(tips.contains(QStringLiteral("Закрыть (Esc)")));
        QVERIFY(tips.contains(QStringLiteral("Увеличить (Ctrl++)")));
        p->close();
    }
};

VELSINOR_TEST_MAIN(TestPrintPreview)
#include "tst_print_preview.moc"
