// Any bytes as an about-box text: the reader must neither crash nor hang,
// nor leak, nor build more than its limits allow.
#include "RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QTextDocument doc;
    const bool rtf = RtfReader::read(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)), &doc);
    if (!rtf && !doc.isEmpty())
        std::abort();
    if (doc.characterCount() > RtfReader::kMaxChars + RtfReader::kMaxParagraphs + 1)
        std::abort();
    return 0;
}
