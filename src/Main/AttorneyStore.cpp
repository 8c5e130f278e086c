#include "AttorneyStore.h"

#include <new>
#include <utility>

namespace AttorneyStore
{

FileState load(const QByteArray &file, AttorneyList &records)
{
    // The caption first, then the fields in position order.
    static const IniKeys keys = [] {
        QStringList names{QString::fromUtf16(kCaptionKey)};
        for (const char16_t *k : kFieldKeys)
            names.append(QString::fromUtf16(k));
        return IniKeys(names);
    }();
    FileState state;
    try {
        std::vector<std::unique_ptr<AttorneyRecord>> loaded;
        state.preamble = IniDocument::readSections(file, keys, [&loaded](QString *values) {
            std::array<QString, kRecordFieldCount> fields;
            for (int f = 0; f < kRecordFieldCount; ++f)
                fields[size_t(f)] = std::move(values[1 + f]);
            loaded.push_back(AttorneyList::makeRecord(std::move(values[0]), std::move(fields)));
        });
        state.hasSections = !loaded.empty();
        records.addAll(std::move(loaded));
    } catch (const std::bad_alloc &) {
        // Half a list would be saved over the whole file; keep none of it.
        records.clear();
        return FileState{false, false, QString()};
    }
    return state;
}

FileState load(const IniFile &file, AttorneyList &records)
{
    try {
        const std::optional<QByteArray> bytes = file.readAll();
        if (!bytes)
            return FileState{false, false, QString()};
        return load(*bytes, records);
    } catch (const std::bad_alloc &) {
        records.clear();
        return FileState{false, false, QString()};
    }
}

bool mustWrite(const FileState &state, const AttorneyList &records)
{
    return state.readWhole && (state.hasSections || records.count() > 0);
}

IniWriter save(const AttorneyList &records, const QString &preamble)
{
    IniWriter out;
    out.writePreamble(preamble);
    const QStringView captionKey(kCaptionKey);
    for (int i = 0; i < records.count(); ++i) {
        const AttorneyRecord *r = records.at(i);
        out.beginSection(QString::number(i));
        out.writeString(captionKey, r->caption());
        for (int f = 0; f < kRecordFieldCount; ++f)
            out.writeString(QStringView(kFieldKeys[size_t(f)]), r->value(f));
    }
    return out;
}

} // namespace AttorneyStore
