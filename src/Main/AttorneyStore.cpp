#include "AttorneyStore.h"

#include <utility>

namespace AttorneyStore
{

void load(const QByteArray &file, AttorneyList &records)
{
    // The caption first, then the fields in position order.
    static const IniKeys keys = [] {
        QStringList names{QString::fromUtf16(kCaptionKey)};
        for (const char16_t *k : kFieldKeys)
            names.append(QString::fromUtf16(k));
        return IniKeys(names);
    }();
    std::vector<AttorneyList::Data> loaded;
    IniDocument::readSections(file, keys, [&loaded](QString *values) {
        AttorneyList::Data &d = loaded.emplace_back();
        d.caption = std::move(values[0]);
        for (int f = 0; f < kRecordFieldCount; ++f)
            d.values[size_t(f)] = std::move(values[1 + f]);
    });
    records.addAll(std::move(loaded));
}

IniWriter save(const AttorneyList &records)
{
    IniWriter out;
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
