// Loading Velsinor.ini into the main window and writing it back at exit.
#include "CodePages.h"
#include "IniFile.h"
#include "Main/Main.h"
#include "MainWindow.h"
#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>
#include <memory>

namespace
{

// The 27 keys in the order the file holds them.
QStringList allKeys()
{
    // The caption key comes first, then the fields in kFieldKeys order.
    // savesExactlyTheRecordFormat() compares bytes, so this order is part of the expected format.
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
    return TestSupport::cp1251(s);
}

// Tells whether a process has a handler for the signal, from the Linux status file. SigCgt is a
// hexadecimal mask in which bit n-1 stands for signal n: for SIGTERM, 15, the mask is shifted
// right by 14. An unreadable file gives false, so a caller that polls simply tries again.
bool catchesSignal(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    // Files under /proc report size zero, so a loop on atEnd() would stop at once; readAll() reads
    // until nothing more comes.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

// Starts the program in `dir`, by default on the offscreen platform, and
// waits until it catches `signal`: it installs its handlers once the main
// window exists.
bool startProgram(QProcess &p, const QString &dir, int signal = SIGTERM,
                  const QList<std::pair<QString, QString>> &environment = {})
{
    p.setWorkingDirectory(dir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const auto &[name, value] : environment)
        env.insert(name, value);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VELSINOR_BINARY), {});
    if (!p.waitForStarted())
        return false;
    QDeadlineTimer deadline(20000);
    while (!catchesSignal(p.processId(), signal)) {
        if (deadline.hasExpired() || p.state() != QProcess::Running)
            return false;
        QTest::qWait(20);
    }
    return true;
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
                      TestSupport::cp1251(QStringLiteral("[other program]\r\nColor=red\r\n")) +
                      fullSection("7", QStringLiteral("ГАЗ-24"), QStringLiteral("g")));
        {
            TfmMain form;
            QCOMPARE(TestSupport::captions(form), QStringList({QStringLiteral(""), QStringLiteral("ВАЗ-2107"),
                                                               QStringLiteral("ГАЗ-24"), QStringLiteral("Москвич")}));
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
        QCOMPARE(saved.sectionNames(),
                 QStringList({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        QCOMPARE(saved.readString(0, u"CarName"), QString());
        QCOMPARE(saved.readString(0, u"Color"), QString()); // foreign keys are dropped
        QCOMPARE(saved.readString(1, u"CarName"), QStringLiteral("ВАЗ-2107"));
        QCOMPARE(saved.readString(2, u"FIO1"), QStringLiteral("FIO1-g"));
        QCOMPARE(saved.readString(3, u"CarName"), QStringLiteral("Москвич"));
    }

    void savesExactlyTheRecordFormat()
    {
        TestSupport::WorkDir dir;
        dir.write(QStringLiteral("Velsinor.ini"),
                  TestSupport::cp1251(QStringLiteral("[x]\r\ncarname=Ока\r\nfio1=Петров\r\n")));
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
        QCOMPARE(dir.read(QStringLiteral("Velsinor.ini")), TestSupport::cp1251(expected));
    }

    void tricky_values_survive_a_run()
    {
        TestSupport::WorkDir dir;
        // Outer blanks and quotes are what INI readers tend to strip, the last value holds the
        // format's own punctuation, and the fourth has characters outside Windows-1251.
        const QStringList values = {QStringLiteral("  ВАЗ  "), QStringLiteral("\"Нива\""), QStringLiteral("'УАЗ'"),
                                    QStringLiteral("Škoda Ω"), QStringLiteral("a=b;c[d]")};
        {
            TfmMain form;
            for (const QString &v : values) {
                AttorneyRecord *r = form.records()->add();
                form.records()->setCaption(r, v);
                // The caption is stored in a field as well, so after loading each row can be
                // checked against itself without knowing where it was sorted.
                form.records()->setValue(r, RecordField::FIO1, v);
            }
        }
        // FF FE is the byte order mark of little-endian UTF-16: one such character switches the
        // whole file to that encoding.
        QVERIFY(dir.read(QStringLiteral("Velsinor.ini")).startsWith("\xFF\xFE")); // a character Windows-1251 lacks
        {
            TfmMain form;
            QCOMPARE(form.records()->count(), values.size());
            QStringList back;
            for (int i = 0; i < form.records()->count(); ++i) {
                QCOMPARE(form.records()->at(i)->value(RecordField::FIO1), form.records()->at(i)->caption());
                back.append(form.records()->at(i)->caption());
            }
            // Both lists are sorted the same way before comparing, because the window's linguistic
            // order differs from the code unit order of QStringList::sort().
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
        // An emptied list still overwrites the file, unlike a start without a file, where nothing
        // is created. Otherwise the deleted record would return at the next start.
        QVERIFY(QFile::exists(dir.file(QStringLiteral("Velsinor.ini"))));
        QCOMPARE(IniDocument::parse(dir.read(QStringLiteral("Velsinor.ini"))).sectionCount(), 0);
    }

    void failedSaveReportsAndKeepsWhatWasThere()
    {
        TestSupport::WorkDir dir;
        QString shown, caption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        {
            TfmMain form;
            // A directory in place of the data file cannot be replaced, even by root.
            QDir(dir.path()).mkdir(QStringLiteral("Velsinor.ini"));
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

    // A file that is there but cannot be read whole is left exactly as it
    // is, and the user hears of it at start.
    void unreadableFileIsNeverReplaced_data()
    {
        QTest::addColumn<bool>("addRecord");
        QTest::newRow("nothing changed") << false;
        QTest::newRow("a record added") << true;
    }
    void unreadableFileIsNeverReplaced()
    {
        QFETCH(bool, addRecord);
        TestSupport::WorkDir dir;
        const QString path = dir.file(QStringLiteral("Velsinor.ini"));
        const QByteArray old = fullSection("0", QStringLiteral("Ока"), QStringLiteral("o"));
        dir.write(QStringLiteral("Velsinor.ini"), old);
        QStringList shown;
        {
            TestSupport::AsPlainUser user({dir.path(), path});
            QFile::setPermissions(path, QFile::WriteOwner); // 0200: written, never read
            TestSupport::whenModal([&](QWidget *w) {
                auto *box = qobject_cast<QMessageBox *>(w);
                QVERIFY(box);
                QCOMPARE(box->windowTitle(), QStringLiteral("Velsinor"));
                shown.append(box->text());
                box->accept();
            });
            {
                TfmMain form;
                QCOMPARE(shown, QStringList({QStringLiteral("Невозможно прочитать ") + path +
                                             QStringLiteral(". Этот файл не будет изменён.")}));
                if (addRecord) {
                    form.records()->setCaption(form.records()->add(), QStringLiteral("Волга"));
                    TestSupport::whenModal([&](QWidget *w) {
                        shown.append(qobject_cast<QMessageBox *>(w)->text());
                        w->close();
                    });
                }
            }
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        }
        QCOMPARE(shown.size(), addRecord ? 2 : 1);
        if (addRecord)
            QCOMPARE(shown.last(), QStringLiteral("Невозможно записать на ") + path + u'.');
        QCOMPARE(dir.read(QStringLiteral("Velsinor.ini")), old);
    }

    void directoryInPlaceOfTheFileIsReported()
    {
        TestSupport::WorkDir dir;
        QDir(dir.path()).mkdir(QStringLiteral("Velsinor.ini"));
        QString shown;
        TestSupport::whenModal([&](QWidget *w) {
            shown = qobject_cast<QMessageBox *>(w)->text();
            w->close();
        });
        {
            TfmMain form;
            QVERIFY(!shown.isEmpty());
            QVERIFY(!form.startFailed());
        }
        QVERIFY(QFileInfo(dir.file(QStringLiteral("Velsinor.ini"))).isDir());
    }

    // Lines before the first section are kept; a file with no section is
    // not touched while there is no record to write.
    void textOutsideTheRecordsStays()
    {
        TestSupport::WorkDir dir;
        const QByteArray head = TestSupport::cp1251(QStringLiteral("; мои заметки\r\nOwner=Петров\r\n\r\n"));
        dir.write(QStringLiteral("Velsinor.ini"), head + fullSection("5", QStringLiteral("ЗИЛ"), QStringLiteral("z")));
        {
            TfmMain form;
            QCOMPARE(form.records()->count(), 1);
        }
        const QByteArray saved = dir.read(QStringLiteral("Velsinor.ini"));
        QVERIFY(saved.startsWith(QByteArray(head + "[0]\r\nCarName=")));
        {
            TfmMain form;
            form.records()->remove(form.records()->at(0));
        }
        QCOMPARE(dir.read(QStringLiteral("Velsinor.ini")), head);
    }

    void fileWithoutSectionsIsLeftAlone()
    {
        TestSupport::WorkDir dir;
        const QString path = dir.file(QStringLiteral("Velsinor.ini"));
        QByteArray text;
        for (int i = 0; i < 100; ++i)
            text += "Some notes that are no INI file at all, line " + QByteArray::number(i) + "\n";
        dir.write(QStringLiteral("Velsinor.ini"), text);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)), QFileDevice::FileModificationTime));
        }
        {
            TfmMain form;
            QCOMPARE(form.records()->count(), 0);
        }
        QCOMPARE(dir.read(QStringLiteral("Velsinor.ini")), text);
        QCOMPARE(QFileInfo(path).lastModified(), QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
        {
            TfmMain form;
            form.records()->setCaption(form.records()->add(), QStringLiteral("Ока"));
        }
        const QByteArray saved = dir.read(QStringLiteral("Velsinor.ini"));
        QVERIFY(saved.startsWith(QByteArray(text + "[0]\r\nCarName=\xCE\xEA\xE0\r\n")));
    }

    // A second copy on the same file would undo the first one's changes.
    void secondCopyOnTheSameFileEnds()
    {
        TestSupport::WorkDir dir;
        dir.write(QStringLiteral("Velsinor.ini"), "[0]\r\nCarName=A\r\n");
        auto first = std::make_unique<TfmMain>();
        first->records()->setCaption(first->records()->add(), QStringLiteral("B"));
        QString shown;
        TestSupport::whenModal([&](QWidget *w) {
            shown = qobject_cast<QMessageBox *>(w)->text();
            w->close();
        });
        {
            TfmMain second;
            QVERIFY(second.startFailed());
            QCOMPARE(second.records()->count(), 0);
        }
        QCOMPARE(shown, QStringLiteral("Файл данных ") + dir.file(QStringLiteral("Velsinor.ini")) +
                            QStringLiteral(" уже открыт другой копией программы."));
        QCOMPARE(dir.read(QStringLiteral("Velsinor.ini")), QByteArray("[0]\r\nCarName=A\r\n"));
        first.reset();
        QCOMPARE(IniDocument::parse(dir.read(QStringLiteral("Velsinor.ini"))).sectionCount(), 2);
        // The lock goes with the copy that held it.
        TfmMain third;
        QVERIFY(!third.startFailed());
        QCOMPARE(third.records()->count(), 2);
    }

    void lockOfAKilledCopyIsTakenOver()
    {
        TestSupport::WorkDir dir;
        dir.write(QStringLiteral("Velsinor.ini"), "[0]\r\nCarName=A\r\n");
        QProcess p;
        QVERIFY(startProgram(p, dir.path()));
        QVERIFY(QFile::exists(dir.file(QStringLiteral("Velsinor.ini.lock"))));
        p.kill();
        QVERIFY(p.waitForFinished(10000));
        QVERIFY(QFile::exists(dir.file(QStringLiteral("Velsinor.ini.lock"))));
        TfmMain form; // a box here would hang the test
        QVERIFY(!form.startFailed());
        QCOMPARE(TestSupport::captions(form), QStringList({QStringLiteral("A")}));
    }

    // Where no lock can be made the program runs as it always did, and a
    // file it may write in a folder it may not is still saved.
    void folderWithoutWriteAccessRunsAsBefore()
    {
        TestSupport::WorkDir dir;
        const QString path = dir.file(QStringLiteral("Velsinor.ini"));
        dir.write(QStringLiteral("Velsinor.ini"), "[b]\r\nCarName=B\r\n");
        {
            TestSupport::AsPlainUser user({dir.path(), path});
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
            {
                TfmMain form;
                QVERIFY(!form.startFailed());
                QCOMPARE(TestSupport::captions(form), QStringList({QStringLiteral("B")}));
                form.records()->setCaption(form.records()->add(), QStringLiteral("A"));
            }
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const IniDocument saved = IniDocument::parse(dir.read(QStringLiteral("Velsinor.ini")));
        QCOMPARE(saved.sectionNames(), QStringList({QStringLiteral("0"), QStringLiteral("1")}));
        QCOMPARE(saved.readString(0, u"CarName"), QStringLiteral("A"));
    }

    // A start-up directory that is gone is said so, and "/" is not used.
    void startupFolderThatIsGoneEnds()
    {
        const QString previous = QDir::currentPath();
        {
            QTemporaryDir gone;
            QVERIFY(QDir::setCurrent(gone.path()));
            QVERIFY(QDir().rmdir(gone.path()));
            QString shown;
            TestSupport::whenModal([&](QWidget *w) {
                shown = qobject_cast<QMessageBox *>(w)->text();
                w->close();
            });
            {
                TfmMain form;
                QVERIFY(form.startFailed());
                QCOMPARE(form.records()->count(), 0);
                form.records()->setCaption(form.records()->add(), QStringLiteral("X"));
            }
            QCOMPARE(shown, QStringLiteral("Невозможно определить текущую папку."));
        }
        QVERIFY(QDir::setCurrent(previous));
        QVERIFY(!QFile::exists(QStringLiteral("/Velsinor.ini")));
    }

    // Qt ends the program through exit() when the X server goes away; the
    // records are saved on that way out too.
    void lostDisplayStillSaves()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            QSKIP("Xvfb is not installed");
        QProcess server;
        server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("800x600x24")});
        QVERIFY(server.waitForStarted());
        QByteArray display;
        QTRY_VERIFY_WITH_TIMEOUT((display += server.readAllStandardOutput()).contains('\n'), 20000);

        TestSupport::WorkDir dir;
        dir.write(QStringLiteral("Velsinor.ini"), "[b]\r\nCarName=B\r\n[a]\r\nCarName=A\r\n");
        QProcess p;
        QVERIFY(startProgram(p, dir.path(), SIGTERM,
                             {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                              {QStringLiteral("DISPLAY"), u':' + QString::fromLatin1(display.trimmed())}}));
        QTest::qWait(500); // the window is up and the loop runs
        server.kill();
        server.waitForFinished(10000);
        QVERIFY(p.waitForFinished(20000));
        const IniDocument saved = IniDocument::parse(dir.read(QStringLiteral("Velsinor.ini")));
        QCOMPARE(saved.sectionNames(), QStringList({QStringLiteral("0"), QStringLiteral("1")}));
        QCOMPARE(saved.readString(0, u"CarName"), QStringLiteral("A"));
        QVERIFY(!QFile::exists(dir.file(QStringLiteral("Velsinor.ini.lock"))));
    }

    // The box of a failed save does not hold a session's end: the next
    // signal ends the program.
    void secondSignalEndsAfterAFailedSave()
    {
        TestSupport::WorkDir dir;
        dir.write(QStringLiteral("Velsinor.ini"), "[0]\r\nCarName=A\r\n");
        QProcess p;
        QVERIFY(startProgram(p, dir.path()));
        QVERIFY(QFile::remove(dir.file(QStringLiteral("Velsinor.ini"))));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Velsinor.ini"))); // the save fails
        ::kill(pid_t(p.processId()), SIGTERM);
        // The error box is up once the program no longer catches the signal.
        QTRY_VERIFY_WITH_TIMEOUT(!catchesSignal(p.processId(), SIGTERM), 10000);
        QCOMPARE(p.state(), QProcess::Running);
        ::kill(pid_t(p.processId()), SIGTERM);
        const bool ended = p.waitForFinished(10000);
        if (!ended)
            p.kill();
        QVERIFY(ended);
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
    }

    void badFilesLoadWhatIsThere_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("records");
        QTest::newRow("empty") << QByteArray() << 0;
        // The length is given because the data holds zero bytes, at which a plain C string would
        // end. The name in the brackets is a zero byte and still makes a section, hence one
        // record.
        QTest::newRow("binary") << QByteArray("\x00\x01\xFF\x7F\n[\x00]\r\n\x8E", 11) << 1;
        QTest::newRow("truncated") << QByteArray("[0]\r\nCarName=ВАЗ\r\nFIO2=Ив") << 1;
        // The first line belongs to no section and does not become a record.
        QTest::newRow("keys before any section") << QByteArray("CarName=x\r\n[0]\r\nFIO2=y\r\n") << 1;
        // After the byte order mark a single byte is left, half of a UTF-16 unit, so no bracket is
        // read and no section starts.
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
        // Taking the number modulo 997 repeats each caption about twenty times, so the sort has to
        // cope with many equal captions and keep all rows.
        for (int i = 0; i < 20000; ++i)
            file += "[" + QByteArray::number(i) + "]\r\nCarName=Car " + QByteArray::number(i % 997) + "\r\n";
        file += "[big]\r\nCarName=" + QByteArray(3 * 1024 * 1024, 'z') + "\r\n";
        dir.write(QStringLiteral("Velsinor.ini"), file);
        {
            TfmMain form;
            QCOMPARE(form.records()->count(), 20001);
            // A caption of z's sorts after those starting with "Car", so the big record is the
            // last of the 20001 rows.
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
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void signalsEndThroughTheSave()
    {
        QFETCH(int, signal);
        TestSupport::WorkDir dir;
        dir.write(QStringLiteral("Velsinor.ini"), "[b]\r\nCarName=B\r\n[a]\r\nCarName=A\r\n");
        QProcess p;
        QVERIFY(startProgram(p, dir.path(), signal));
        QCOMPARE(p.state(), QProcess::Running);
        ::kill(pid_t(p.processId()), signal);
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        const IniDocument saved = IniDocument::parse(dir.read(QStringLiteral("Velsinor.ini")));
        QCOMPARE(saved.sectionNames(), QStringList({QStringLiteral("0"), QStringLiteral("1")}));
        QCOMPARE(saved.readString(0, u"CarName"), QStringLiteral("A"));
    }
};

VELSINOR_TEST_MAIN(TestMainStore)
#include "tst_main_store.moc"
