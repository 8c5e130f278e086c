#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// Single-byte Windows code pages, both ways, without depending on which
// codecs the Qt build happens to carry. Every byte decodes to one
// character and back, so a round trip never loses a byte.
namespace CodePages
{

enum class CodePage { Windows1251, Windows1252 };

// Maps a Windows code page number (1251, 1252) or RTF \fcharset value onto a
// supported code page; unknown numbers give Windows-1252.
CodePage fromWindowsNumber(int cp);
CodePage fromCharset(int charset);

QString decode(QByteArrayView bytes, CodePage cp = CodePage::Windows1251);
QChar decodeByte(unsigned char byte, CodePage cp = CodePage::Windows1251);

// True when every character of `text` has a byte in the code page.
bool canEncode(QStringView text, CodePage cp = CodePage::Windows1251);
// Appends the encoding of `text` when every character has a byte, in one
// pass; otherwise leaves `out` as it was and returns false.
bool tryEncodeAppend(QByteArray &out, QStringView text, CodePage cp = CodePage::Windows1251);
// Appends the encoding of `text`; characters without a byte become '?'.
void encodeAppend(QByteArray &out, QStringView text, CodePage cp = CodePage::Windows1251);

} // namespace CodePages
