#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>

// Single-byte code pages, both ways, without depending on which codecs the
// Qt build happens to carry: Windows, DOS and Mac pages from tables made
// from the system's iconv (tools/codepages), and the Symbol font's own
// encoding. In the Windows Cyrillic and Western pages every byte decodes
// to one character and back, so a round trip never loses a byte.
namespace CodePages
{

// A page is the index of its table; the two the program writes itself
// have names.
enum class CodePage : uint8_t {
    Windows1251 = 17,
    Windows1252 = 18,
    // The Symbol font: Greek letters, mathematical signs, bullets.
    Symbol = 0xFE,
    // Other symbol fonts (Wingdings...): bytes to the private use area
    // where such fonts keep their glyphs.
    SymbolPrivate = 0xFF,
};

// Maps a code page number (1251, 866, 10000 ...) or RTF \fcharset value
// onto a supported code page; unknown numbers give Windows-1252.
CodePage fromWindowsNumber(int cp);
CodePage fromCharset(int charset);
// True when `cp` is a number fromWindowsNumber knows.
bool isKnownNumber(int cp);

QString decode(QByteArrayView bytes, CodePage cp = CodePage::Windows1251);
// The same into `out`, which takes bytes.size() characters.
void decodeTo(QByteArrayView bytes, QChar *out, CodePage cp = CodePage::Windows1251);
QChar decodeByte(unsigned char byte, CodePage cp = CodePage::Windows1251);

// True when every character of `text` has a byte in the code page.
bool canEncode(QStringView text, CodePage cp = CodePage::Windows1251);
// Appends the encoding of `text` when every character has a byte, in one
// pass; otherwise leaves `out` as it was and returns false.
bool tryEncodeAppend(QByteArray &out, QStringView text, CodePage cp = CodePage::Windows1251);
// Appends the encoding of `text`; characters without a byte become '?'.
void encodeAppend(QByteArray &out, QStringView text, CodePage cp = CodePage::Windows1251);

} // namespace CodePages
