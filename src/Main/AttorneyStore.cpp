#include "AttorneyStore.h"

namespace AttorneyStore {

void load(const IniDocument &ini, AttorneyList &records)
{
    const QStringView captionKey(kCaptionKey);
    std::vector<AttorneyList::Data> loaded(size_t(ini.sectionCount()));
    for (int s = 0; s < ini.sectionCount(); ++s) {
        AttorneyList::Data &d = loaded[size_t(s)];
        d.caption = ini.readString(s, captionKey);
        for (int f = 0; f < kRecordFieldCount; ++f)
            d.values[size_t(f)] = ini.readString(s, QStringView(kFieldKeys[size_t(f)]));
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
