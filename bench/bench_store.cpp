// Load (file to sorted list) and save (list to file) of Velsinor.ini at
// 10,000 and 100,000 records, each in a process of its own so that no
// earlier allocation hides its cost, against a plain read and decode of
// the same bytes. Prints times, peak resident memory (VmHWM) and the
// ratios.
//
//   bench_store [records...]      default: 10000 100000
#include "CodePages.h"
#include "Main/AttorneyStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace
{

const char16_t *const kSurnames[] = {u"Иванов",   u"Петров",  u"Сидоров",  u"Кузнецов", u"Смирнов", u"Попов",
                                     u"Васильев", u"Соколов", u"Михайлов", u"Новиков",  u"Фёдоров", u"Морозов"};
const char16_t *const kNames[] = {u"Иван", u"Пётр", u"Алексей", u"Сергей", u"Дмитрий", u"Андрей", u"Николай"};
const char16_t *const kPatronymics[] = {u"Иванович", u"Петрович", u"Алексеевич", u"Сергеевич", u"Николаевич"};
const char16_t *const kCars[] = {u"ВАЗ-2107",  u"ВАЗ-21099", u"ГАЗ-3110 «Волга»", u"Москвич-2141", u"УАЗ-469",
                                 u"Лада Нива", u"ЗАЗ-968М",  u"Toyota Corolla",   u"Ока ВАЗ-1111", u"ИЖ-2126"};
const char16_t *const kStreets[] = {u"ул. Ленина", u"пр. Мира", u"ул. Гагарина", u"ул. Садовая", u"пер. Школьный"};
const char16_t *const kPeriods[] = {u"1 год", u"2 года", u"3 года", u"4 года", u"5 лет"};

// N is deduced from the array's type, so a list can grow without a count to update.
// bounded(int(N)) yields 0 to N - 1, which keeps the index inside the array.
template <size_t N> QString pick(QRandomGenerator &rng, const char16_t *const (&list)[N])
{
    return QString::fromUtf16(list[rng.bounded(int(N))]);
}

QString date(QRandomGenerator &rng)
{
    return QStringLiteral("%1.%2.%3")
        .arg(rng.bounded(1, 29), 2, 10, QChar(u'0'))
        .arg(rng.bounded(1, 13), 2, 10, QChar(u'0'))
        .arg(rng.bounded(1975, 2025));
}

QString person(QRandomGenerator &rng)
{
    return pick(rng, kSurnames) + u' ' + pick(rng, kNames) + u' ' + pick(rng, kPatronymics);
}

void fill(AttorneyList &list, int n)
{
    QRandomGenerator rng(42);
    std::vector<AttorneyList::Data> data(static_cast<size_t>(n));
    for (AttorneyList::Data &d : data) {
        d.caption = pick(rng, kCars) + u' ' + QString::number(rng.bounded(100000));
        auto v = [&](RecordField f) -> QString & { return d.values[size_t(f)]; };
        v(RecordField::FIO2) = person(rng);
        v(RecordField::FIO1) = person(rng);
        v(RecordField::CarRegNo) =
            QStringLiteral("А%1ВС %2").arg(rng.bounded(1000), 3, 10, QChar(u'0')).arg(rng.bounded(100));
        v(RecordField::CarEngineNo) = QString::number(rng.bounded(10000000));
        v(RecordField::CarBodyNo) = QString::number(rng.bounded(100000000));
        v(RecordField::CarSSer) = QStringLiteral("77 ТО");
        v(RecordField::CarSNo) = QString::number(rng.bounded(1000000));
        v(RecordField::CarSDate) = date(rng);
        v(RecordField::CarSGiven) = QStringLiteral("МРЭО ГИБДД УВД г. Москвы");
        v(RecordField::CarPTSSer) = QStringLiteral("63 КА");
        v(RecordField::CarPTSNo) = QString::number(rng.bounded(1000000));
        v(RecordField::CarPTSDate) = date(rng);
        v(RecordField::DateON) = date(rng);
        v(RecordField::DateAge) = pick(rng, kPeriods);
        v(RecordField::DateOFF) = date(rng);
        v(RecordField::Address1) = QStringLiteral("г. Москва, ") + pick(rng, kStreets) +
                                   QStringLiteral(", д. %1, кв. %2").arg(rng.bounded(200)).arg(rng.bounded(400));
        v(RecordField::PassSer1) = QStringLiteral("45 0%1").arg(rng.bounded(10));
        v(RecordField::PassNo1) = QString::number(rng.bounded(100000, 999999));
        v(RecordField::PassDate1) = date(rng);
        v(RecordField::PassGiven1) = QStringLiteral("ОВД района Измайлово г. Москвы");
        v(RecordField::FIO3) = person(rng) + u'у';
        v(RecordField::Address2) =
            QStringLiteral("г. Москва, ") + pick(rng, kStreets) + QStringLiteral(", д. %1").arg(rng.bounded(200));
        v(RecordField::PassSer2) = QStringLiteral("45 1%1").arg(rng.bounded(10));
        v(RecordField::PassNo2) = QString::number(rng.bounded(100000, 999999));
        v(RecordField::PassDate2) = date(rng);
        v(RecordField::PassGiven2) = QStringLiteral("ОВД Северного округа г. Москвы");
    }
    list.addAll(std::move(data));
}

// Peak resident memory of this process so far. VmHWM belongs to this
// program image alone; getrusage() would carry over the peak of the
// parent that forked it.
long peakKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : f.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    struct rusage u = {};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// One measurement in this process, which does nothing else: prints the
// milliseconds and the peak memory in KiB.
int measure(const QByteArray &what, const QString &path)
{
    QElapsedTimer t;
    double ms = 0;
    if (what == "idle") {
        // The process itself, for reference.
    } else if (what == "read") {
        // The floor: the bytes read and decoded, nothing more.
        t.start();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        const QString text = CodePages::decode(f.readAll());
        ms = double(t.nsecsElapsed()) / 1e6;
        if (text.isEmpty())
            return 1;
    } else if (what == "load") {
        t.start();
        AttorneyList list;
        const AttorneyStore::FileState state = AttorneyStore::load(IniFile(path), list);
        ms = double(t.nsecsElapsed()) / 1e6;
        if (!state.readWhole || list.count() == 0)
            return 1;
        // Freeing the records is not part of the load.
        std::printf("%.1f %ld\n", ms, peakKiB());
        std::fflush(stdout);
        std::_Exit(0);
    } else if (what == "save") {
        AttorneyList list;
        const AttorneyStore::FileState state = AttorneyStore::load(IniFile(path), list);
        t.start();
        IniFile(path).write(AttorneyStore::save(list, state.preamble));
        ms = double(t.nsecsElapsed()) / 1e6;
    } else {
        return 2;
    }
    std::printf("%.1f %ld\n", ms, peakKiB());
    return 0;
}

struct Run {
    double ms = 0;
    double peakMiB = 0;
};

Run spawn(const QString &what, const QString &path)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--measure"), what, path});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "measuring %s failed\n", qPrintable(what));
        std::exit(1);
    }
    const QList<QByteArray> out = p.readAllStandardOutput().trimmed().split(' ');
    return {out.value(0).toDouble(), out.value(1).toDouble() / 1024};
}

void bench(int n)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velsinor.ini"));
    {
        AttorneyList list;
        fill(list, n);
        IniFile(path).write(AttorneyStore::save(list));
    }
    const double fileMiB = double(QFileInfo(path).size()) / (1024 * 1024);

    const Run idle = spawn(QStringLiteral("idle"), path);
    const Run read = spawn(QStringLiteral("read"), path);
    const Run load = spawn(QStringLiteral("load"), path);
    const Run save = spawn(QStringLiteral("save"), path);

    std::printf("%7d records, %.1f MiB file; each figure from a fresh process (idle peak %.0f MiB)\n", n, fileMiB,
                idle.peakMiB);
    std::printf("  read+decode %8.1f ms  peak %6.0f MiB (%.2f x file)\n", read.ms, read.peakMiB,
                read.peakMiB / fileMiB);
    std::printf("  load        %8.1f ms  peak %6.0f MiB (%.2f x file)   time %.2f x read+decode\n", load.ms,
                load.peakMiB, load.peakMiB / fileMiB, load.ms / read.ms);
    std::printf("  save        %8.1f ms  peak %6.0f MiB (%.2f x file, load included)\n", save.ms, save.peakMiB,
                save.peakMiB / fileMiB);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    if (argc == 4 && QByteArray(argv[1]) == "--measure")
        return measure(QByteArray(argv[2]), QString::fromLocal8Bit(argv[3]));
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(QByteArray(argv[i]).toInt());
    if (sizes.isEmpty())
        sizes = {10000, 100000};
    for (int n : sizes)
        bench(n);
    return 0;
}
