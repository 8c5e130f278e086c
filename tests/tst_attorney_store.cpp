// The data file's load and save on their own, without a window.
#include "Main/AttorneyStore.h"
#include "MainWindow.h"
#include "TestSupport.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// The saved file with every empty key left out, to keep the cases short.
QByteArray withoutEmptyKeys(const QByteArray &saved)
{
    QByteArray out;
    for (const QByteArray &line : saved.split('\n')) {
        if (!line.endsWith("=\r"))
            out += line + '\n';
    }
    out.chop(1);
    return out;
}

} // namespace

class TestAttorneyStore final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A file, the captions it loads (in list order), whether the exit save
    // writes it, and what it writes then.
    void loadAndSave_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QByteArray>("saved");

        QTest::newRow("no file") << QByteArray() << QStringList() << false << QByteArray();
        QTest::newRow("text without sections")
            << QByteArray("notes\r\nk=v\r\n") << QStringList() << false << QByteArray();
        QTest::newRow("renumbered in caption order")
            << QByteArray("[b]\r\nCarName=B\r\nFIO1=1\r\n[a]\r\nCarName=A\r\n")
            << QStringList({QStringLiteral("A"), QStringLiteral("B")}) << true
            << QByteArray("[0]\r\nCarName=A\r\n[1]\r\nCarName=B\r\nFIO1=1\r\n");
        QTest::newRow("head kept byte for byte")
            << QByteArray("; \xEC\xEE\xE8\r\nx=1\n\n[7]\r\nCarName=C\r\n") << QStringList({QStringLiteral("C")}) << true
            << QByteArray("; \xEC\xEE\xE8\r\nx=1\n\n[0]\r\nCarName=C\r\n");
        QTest::newRow("[ without ] is no header")
            << QByteArray("[0]\r\nCarName=A\r\n[1\r\nCarName=B\r\nFIO2=F\r\n") << QStringList({QStringLiteral("A")})
            << true << QByteArray("[0]\r\nCarName=A\r\nFIO2=F\r\n");
        QTest::newRow("[ without ] before any header")
            << QByteArray("[1\r\nCarName=B\r\n") << QStringList() << false << QByteArray();
        QTest::newRow("name runs to the last ]") << QByteArray("[a]b]\r\nCarName=X\r\n[c] ]\r\nCarName=Y\r\n")
                                                 << QStringList({QStringLiteral("X"), QStringLiteral("Y")}) << true
                                                 << QByteArray("[0]\r\nCarName=X\r\n[1]\r\nCarName=Y\r\n");
        QTest::newRow("sections without records' keys")
            << QByteArray("[other]\r\nColor=red\r\n") << QStringList({QStringLiteral("")}) << true
            << QByteArray("[0]\r\n");
    }
    void loadAndSave()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, loaded);
        QFETCH(bool, written);
        QFETCH(QByteArray, saved);
        AttorneyList list;
        const AttorneyStore::FileState state = AttorneyStore::load(file, list);
        QVERIFY(state.readWhole);
        QCOMPARE(TestSupport::captions(list), loaded);
        QCOMPARE(AttorneyStore::mustWrite(state, list), written);
        if (written)
            QCOMPARE(withoutEmptyKeys(AttorneyStore::save(list, state.preamble).toBytes()), saved);
    }

    // Whatever a record holds, each value stays on its line.
    void lineBreaksNeverSplitARecord()
    {
        AttorneyList list;
        AttorneyRecord *r = list.add();
        list.setCaption(r, QStringLiteral("Lada\n[x]\nCarName=Ghost"));
        list.setValue(r, RecordField::FIO1, QStringLiteral("a\r\nb\rc"));
        list.setValue(r, RecordField::PassGiven2, QString::fromUtf16(u"nul\u0000here", 8));
        AttorneyList back;
        AttorneyStore::load(AttorneyStore::save(list).toBytes(), back);
        QCOMPARE(TestSupport::captions(back), QStringList({QStringLiteral("Lada [x] CarName=Ghost")}));
        QCOMPARE(back.at(0)->value(RecordField::FIO1), QStringLiteral("a b c"));
        QCOMPARE(back.at(0)->value(RecordField::PassGiven2), QStringLiteral("nul here"));
    }

    // A file that cannot be read loads nothing and must not be written.
    void unreadableFileIsNotToBeWritten()
    {
        TestSupport::WorkDir dir;
        QDir(dir.path()).mkdir(QStringLiteral("Velsinor.ini"));
        AttorneyList list;
        const AttorneyStore::FileState state =
            AttorneyStore::load(IniFile(dir.file(QStringLiteral("Velsinor.ini"))), list);
        QVERIFY(!state.readWhole);
        list.add();
        QVERIFY(!AttorneyStore::mustWrite(state, list));
    }

    // Memory running out part-way through a load leaves an empty list and a
    // file that must not be written, never half the records.
    void loadOutOfMemoryIsNotToBeWritten()
    {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        QSKIP("the sanitizers reserve address space of their own");
#else
        TestSupport::WorkDir dir;
        QByteArray file;
        const QByteArray value(400, 'x');
        for (int i = 0; i < 100000; ++i)
            file +=
                "[" + QByteArray::number(i) + "]\r\nCarName=" + QByteArray::number(i) + "\r\nFIO1=" + value + "\r\n";
        dir.write(QStringLiteral("Velsinor.ini"), file);
        const IniFile ini(dir.file(QStringLiteral("Velsinor.ini")));

        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // About a quarter of what the records take is left to allocate.
            AttorneyList list;
            rlimit limit{};
            ::getrlimit(RLIMIT_AS, &limit);
            QFile status(QStringLiteral("/proc/self/statm"));
            status.open(QIODevice::ReadOnly);
            const rlim_t used = rlim_t(status.readAll().split(' ').value(0).toULongLong()) * rlim_t(::getpagesize());
            limit.rlim_cur = used + rlim_t(file.size()) / 2;
            ::setrlimit(RLIMIT_AS, &limit);
            const AttorneyStore::FileState state = AttorneyStore::load(ini, list);
            ::_exit(!state.readWhole && list.count() == 0 && !AttorneyStore::mustWrite(state, list) ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);

        // With memory enough the same file loads whole.
        AttorneyList list;
        QVERIFY(AttorneyStore::load(ini, list).readWhole);
        QCOMPARE(list.count(), 100000);
#endif
    }
};

VELSINOR_TEST_MAIN(TestAttorneyStore)
#include "tst_attorney_store.moc"
