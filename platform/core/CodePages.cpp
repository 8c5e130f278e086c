#include "CodePages.h"

#include "CodePageTables.h"

#include <algorithm>
#include <mutex>

#include <array>
#include <cstdint>
#include <memory>

namespace CodePages
{
namespace
{

using Tables::kTables;

static_assert(kTables[size_t(CodePage::Windows1251)].number == 1251);
static_assert(kTables[size_t(CodePage::Windows1252)].number == 1252);

// Adobe's Symbol encoding from 0x20; 0 marks a byte the font leaves empty.
constexpr char16_t kSymbol[224] = {
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, 0x2217, 0x0000, 0x002C, 0x2212,
    0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399,
    0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9,
    0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F, 0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5,
    0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3,
    0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194,
    0x2190, 0x2191, 0x2192, 0x2193, 0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260,
    0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5, 0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229,
    0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209, 0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F,
    0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3, 0x25CA, 0x2329, 0x00AE, 0x00A9,
    0x2122, 0x2211, 0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA, 0x0000, 0x232A,
    0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0x0000,
};

bool isTable(CodePage cp)
{
    return size_t(cp) < kTables.size();
}

const char16_t *upperHalf(CodePage cp)
{
    return kTables[isTable(cp) ? size_t(cp) : size_t(CodePage::Windows1252)].upper;
}

char16_t decodeOne(unsigned char b, CodePage cp)
{
    if (cp == CodePage::Symbol) {
        // A byte the font leaves empty keeps its private-use glyph.
        const char16_t c = b >= 0x20 ? kSymbol[b - 0x20] : char16_t(b);
        return c ? c : char16_t(0xF000 + b);
    }
    if (cp == CodePage::SymbolPrivate)
        return b >= 0x20 ? char16_t(0xF000 + b) : char16_t(b);
    return b < 0x80 ? char16_t(b) : upperHalf(cp)[b - 0x80];
}

// Reverse table: 0 means "no byte" (NUL itself is handled before lookup).
struct Reverse {
    std::array<uint8_t, 65536> bytes{};
    explicit Reverse(CodePage cp)
    {
        for (int b = 0; b < 0x100; ++b) {
            const char16_t c = decodeOne(uint8_t(b), cp);
            if (c != 0xFFFD)
                bytes[c] = uint8_t(b);
        }
    }
};

const Reverse &reverse(CodePage cp)
{
    // Built on first use: only the pages something is written in.
    static std::array<std::once_flag, 256> once;
    static std::array<std::unique_ptr<Reverse>, 256> tables;
    const size_t i = size_t(cp);
    std::call_once(once[i], [&] { tables[i] = std::make_unique<Reverse>(cp); });
    return *tables[i];
}

} // namespace

CodePage fromWindowsNumber(int cp)
{
    switch (cp) {
    // The Symbol font's code page as Windows numbers it.
    case 42:
        return CodePage::Symbol;
    // \pc and \pca name the DOS pages; 819 is Latin-1, a subset of 1252.
    case 819:
        return CodePage::Windows1252;
    default:
        break;
    }
    for (size_t i = 0; i < kTables.size(); ++i) {
        if (kTables[i].number == cp)
            return CodePage(i);
    }
    return CodePage::Windows1252;
}

bool isKnownNumber(int cp)
{
    return cp == 42 || cp == 819 ||
           std::any_of(kTables.begin(), kTables.end(), [cp](const Tables::Table &t) { return t.number == cp; });
}

CodePage fromCharset(int charset)
{
    switch (charset) {
    case 2: // SYMBOL_CHARSET
        return CodePage::Symbol;
    case 77: // MAC_CHARSET
        return fromWindowsNumber(10000);
    case 161: // GREEK_CHARSET
        return fromWindowsNumber(1253);
    case 162: // TURKISH_CHARSET
        return fromWindowsNumber(1254);
    case 163: // VIETNAMESE_CHARSET
        return fromWindowsNumber(1258);
    case 177: // HEBREW_CHARSET
        return fromWindowsNumber(1255);
    case 178: // ARABIC_CHARSET
        return fromWindowsNumber(1256);
    case 186: // BALTIC_CHARSET
        return fromWindowsNumber(1257);
    case 204: // RUSSIAN_CHARSET
        return CodePage::Windows1251;
    case 222: // THAI_CHARSET
        return fromWindowsNumber(874);
    case 238: // EASTEUROPE_CHARSET
        return fromWindowsNumber(1250);
    case 254: // PC437_CHARSET
    case 255: // OEM_CHARSET, as on a US system
        return fromWindowsNumber(437);
    default: // ANSI_CHARSET and everything without a table here
        return CodePage::Windows1252;
    }
}

QChar decodeByte(unsigned char byte, CodePage cp)
{
    return QChar(decodeOne(byte, cp));
}

void decodeTo(QByteArrayView bytes, QChar *out, CodePage cp)
{
    char16_t *d = reinterpret_cast<char16_t *>(out);
    if (isTable(cp)) {
        const char16_t *hi = upperHalf(cp);
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            d[i] = b < 0x80 ? char16_t(b) : hi[b - 0x80];
        }
    } else {
        for (qsizetype i = 0; i < bytes.size(); ++i)
            d[i] = decodeOne(static_cast<unsigned char>(bytes[i]), cp);
    }
}

QString decode(QByteArrayView bytes, CodePage cp)
{
    QString out(bytes.size(), Qt::Uninitialized);
    decodeTo(bytes, out.data(), cp);
    return out;
}

bool canEncode(QStringView text, CodePage cp)
{
    const Reverse &r = reverse(cp);
    for (QChar c : text) {
        if (c.unicode() != 0 && r.bytes[c.unicode()] == 0)
            return false;
    }
    return true;
}

namespace
{

// Appends the encoding of `text`; a character without a byte becomes
// `missing`, or, when that is 0, undoes the append and fails.
bool encodeInto(QByteArray &out, QStringView text, CodePage cp, char missing)
{
    const Reverse &r = reverse(cp);
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char *d = out.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        const uint8_t b = r.bytes[u];
        if (b != 0 || u == 0) {
            d[i] = char(b);
        } else if (missing) {
            d[i] = missing;
        } else {
            out.truncate(start);
            return false;
        }
    }
    return true;
}

} // namespace

bool tryEncodeAppend(QByteArray &out, QStringView text, CodePage cp)
{
    return encodeInto(out, text, cp, 0);
}

void encodeAppend(QByteArray &out, QStringView text, CodePage cp)
{
    encodeInto(out, text, cp, '?');
}

} // namespace CodePages
