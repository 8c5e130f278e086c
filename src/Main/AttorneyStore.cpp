#include "AttorneyStore.h"

#include <utility>

namespace AttorneyStore {

void load(const IniDocument &ini, AttorneyList &records)
{
    // The caption first, then the fields in position order.
    static const IniKeys keys = [] {
        QStringList names{QString::fromUtf16(kCaptionKey)};
        for (const char16_t *k : kFieldKeys)
            names.append(QString::fromUtf16(k));
        return IniKeys(names);
    }();
    std::vector<AttorneyList::Data> loaded(size_t(ini.sectionCount()));
    QString values[1 + kRecordFieldCount];
    for (int s = 0; s < ini.sectionCount(); ++s) {
        ini.readStrings(s, keys, values);
        AttorneyList::Data &d = loaded[size_t(s)];
        d.caption = std::exchange(values[0], QString());
        for (int f = 0; f < kRecordFieldCount; ++f)
            d.values[size_t(f)] = std::exchange(values[1 + f], QString());
    }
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
