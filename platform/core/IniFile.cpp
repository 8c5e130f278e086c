#include "IniFile.h"

#include "CodePages.h"
#include "Exception.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

namespace
{

// Case folding as the comparison of names uses it, quick for ASCII.
inline char16_t fold(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= 'A' && u <= 'Z') ? char16_t(u + 32) : u;
    return c.toCaseFolded().unicode();
}

inline QChar toQChar(unsigned char b)
{
    return CodePages::decodeByte(b);
}
inline QChar toQChar(QChar c)
{
    return c;
}

constexpr size_t kHashSeed = 1469598103934665603ull;
inline size_t hashStep(size_t h, QChar c)
{
    return (h ^ fold(c)) * 1099511628211ull;
}

template <typename Char> bool isBlank(Char c)
{
    return c == Char(' ') || c == Char('\t');
}

// Decodes a Unicode file, told by its byte-order mark; false for a
// single-byte file.
bool decodeUnicode(QByteArrayView bytes, QString &out)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    const bool le = n >= 2 && b[0] == 0xFF && b[1] == 0xFE;
    const bool be = n >= 2 && b[0] == 0xFE && b[1] == 0xFF;
    if (le || be) {
        const qsizetype units = (n - 2) / 2;
        out = QString(units, Qt::Uninitialized);
        char16_t *d = reinterpret_cast<char16_t *>(out.data());
        for (qsizetype i = 0; i < units; ++i) {
            const unsigned lo = b[2 + 2 * i + (le ? 0 : 1)], hi = b[2 + 2 * i + (le ? 1 : 0)];
            d[i] = char16_t(lo | (hi << 8));
        }
        return true;
    }
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        out = QString::fromUtf8(bytes.sliced(3));
        return true;
    }
    return false;
}

// Where the line starting at `pos` ends: the next CR or LF, or `n`.
qsizetype lineEnd(const unsigned char *t, qsizetype pos, qsizetype n)
{
    // memchr is far quicker than a loop over the bytes; most files have no
    // lone CR, so the second search runs over one line only.
    const void *lf = std::memchr(t + pos, '\n', size_t(n - pos));
    const qsizetype end = lf ? static_cast<const unsigned char *>(lf) - t : n;
    const void *cr = std::memchr(t + pos, '\r', size_t(end - pos));
    return cr ? static_cast<const unsigned char *>(cr) - t : end;
}

qsizetype lineEnd(const QChar *t, qsizetype pos, qsizetype n)
{
    qsizetype end = pos;
    while (end < n && t[end] != u'\n' && t[end] != u'\r')
        ++end;
    return end;
}

} // namespace

struct IniDocument::Stream {
    const IniKeys &keys;
    const std::function<void(QString *)> &section;
    QString *values;
};

// Streaming: the section just scanned is read and let go.
void IniDocument::sectionDone()
{
    if (!m_stream || m_sections.empty())
        return;
    for (int k = 0; k < m_stream->keys.size(); ++k)
        m_stream->values[k] = QString();
    readStrings(0, m_stream->keys, m_stream->values);
    m_stream->section(m_stream->values);
    m_sections.clear();
    m_entries.clear();
}

template <typename Char> void IniDocument::scan(const Char *t, qsizetype n)
{
    m_entries.reserve(m_stream ? size_t(64) : size_t(n / 24));
    qsizetype pos = 0;
    while (pos < n) {
        qsizetype end = lineEnd(t, pos, n);
        const qsizetype next =
            (end < n && t[end] == Char('\r') && end + 1 < n && t[end + 1] == Char('\n')) ? end + 2 : end + 1;

        qsizetype a = pos, b = end;
        while (a < b && isBlank(t[a]))
            ++a;
        while (b > a && isBlank(t[b - 1]))
            --b;

        if (a < b && t[a] == Char('[')) {
            qsizetype close = a + 1;
            while (close < b && t[close] != Char(']'))
                ++close;
            qsizetype s = a + 1, e = close;
            while (s < e && isBlank(t[s]))
                ++s;
            while (e > s && isBlank(t[e - 1]))
                --e;
            sectionDone();
            Section sec;
            sec.name = {s, e - s};
            sec.firstEntry = qsizetype(m_entries.size());
            m_sections.push_back(sec);
        } else if (a < b && !m_sections.empty()) {
            // The name's hash is taken on the way to "=", up to its last
            // non-blank character.
            size_t h = kHashSeed, hName = kHashSeed;
            qsizetype eq = a;
            while (eq < b && t[eq] != Char('=')) {
                h = hashStep(h, toQChar(t[eq]));
                if (!isBlank(t[eq]))
                    hName = h;
                ++eq;
            }
            if (eq < b) {
                qsizetype ke = eq;
                while (ke > a && isBlank(t[ke - 1]))
                    --ke;
                qsizetype vs = eq + 1;
                while (vs < b && isBlank(t[vs]))
                    ++vs;
                qsizetype ve = b;
                if (ve - vs >= 2 && (t[vs] == Char('"') || t[vs] == Char('\'')) && t[ve - 1] == t[vs]) {
                    ++vs;
                    --ve;
                }
                m_entries.push_back({{a, ke - a}, {vs, ve - vs}, hName});
                ++m_sections.back().entryCount;
            }
        }
        pos = next;
    }
    sectionDone();
}

void IniDocument::load(const QByteArray &bytes)
{
    m_isWide = decodeUnicode(bytes, m_wide);
    if (m_isWide) {
        scan(m_wide.constData(), m_wide.size());
    } else {
        m_bytes = bytes;
        scan(reinterpret_cast<const unsigned char *>(m_bytes.constData()), m_bytes.size());
    }
}

IniDocument IniDocument::parse(const QByteArray &bytes)
{
    IniDocument doc;
    doc.load(bytes);
    return doc;
}

void IniDocument::readSections(const QByteArray &bytes, const IniKeys &keys,
                               const std::function<void(QString *values)> &section)
{
    std::vector<QString> values(size_t(keys.size()));
    const Stream stream{keys, section, values.data()};
    IniDocument doc;
    doc.m_stream = &stream;
    doc.load(bytes);
}

QString IniDocument::text(Span s) const
{
    if (m_isWide)
        return QStringView(m_wide).mid(s.start, s.length).toString();
    return CodePages::decode(QByteArrayView(m_bytes).sliced(s.start, s.length));
}

bool IniDocument::equals(Span s, QStringView name) const
{
    if (s.length != name.size())
        return false;
    if (m_isWide) {
        const QChar *t = m_wide.constData() + s.start;
        for (qsizetype i = 0; i < s.length; ++i) {
            if (t[i] != name[i] && fold(t[i]) != fold(name[i]))
                return false;
        }
        return true;
    }
    const auto *b = reinterpret_cast<const unsigned char *>(m_bytes.constData()) + s.start;
    for (qsizetype i = 0; i < s.length; ++i) {
        const QChar c = CodePages::decodeByte(b[i]);
        if (c != name[i] && fold(c) != fold(name[i]))
            return false;
    }
    return true;
}

size_t IniDocument::foldedHash(QStringView name)
{
    size_t h = kHashSeed;
    for (QChar c : name)
        h = hashStep(h, c);
    return h;
}

QString IniDocument::sectionName(int section) const
{
    return text(m_sections[size_t(section)].name);
}

QStringList IniDocument::sectionNames() const
{
    QStringList names;
    names.reserve(sectionCount());
    for (const Section &s : m_sections)
        names.append(text(s.name));
    return names;
}

int IniDocument::findSection(QStringView name) const
{
    for (size_t i = 0; i < m_sections.size(); ++i) {
        if (equals(m_sections[i].name, name))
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
    const size_t wantedHash = foldedHash(wanted);
    // Among keys of the same name the first wins.
    for (qsizetype i = 0; i < s.entryCount; ++i) {
        const Entry &e = m_entries[size_t(s.firstEntry + i)];
        if (e.keyHash == wantedHash && equals(e.key, wanted))
            return text(e.value);
    }
    return def;
}

void IniDocument::readStrings(int section, const IniKeys &keys, QString *out) const
{
    if (section < 0 || section >= sectionCount())
        return;
    const Section &s = m_sections[size_t(section)];
    QVarLengthArray<bool, 64> filled(keys.size(), false);
    for (qsizetype i = 0; i < s.entryCount; ++i) {
        const Entry &e = m_entries[size_t(s.firstEntry + i)];
        const int k = keys.find(e.keyHash);
        if (k < 0 || filled[k] || !equals(e.key, keys.m_names[k]))
            continue;
        filled[k] = true;
        out[k] = text(e.value);
    }
    for (int k = 0; k < keys.size(); ++k) {
        if (keys.m_sameAs[size_t(k)] != k)
            out[k] = out[keys.m_sameAs[size_t(k)]];
    }
}

IniKeys::IniKeys(const QStringList &names) : m_names(names)
{
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        m_names[i] = m_names[i].trimmed();
        m_byHash.emplace_back(IniDocument::foldedHash(m_names[i]), int(i));
    }
    // A name asked for twice (in any case) is looked up as its first copy.
    std::stable_sort(m_byHash.begin(), m_byHash.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    m_sameAs.resize(size_t(m_names.size()));
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        m_sameAs[size_t(i)] = int(i);
        for (qsizetype j = 0; j < i; ++j) {
            if (m_names[j].compare(m_names[i], Qt::CaseInsensitive) == 0) {
                m_sameAs[size_t(i)] = int(j);
                break;
            }
        }
    }
}

int IniKeys::find(size_t hash) const
{
    const auto it = std::lower_bound(m_byHash.begin(), m_byHash.end(), hash,
                                     [](const std::pair<size_t, int> &p, size_t h) { return p.first < h; });
    return (it != m_byHash.end() && it->first == hash) ? it->second : -1;
}

QString IniDocument::readString(QStringView section, QStringView key, const QString &def) const
{
    return readString(findSection(section.trimmed()), key, def);
}

void IniWriter::append(QStringView text)
{
    if (!m_isWide) {
        if (CodePages::tryEncodeAppend(m_narrow, text))
            return;
        // Everything so far was Windows-1251, so it decodes back as it was.
        m_wide = CodePages::decode(m_narrow);
        m_narrow = QByteArray();
        m_isWide = true;
    }
    m_wide += text;
}

void IniWriter::beginSection(QStringView name)
{
    append(u"[");
    append(name);
    append(u"]\r\n");
}

bool IniWriter::needsQuotes(QStringView value)
{
    if (value.isEmpty())
        return false;
    if (isBlank(value.front()) || isBlank(value.back()))
        return true;
    return value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front();
}

void IniWriter::writeString(QStringView key, QStringView value)
{
    append(key);
    const bool quote = needsQuotes(value);
    append(quote ? u"=\"" : u"=");
    append(value);
    append(quote ? u"\"\r\n" : u"\r\n");
}

QByteArray IniWriter::toBytes() const
{
    if (!m_isWide)
        return m_narrow;
    QByteArray out(2 + 2 * m_wide.size(), Qt::Uninitialized);
    auto *d = reinterpret_cast<unsigned char *>(out.data());
    d[0] = 0xFF;
    d[1] = 0xFE;
    for (qsizetype i = 0; i < m_wide.size(); ++i) {
        const char16_t u = m_wide[i].unicode();
        d[2 + 2 * i] = uchar(u & 0xFF);
        d[3 + 2 * i] = uchar(u >> 8);
    }
    return out;
}

bool IniFile::exists() const
{
    return QFileInfo::exists(m_fileName);
}

QByteArray IniFile::readAll() const
{
    QFile f(m_fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

IniDocument IniFile::read() const
{
    return IniDocument::parse(readAll());
}

void IniFile::write(const IniWriter &content) const
{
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
