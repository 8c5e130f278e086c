/*
 * Opens the main window in a directory without a data file, checks its size, empty list and
 * disabled delete button, and confirms that destroying it creates no file.
 */
#include "Main/Main.h"
#include "TestSupport.h"

class TestMainSmoke final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensEmptyWithoutFile()
    {
        TestSupport::WorkDir dir;
        {
            TfmMain form;
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            QCOMPARE(form.size(), QSize(600, 398));
            QCOMPARE(form.records()->count(), 0);
            QVERIFY(!form.BtnDel->isEnabled());
        }
        QVERIFY(!QFile::exists(dir.file(QStringLiteral("Velsinor.ini"))));
    }
};

VELSINOR_TEST_MAIN(TestMainSmoke)
#include "tst_main_smoke.moc"
