// Any bytes as a data file: the reader must neither crash nor hang, and
// every single-line value it finds must survive a write and a read back.
#include "IniFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const IniDocument doc = IniDocument::parse(bytes);
    static const char16_t *const keys[] = {u"CarName", u"FIO2", u"carname", u" FIO1 ", u"", u"x"};
    // A whole record read at once is what key-by-key reading gives.
    static const QStringList names = {QStringLiteral("CarName"),
                                      QStringLiteral("FIO2"),
                                      QStringLiteral("carname"),
                                      QStringLiteral(" FIO1 "),
                                      QString(),
                                      QStringLiteral("x")};
    static const IniKeys keySet(names);
    for (int s = 0; s < doc.sectionCount(); ++s) {
        QString out[6];
        doc.readStrings(s, keySet, out);
        for (int i = 0; i < 6; ++i) {
            if (out[i] != doc.readString(s, names[i]))
                std::abort();
        }
    }

    // Streaming through the sections gives the same records and the same
    // text before the first section.
    int streamed = 0;
    const auto sameRecord = [&](const QStringView *values) {
        QString out[6];
        doc.readStrings(streamed, keySet, out);
        for (int i = 0; i < 6; ++i) {
            if (out[i] != values[i])
                std::abort();
        }
        ++streamed;
    };
    const QString preamble = IniDocument::readSections(bytes, keySet, sameRecord);
    if (streamed != doc.sectionCount() || preamble != doc.preamble())
        std::abort();

    // So does the file handed over in pieces, as it is read from disk; the
    // first byte picks the pieces' length.
    streamed = 0;
    IniSectionReader reader(keySet, sameRecord);
    const qsizetype step = size == 0 ? 1 : 1 + data[0] % 17;
    for (qsizetype at = 0; at < bytes.size(); at += step)
        reader.feed(QByteArrayView(bytes).sliced(at, qMin(step, bytes.size() - at)));
    if (reader.finish() != doc.preamble() || streamed != doc.sectionCount())
        std::abort();

    IniWriter w;
    w.beginSection(u"0");
    QStringList written;
    for (int s = 0; s < doc.sectionCount(); ++s) {
        (void)doc.sectionName(s);
        for (const char16_t *k : keys) {
            const QString v = doc.readString(s, QStringView(k));
            if (written.size() < 64) {
                // Any value is written on one line.
                w.writeString(QStringLiteral("k%1").arg(written.size()), v);
                written.append(IniWriter::singleLine(v));
            }
        }
    }
    (void)doc.readString(QStringView(u"0"), QStringView(u"CarName"));

    const IniDocument back = IniDocument::parse(w.toBytes());
    if (back.sectionCount() != 1)
        std::abort();
    for (int i = 0; i < written.size(); ++i) {
        if (back.readString(0, QStringLiteral("k%1").arg(i)) != written[i])
            std::abort();
    }
    return 0;
}
