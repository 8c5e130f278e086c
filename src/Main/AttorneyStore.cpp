#include "AttorneyStore.h"

#include <new>
#include <utility>

namespace AttorneyStore
{

namespace
{

// The caption first, then the fields in position order.
const IniKeys &recordKeys()
{
    static const IniKeys keys = [] {
        QStringList names{QString::fromUtf16(kCaptionKey)};
        for (const char16_t *k : kFieldKeys)
            names.append(QString::fromUtf16(k));
        return IniKeys(names);
    }();
    return keys;
}

// `read` hands each section's values to the function it is given and
// returns the preamble, or nothing when the file could not be read whole.
template <typename Read> FileState loadWith(const Read &read, AttorneyList &records)
{
    FileState state;
    try {
        std::vector<std::unique_ptr<AttorneyRecord>> loaded;
        const std::optional<QString> preamble =
            read([&loaded](const QStringView *values) { loaded.push_back(AttorneyList::makeRecord(values)); });
        if (!preamble)
            return FileState{false, false, QString()};
        state.preamble = *preamble;
        state.hasSections = !loaded.empty();
        records.addAll(std::move(loaded));
    } catch (const std::bad_alloc &) {
        // Half a list would be saved over the whole file; keep none of it.
        records.clear();
        return FileState{false, false, QString()};
    }
    return state;
}

} // namespace

FileState load(const QByteArray &file, AttorneyList &records)
{
    return loadWith(
        [&file](const auto &section) {
            return std::optional<QString>(IniDocument::readSections(file, recordKeys(), section));
        },
        records);
}

FileState load(const IniFile &file, AttorneyList &records)
{
    // The file is read a piece at a time: its bytes are never held beside
    // all the records.
    return loadWith([&file](const auto &section) { return file.readSections(recordKeys(), section); }, records);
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
        out.writeString(captionKey, r->captionView());
        for (int f = 0; f < kRecordFieldCount; ++f)
            out.writeString(QStringView(kFieldKeys[size_t(f)]), r->valueView(f));
    }
    return out;
}

} // namespace AttorneyStore
