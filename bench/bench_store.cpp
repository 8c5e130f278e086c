// Load (file to sorted list) and save (list to file) of Velsinor.ini at
// 10,000 and 100,000 records, against QSettings in IniFormat on the same
// file. Prints times, peak memory and the ratio to the baseline.
//
//   bench_store [records...]      default: 10000 100000
#include "Main/AttorneyStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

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

long peakKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

struct Run {
    double ms;
    long peakMiB;
};

template <typename F> Run measure(F &&work)
{
    resetPeak();
    const long before = peakKiB();
    QElapsedTimer t;
    t.start();
    work();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    return {ms, (peakKiB() - before) / 1024};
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
    const qint64 bytes = QFileInfo(path).size();

    int loaded = 0;
    auto fresh = std::make_unique<AttorneyList>();
    const Run load = measure([&] {
        AttorneyStore::load(IniFile(path).readAll(), *fresh);
        loaded = fresh->count();
    });
    fresh.reset(); // freeing the records is not part of the load

    AttorneyList list;
    AttorneyStore::load(IniFile(path).readAll(), list);
    const Run save = measure([&] { IniFile(path).write(AttorneyStore::save(list)); });

    int baseLoaded = 0;
    const Run qsLoad = measure([&] {
        QSettings s(path, QSettings::IniFormat);
        const QStringList groups = s.childGroups();
        std::vector<AttorneyList::Data> data(size_t(groups.size()));
        for (qsizetype g = 0; g < groups.size(); ++g) {
            s.beginGroup(groups[g]);
            data[size_t(g)].caption = s.value(QStringLiteral("CarName")).toString();
            for (int f = 0; f < kRecordFieldCount; ++f)
                data[size_t(g)].values[size_t(f)] = s.value(QString::fromUtf16(kFieldKeys[size_t(f)])).toString();
            s.endGroup();
        }
        fresh = std::make_unique<AttorneyList>();
        fresh->addAll(std::move(data));
        baseLoaded = fresh->count();
    });
    fresh.reset();
    const QString qsPath = dir.filePath(QStringLiteral("qsettings.ini"));
    const Run qsSave = measure([&] {
        QSettings s(qsPath, QSettings::IniFormat);
        s.clear();
        for (int i = 0; i < list.count(); ++i) {
            s.beginGroup(QString::number(i));
            s.setValue(QStringLiteral("CarName"), list.at(i)->caption());
            for (int f = 0; f < kRecordFieldCount; ++f)
                s.setValue(QString::fromUtf16(kFieldKeys[size_t(f)]), list.at(i)->value(f));
            s.endGroup();
        }
        s.sync();
    });

    std::printf("%7d records, %6.1f MB file (%d loaded, QSettings %d)\n", n, double(bytes) / 1e6, loaded, baseLoaded);
    std::printf("  load  %8.1f ms  peak +%4ld MiB   QSettings %8.1f ms  +%4ld MiB   ratio %.2f\n", load.ms,
                load.peakMiB, qsLoad.ms, qsLoad.peakMiB, load.ms / qsLoad.ms);
    std::printf("  save  %8.1f ms  peak +%4ld MiB   QSettings %8.1f ms  +%4ld MiB   ratio %.2f\n", save.ms,
                save.peakMiB, qsSave.ms, qsSave.peakMiB, save.ms / qsSave.ms);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(QByteArray(argv[i]).toInt());
    if (sizes.isEmpty())
        sizes = {10000, 100000};
    for (int n : sizes)
        bench(n);
    return 0;
}
