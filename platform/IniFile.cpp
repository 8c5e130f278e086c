#include "IniFile.h"

#include "CodePages.h"
#include "Exception.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QString decodeFile(QByteArrayView bytes)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        const qsizetype units = (n - 2) / 2;
        QString s(units, Qt::Uninitialized);
        char16_t *d = reinterpret_cast<char16_t *>(s.data());
        for (qsizetype i = 0; i < units; ++i)
            d[i] = char16_t(b[2 + 2 * i] | (b[3 + 2 * i] << 8));
        return s;
    }
    if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        const qsizetype units = (n - 2) / 2;
        QString s(units, Qt::Uninitialized);
        char16_t *d = reinterpret_cast<char16_t *>(s.data());
        for (qsizetype i = 0; i < units; ++i)
            d[i] = char16_t((b[2 + 2 * i] << 8) | b[3 + 2 * i]);
        return s;
    }
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return QString::fromUtf8(bytes.sliced(3));
    return CodePages::decode(bytes, CodePages::CodePage::Windows1251);
}

} // namespace

IniDocument IniDocument::parse(QByteArrayView bytes)
{
    IniDocument doc;
    doc.m_text = decodeFile(bytes);
    const QChar *t = doc.m_text.constData();
    const qsizetype n = doc.m_text.size();

    qsizetype pos = 0;
    while (pos < n) {
        qsizetype end = pos;
        while (end < n && t[end] != u'\n' && t[end] != u'\r')
            ++end;
        const qsizetype next = (end < n && t[end] == u'\r' && end + 1 < n && t[end + 1] == u'\n') ? end + 2 : end + 1;

        qsizetype a = pos, b = end;
        while (a < b && isBlank(t[a]))
            ++a;
        while (b > a && isBlank(t[b - 1]))
            --b;

        if (a < b && t[a] == u'[') {
            qsizetype close = a + 1;
            while (close < b && t[close] != u']')
                ++close;
            qsizetype s = a + 1, e = close;
            while (s < e && isBlank(t[s]))
                ++s;
            while (e > s && isBlank(t[e - 1]))
                --e;
            Section sec;
            sec.name = {s, e - s};
            sec.firstEntry = qsizetype(doc.m_entries.size());
            doc.m_sections.push_back(sec);
        } else if (a < b && !doc.m_sections.empty()) {
            qsizetype eq = a;
            while (eq < b && t[eq] != u'=')
                ++eq;
            if (eq < b) {
                qsizetype ke = eq;
                while (ke > a && isBlank(t[ke - 1]))
                    --ke;
                qsizetype vs = eq + 1;
                while (vs < b && isBlank(t[vs]))
                    ++vs;
                qsizetype ve = b;
                if (ve - vs >= 2 && (t[vs] == u'"' || t[vs] == u'\'') && t[ve - 1] == t[vs]) {
                    ++vs;
                    --ve;
                }
                doc.m_entries.push_back({{a, ke - a}, {vs, ve - vs}});
                ++doc.m_sections.back().entryCount;
            }
        }
        pos = next;
    }
    return doc;
}

QString IniDocument::sectionName(int section) const
{
    return view(m_sections[size_t(section)].name).toString();
}

QStringList IniDocument::sectionNames() const
{
    QStringList names;
    names.reserve(sectionCount());
    for (const Section &s : m_sections)
        names.append(view(s.name).toString());
    return names;
}

int IniDocument::findSection(QStringView name) const
{
    for (size_t i = 0; i < m_sections.size(); ++i) {
        if (view(m_sections[i].name).compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QString IniDocument::readString(int section, QStringView key, const QString &def) const
{
    if (section < 0 || section >= sectionCount())
        return def;
    const Section &s = m_sections[size_t(section)];
    const QStringView wanted = key.trimmed();
    const auto matches = [&](qsizetype i) {
        const Span k = m_entries[size_t(s.firstEntry + i)].key;
        return k.length == wanted.size() && view(k).compare(wanted, Qt::CaseInsensitive) == 0;
    };
    // The load asks for the keys in the order the save wrote them, so the
    // search starts where the previous one hit. The first of duplicate keys
    // wins, so a hit past the cursor still has to rule out the entries before it.
    qsizetype found = -1;
    for (qsizetype i = s.cursor; i < s.entryCount && found < 0; ++i) {
        if (matches(i))
            found = i;
    }
    for (qsizetype i = 0; i < s.cursor && i < s.entryCount; ++i) {
        if (matches(i)) {
            found = i;
            break;
        }
    }
    if (found < 0)
        return def;
    s.cursor = found + 1;
    return view(m_entries[size_t(s.firstEntry + found)].value).toString();
}

QString IniDocument::readString(QStringView section, QStringView key, const QString &def) const
{
    // Section names were trimmed by scan(), so the wanted name must be too; a missing section
    // gives -1, for which the call returns def.
    return readString(findSection(section.trimmed()), key, def);
}

void IniWriter::beginSection(QStringView name)
{
    m_text += u'[';
    m_text += name;
    m_text += u"]\r\n";
}

bool IniWriter::needsQuotes(QStringView value)
{
    if (value.isEmpty())
        return false;
    if (isBlank(value.front()) || isBlank(value.back()))
        return true;
    // A lone quote is written bare, as the reader strips only pairs; a value "a" that includes its
    // quotes is written as ""a"", of which the reader drops the outer pair.
    return value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front();
}

void IniWriter::writeString(QStringView key, QStringView value)
{
    m_text += key;
    m_text += u'=';
    if (needsQuotes(value)) {
        m_text += u'"';
        m_text += value;
        m_text += u'"';
    } else {
        m_text += value;
    }
    m_text += u"\r\n";
}

QByteArray IniWriter::toBytes() const
{
    QByteArray out;
    if (CodePages::canEncode(m_text)) {
        out.reserve(m_text.size());
        CodePages::encodeAppend(out, m_text);
        return out;
    }
    out.resize(2 + 2 * m_text.size());
    auto *d = reinterpret_cast<unsigned char *>(out.data());
    d[0] = 0xFF;
    d[1] = 0xFE;
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        const char16_t u = m_text[i].unicode();
        d[2 + 2 * i] = uchar(u & 0xFF);
        d[3 + 2 * i] = uchar(u >> 8);
    }
    return out;
}

bool IniFile::exists() const
{
    return QFileInfo::exists(m_fileName);
}

IniDocument IniFile::read() const
{
    QFile f(m_fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return IniDocument::parse(f.readAll());
}

void IniFile::write(const IniWriter &content) const
{
    // Throws, so the checks below need no return after it.
    const auto fail = [this] { throw Exception(QStringLiteral("Невозможно записать на %1").arg(m_fileName)); };

    const QFileInfo info(m_fileName);
    // A write-protected data file stays as it is, as it would on Windows.
    if (info.exists() && (!info.isFile() || !info.isWritable()))
        fail();

    QSaveFile f(m_fileName);
    if (!f.open(QIODevice::WriteOnly))
        fail();
    const QByteArray bytes = content.toBytes();
    if (f.write(bytes) != bytes.size())
        fail(); // QSaveFile discards the temporary file on destruction
    if (!f.commit())
        fail();
}
