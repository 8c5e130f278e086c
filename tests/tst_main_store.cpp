// Loading Velsinor.ini into the main window and writing it back at exit.
#include "CodePages.h"
#include "IniFile.h"
#include "Main/Main.h"
#include "TestSupport.h"

#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <csignal>

namespace
{

QByteArray cp1251(const QString &s)
{
    QByteArray out;
    CodePages::encodeAppend(out, s);
    return out;
}

// The 27 keys in the order the file holds them.
QStringList allKeys()
{
    QStringList keys{QString::fromUtf16(kCaptionKey)};
    for (const char16_t *k : kFieldKeys)
        keys.append(QString::fromUtf16(k));
    return keys;
}

// A section with every key set to "<key>-<tag>".
QByteArray fullSection(const QByteArray &name, const QString &caption, const QString &tag)
{
    QString s = QStringLiteral("[") + QString::fromLatin1(name) + QStringLiteral("]\r\nCarName=") + caption +
                QStringLiteral("\r\n");
    for (const char16_t *k : kFieldKeys)
        s += QString::fromUtf16(k) + u'=' + QString::fromUtf16(k) + u'-' + tag + QStringLiteral("\r\n");
    return cp1251(s);
}

QStringList captions(const TfmMain &form)
{
    QStringList out;
    for (int i = 0; i < form.records()->count(); ++i)
        out.append(form.records()->at(i)->caption());
    return out;
}

bool catchesSignal(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

} // namespace

class TestMainStore final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void noFileNoRecordsCreatesNothing()
    {
        TestSupport::WorkDir dir;
        {
            TfmMain form;
            QCOMPARE(form.FWorkDir, dir.path());
            QCOMPARE(form.records()->count(), 0);
        }
        QVERIFY(!QFile::exists(dir.file(QStringLiteral("Velsinor.ini"))));
    }

    void loadsEverySectionAndRenumbersOnSave()
    {
        TestSupport::WorkDir dir;
        dir.write(QStringLiteral("Velsinor.ini"),
                  fullSection("words", QStringLiteral("Москвич"), QStringLiteral("m")) +
                      fullSection("7", QStringLiteral("ВАЗ-2107"), QStringLiteral("v")) +
                      cp1251(QStringLiteral("[other program]\r\nColor=red\r\n")) +
                      fullSection("7", QStringLiteral("ГАЗ-24"), QStringLiteral("g")));
        {
            TfmMain form;
            QCOMPARE(captions(form), QStringList({"", "ВАЗ-2107", "ГАЗ-24", "Москвич"}));
            // Sections of the same name keep their own values.
            QCOMPARE(form.records()->at(1)->value(RecordField::PassGiven2), QStringLiteral("PassGiven2-v"));
            QCOMPARE(form.records()->at(2)->value(RecordField::PassGiven2), QStringLiteral("PassGiven2-g"));
            QCOMPARE(form.records()->at(0)->value(RecordField::FIO2), QString());
            // Nothing selected after the load.
            QVERIFY(!form.selectedRecord());
            QVERIFY(!form.BtnDel->isEnabled());
            QVERIFY(!form.BtnEdit->isEnabled());
            QVERIFY(!form.BtnPrint->isEnabled());
        }
        const IniDocument saved = IniDocument::parse(dir.read(QStringLiteral("Velsinor.ini")));
        QCOMPARE(saved.sectionNames(), QStringList({"0", "1", "2", "3"}));
        QCOMPARE(saved.readString(0, u"CarName"), QString());
        QCOMPARE(saved.readString(0, u"Color"), QString()); // foreign keys are dropped
        QCOMPARE(saved.readString(1, u"CarName"), QStringLiteral("ВАЗ-2107"));
        QCOMPARE(saved.readString(2, u"FIO1"), QStringLiteral("FIO1-g"));
        QCOMPARE(saved.readString(3, u"CarName"), QStringLiteral("Москвич"));
    }

    void savesExactlyTheRecordFormat()
    {
        TestSupport::WorkDir dir;
        dir.write(QStringLiteral("Velsinor.ini"), cp1251(QStringLiteral("[x]\r\ncarname=Ока\r\nfio1=Петров\r\n")));
        {
            TfmMain form;
        }
        QString expected = QStringLiteral("[0]\r\n");
        for (const QString &k : allKeys())
            expected += k + u'=' +
                        (k == u"CarName" ? QStringLiteral("Ока")
                         : k == u"FIO1"  ? QStringLiteral("Петров")
                                         : QString()) +
                        QStringLiteral("\r\n");
        QCOMPARE(dir.read(QStringLiteral("Velsinor.ini")), cp1251(expected));
    }

    void tricky_values_survive_a_run()
    {
        TestSupport::WorkDir dir;
        const QStringList values = {QStringLiteral("  ВАЗ  "), QStringLiteral("\"Нива\""), QStringLiteral("'УАЗ'"),
                                    QStringLiteral("Škoda Ω"), QStringLiteral("a=b;c[d]")};
        {
            TfmMain form;
            for (const QString &v : values) {
                AttorneyRecord *r = form.records()->add();
                form.records()->setCaption(r, v);
                form.records()->setValue(r, RecordField::FIO1, v);
            }
        }
        QVERIFY(dir.read(QStringLiteral("Velsinor.ini")).startsWith("\xFF\xFE")); // a character Windows-1251 lacks
        {
            TfmMain form;
            QCOMPARE(form.records()->count(), values.size());
            QStringList back;
            for (int i = 0; i < form.records()->count(); ++i) {
                QCOMPARE(form.records()->at(i)->value(RecordField::FIO1), form.records()->at(i)->caption());
                back.append(form.records()->at(i)->caption());
            }
            back.sort();
            QStringList sorted = values;
            sorted.sort();
            QCOMPARE(back, sorted);
        }
    }

    void emptiedListKeepsFileWithoutSections()
    {
        TestSupport::WorkDir dir;
        dir.write(QStringLiteral("Velsinor.ini"), fullSection("0", QStringLiteral("ЗИЛ"), QStringLiteral("z")));
        {
            TfmMain form;
            form.records()->remove(form.records()->at(0));
        }
        QVERIFY(QFile::exists(dir.file(QStringLiteral("Velsinor.ini"))));
        QCOMPARE(IniDocument::parse(dir.read(QStringLiteral("Velsinor.ini"))).sectionCount(), 0);
    }

    void failedSaveReportsAndKeepsWhatWasThere()
    {
        TestSupport::WorkDir dir;
        // A directory in place of the data file cannot be replaced, even by root.
        QDir(dir.path()).mkdir(QStringLiteral("Velsinor.ini"));
        QString shown, caption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        {
            TfmMain form;
            AttorneyRecord *r = form.records()->add();
            form.records()->setCaption(r, QStringLiteral("Волга"));
            TestSupport::whenModal([&](QWidget *w) {
                auto *box = qobject_cast<QMessageBox *>(w);
                QVERIFY(box);
                shown = box->text();
                caption = box->windowTitle();
                icon = box->icon();
                box->accept();
            });
        }
        QCOMPARE(shown, QStringLiteral("Невозможно записать на ") + dir.file(QStringLiteral("Velsinor.ini")) + u'.');
        QCOMPARE(caption, QStringLiteral("Velsinor"));
        QCOMPARE(icon, QMessageBox::Critical);
        QVERIFY(QFileInfo(dir.file(QStringLiteral("Velsinor.ini"))).isDir());
    }

    void badFilesLoadWhatIsThere_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("records");
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("binary") << QByteArray("\x00\x01\xFF\x7F\n[\x00]\r\n\x8E", 11) << 1;
        QTest::newRow("truncated") << QByteArray("[0]\r\nCarName=ВАЗ\r\nFIO2=Ив") << 1;
        QTest::newRow("keys before any section") << QByteArray("CarName=x\r\n[0]\r\nFIO2=y\r\n") << 1;
        QTest::newRow("half a BOM") << QByteArray("\xFF\xFE[", 3) << 0;
    }
    void badFilesLoadWhatIsThere()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, records);
        TestSupport::WorkDir dir;
        dir.write(QStringLiteral("Velsinor.ini"), file);
        TfmMain form;
        QCOMPARE(form.records()->count(), records);
    }

    void manySectionsAndHugeValues()
    {
        TestSupport::WorkDir dir;
        QByteArray file;
        for (int i = 0; i < 20000; ++i)
            file += "[" + QByteArray::number(i) + "]\r\nCarName=Car " + QByteArray::number(i % 997) + "\r\n";
        file += "[big]\r\nCarName=" + QByteArray(3 * 1024 * 1024, 'z') + "\r\n";
        dir.write(QStringLiteral("Velsinor.ini"), file);
        {
            TfmMain form;
            QCOMPARE(form.records()->count(), 20001);
            QCOMPARE(form.records()->at(20000)->caption().size(), 3 * 1024 * 1024);
        }
        const IniDocument saved = IniDocument::parse(dir.read(QStringLiteral("Velsinor.ini")));
        QCOMPARE(saved.sectionCount(), 20001);
        QCOMPARE(saved.readString(20000, u"CarName").size(), 3 * 1024 * 1024);
    }

    // A session that ends the program by signal still gets its file written.
    void signalsEndThroughTheSave_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << 15;
        QTest::newRow("SIGHUP") << 1;
        QTest::newRow("SIGINT") << 2;
    }
    void signalsEndThroughTheSave()
    {
        QFETCH(int, signal);
        TestSupport::WorkDir dir;
        dir.write(QStringLiteral("Velsinor.ini"), "[b]\r\nCarName=B\r\n[a]\r\nCarName=A\r\n");
        QProcess p;
        p.setWorkingDirectory(dir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VELSINOR_BINARY), {});
        QVERIFY(p.waitForStarted());
        // Wait until the program catches the signal: it installs its
        // handler once the main window exists.
        QTRY_VERIFY_WITH_TIMEOUT(catchesSignal(p.processId(), signal), 20000);
        QCOMPARE(p.state(), QProcess::Running);
        ::kill(pid_t(p.processId()), signal);
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        const IniDocument saved = IniDocument::parse(dir.read(QStringLiteral("Velsinor.ini")));
        QCOMPARE(saved.sectionNames(), QStringList({"0", "1"}));
        QCOMPARE(saved.readString(0, u"CarName"), QStringLiteral("A"));
    }
};

VELSINOR_TEST_MAIN(TestMainStore)
#include "tst_main_store.moc"
