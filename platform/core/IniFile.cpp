#include "IniFile.h"

#include "CodePages.h"
#include "Exception.h"

#include <QFile>
#include <QFileInfo>
#include <QVarLengthArray>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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
    return c == Char(u' ') || c == Char(u'\t');
}

// Decodes a Unicode file, told by its byte-order mark; false for a
// single-byte file.
enum class Encoding { Narrow, Utf16LE, Utf16BE, Utf8 };

// What the byte order mark at a file's start says, and its length.
struct ByteOrderMark {
    Encoding encoding;
    qsizetype length;
};

ByteOrderMark byteOrderMark(QByteArrayView bytes)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE)
        return {Encoding::Utf16LE, 2};
    if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF)
        return {Encoding::Utf16BE, 2};
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return {Encoding::Utf8, 3};
    return {Encoding::Narrow, 0};
}

bool decodeUnicode(QByteArrayView bytes, QString &out)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    const Encoding encoding = byteOrderMark(bytes).encoding;
    const bool le = encoding == Encoding::Utf16LE;
    if (le || encoding == Encoding::Utf16BE) {
        const qsizetype units = (n - 2) / 2;
        out = QString(units, Qt::Uninitialized);
        char16_t *d = reinterpret_cast<char16_t *>(out.data());
        for (qsizetype i = 0; i < units; ++i) {
            const unsigned lo = b[2 + 2 * i + (le ? 0 : 1)], hi = b[2 + 2 * i + (le ? 1 : 0)];
            d[i] = char16_t(lo | (hi << 8));
        }
        return true;
    }
    if (encoding == Encoding::Utf8) {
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

// One scanner for every reader: it walks the lines once and hands section
// headers and key lines, as spans, to a sink. Key lines count only after a
// section header, here or in text scanned before (`inSections`). Returns
// where the first section header starts, or -1.
template <typename Char, typename Sink> qsizetype scanLines(const Char *t, qsizetype n, bool inSections, Sink &sink)
{
    qsizetype preambleEnd = -1;
    qsizetype pos = 0;
    while (pos < n) {
        const qsizetype end = lineEnd(t, pos, n);
        const qsizetype next =
            (end < n && t[end] == Char(u'\r') && end + 1 < n && t[end + 1] == Char(u'\n')) ? end + 2 : end + 1;

        qsizetype a = pos, b = end;
        while (a < b && isBlank(t[a]))
            ++a;
        while (b > a && isBlank(t[b - 1]))
            --b;

        if (a < b && t[a] == Char(u'[')) {
            // The name runs to the last "]" of the line.
            qsizetype close = b;
            while (close > a + 1 && t[close - 1] != Char(u']'))
                --close;
            if (close > a + 1) {
                qsizetype s = a + 1, e = close - 1;
                while (s < e && isBlank(t[s]))
                    ++s;
                while (e > s && isBlank(t[e - 1]))
                    --e;
                if (preambleEnd < 0)
                    preambleEnd = pos;
                sink.section(IniDocument::Span{s, e - s});
                pos = next;
                continue;
            }
        }
        if (a < b && (inSections || preambleEnd >= 0)) {
            // The name's hash is taken on the way to "=", up to its last
            // non-blank character.
            size_t h = kHashSeed, hName = kHashSeed;
            qsizetype eq = a;
            while (eq < b && t[eq] != Char(u'=')) {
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
                if (ve - vs >= 2 && (t[vs] == Char(u'"') || t[vs] == Char(u'\'')) && t[ve - 1] == t[vs]) {
                    ++vs;
                    --ve;
                }
                sink.entry(IniDocument::Entry{{a, ke - a}, {vs, ve - vs}, hName});
            }
        }
        pos = next;
    }
    return preambleEnd;
}

// Decodes a Unicode file or keeps a single-byte one, and scans it. Returns
// the preamble's span.
template <typename Sink> IniDocument::Span scanText(const QByteArray &bytes, IniDocument::Text &text, Sink &sink)
{
    text.isWide = decodeUnicode(bytes, text.wide);
    qsizetype n = 0, first = -1;
    if (text.isWide) {
        n = text.wide.size();
        first = scanLines(text.wide.constData(), n, false, sink);
    } else {
        text.bytes = bytes;
        n = text.bytes.size();
        first = scanLines(reinterpret_cast<const unsigned char *>(text.bytes.constData()), n, false, sink);
    }
    return {0, first < 0 ? n : first};
}

// Where the last line end (CR or LF) at or after `from` stands, or -1.
template <typename Char> qsizetype lastLineEnd(const Char *t, qsizetype from, qsizetype n)
{
    for (qsizetype i = n; i > from; --i) {
        if (t[i - 1] == Char(u'\n') || t[i - 1] == Char(u'\r'))
            return i - 1;
    }
    return -1;
}

// Where the first line end stands, or -1.
qsizetype firstLineEnd(QByteArrayView b)
{
    const qsizetype end = lineEnd(reinterpret_cast<const unsigned char *>(b.data()), 0, b.size());
    return end < b.size() ? end : -1;
}

// The pieces a Unicode file is decoded in, and a file read in.
constexpr qsizetype kPiece = 1024 * 1024;

} // namespace

// The whole file's structure.
struct DocumentSink {
    IniDocument &doc;
    void section(IniDocument::Span name) { doc.m_sections.push_back({name, qsizetype(doc.m_entries.size()), 0}); }
    void entry(const IniDocument::Entry &e)
    {
        doc.m_entries.push_back(e);
        ++doc.m_sections.back().entryCount;
    }
};

// The open section's values one after another, each taken from the first
// line of its key, handed over when the next section begins.
struct IniSectionReader::State {

    const IniKeys &keys;
    std::function<void(const QStringView *)> callback;
    bool decided = false;
    Encoding mode = Encoding::Narrow;
    QByteArray head;   // the first bytes until they tell the encoding; a UTF-8 file whole
    QByteArray narrow; // the unfinished last line of a single-byte file
    QString wide;      // the same of a UTF-16 file, decoded
    int oddByte = -1;  // the first byte of a UTF-16 unit cut in two
    bool inSections = false;
    QString preamble;

    bool open = false;
    QString values;
    std::vector<IniDocument::Span> at;
    std::vector<char> got;
    std::vector<QStringView> views;
    IniDocument::Text text; // the lines being scanned

    State(const IniKeys &k, std::function<void(const QStringView *)> f)
        : keys(k), callback(std::move(f)), at(size_t(k.size())), got(size_t(k.size()), 0), views(size_t(k.size()))
    {
    }

    void section(IniDocument::Span)
    {
        flush();
        open = true;
    }
    void entry(const IniDocument::Entry &e)
    {
        const int k = keys.match(text, e);
        if (k < 0 || got[size_t(k)])
            return;
        got[size_t(k)] = 1;
        at[size_t(k)] = {values.size(), e.value.length};
        text.appendTo(values, e.value);
    }
    void flush()
    {
        if (!open)
            return;
        for (int k = 0; k < keys.size(); ++k) {
            const int from = keys.sameAs(k);
            const IniDocument::Span s = at[size_t(from)];
            views[size_t(k)] = got[size_t(from)] ? QStringView(values).sliced(s.start, s.length) : QStringView();
        }
        callback(views.data());
        values.resize(0);
        std::fill(got.begin(), got.end(), 0);
    }

    template <typename Char> void scan(const Char *t, qsizetype n)
    {
        const qsizetype first = scanLines(t, n, inSections, *this);
        if (!inSections) {
            preamble += text.text({0, first < 0 ? n : first});
            inSections = first >= 0;
        }
    }
    void scanNarrow(QByteArrayView lines)
    {
        text.isWide = false;
        text.bytes = QByteArray::fromRawData(lines.data(), lines.size());
        scan(reinterpret_cast<const unsigned char *>(lines.data()), lines.size());
        text.bytes = QByteArray();
    }
    void scanWide(QStringView lines)
    {
        text.isWide = true;
        text.wide = QString::fromRawData(lines.data(), lines.size());
        scan(lines.data(), lines.size());
        text.wide = QString();
    }

    // Whole lines are scanned as they come, straight from `b` where they
    // can be; only an unfinished line is kept.
    void feedNarrow(QByteArrayView b)
    {
        if (!narrow.isEmpty()) {
            const qsizetype end = firstLineEnd(b);
            if (end < 0) {
                narrow.append(b);
                return;
            }
            narrow.append(b.first(end + 1));
            scanNarrow(narrow);
            narrow.clear();
            b = b.sliced(end + 1);
        }
        const qsizetype last = lastLineEnd(b.data(), 0, b.size());
        if (last >= 0)
            scanNarrow(b.first(last + 1));
        narrow.append(b.sliced(last + 1));
    }
    void feedWide(QByteArrayView b)
    {
        const bool le = mode == Encoding::Utf16LE;
        while (!b.isEmpty()) {
            const QByteArrayView piece = b.first(qMin(b.size(), kPiece));
            b = b.sliced(piece.size());
            const auto *p = reinterpret_cast<const unsigned char *>(piece.data());
            qsizetype i = 0;
            const qsizetype from = wide.size();
            wide.reserve(from + (piece.size() + 1) / 2);
            if (oddByte >= 0) {
                const unsigned first = unsigned(oddByte), second = p[0];
                wide.append(QChar(char16_t(le ? first | (second << 8) : second | (first << 8))));
                oddByte = -1;
                i = 1;
            }
            for (; i + 1 < piece.size(); i += 2)
                wide.append(QChar(char16_t(le ? p[i] | (p[i + 1] << 8) : p[i + 1] | (p[i] << 8))));
            if (i < piece.size())
                oddByte = p[i];
            const qsizetype last = lastLineEnd(wide.constData(), from, wide.size());
            if (last >= 0) {
                scanWide(QStringView(wide).first(last + 1));
                wide.remove(0, last + 1);
            }
        }
    }
    void feedDecided(QByteArrayView b)
    {
        switch (mode) {
        case Encoding::Narrow:
            feedNarrow(b);
            break;
        case Encoding::Utf16LE:
        case Encoding::Utf16BE:
            feedWide(b);
            break;
        case Encoding::Utf8:
            // A UTF-8 file is decoded whole, as a cut sequence would decode
            // otherwise than the whole one.
            head.append(b);
            break;
        }
    }
    // The first bytes tell the encoding by their byte order mark.
    void decide()
    {
        const QByteArray h = std::move(head);
        head = QByteArray();
        const ByteOrderMark bom = byteOrderMark(h);
        mode = bom.encoding;
        decided = true;
        feedDecided(QByteArrayView(h).sliced(bom.length));
    }
};

IniDocument IniDocument::parse(const QByteArray &bytes)
{
    IniDocument doc;
    doc.m_entries.reserve(size_t(bytes.size() / 24));
    DocumentSink sink{doc};
    doc.m_preamble = scanText(bytes, doc.m_text, sink);
    return doc;
}

QString IniDocument::readSections(QByteArrayView bytes, const IniKeys &keys,
                                  const std::function<void(const QStringView *values)> &section)
{
    IniSectionReader reader(keys, section);
    reader.feed(bytes);
    return reader.finish();
}

IniSectionReader::IniSectionReader(const IniKeys &keys, std::function<void(const QStringView *values)> section)
    : d(std::make_unique<State>(keys, std::move(section)))
{
}

IniSectionReader::~IniSectionReader() = default;

void IniSectionReader::feed(QByteArrayView bytes)
{
    if (!d->decided) {
        const qsizetype take = qMin(3 - d->head.size(), bytes.size());
        d->head.append(bytes.first(take));
        bytes = bytes.sliced(take);
        if (d->head.size() < 3)
            return;
        d->decide();
    }
    if (!bytes.isEmpty())
        d->feedDecided(bytes);
}

QString IniSectionReader::finish()
{
    if (!d->decided)
        d->decide();
    switch (d->mode) {
    case Encoding::Narrow:
        d->scanNarrow(d->narrow);
        d->narrow.clear();
        break;
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
        // A byte left over from the last unit is dropped.
        d->scanWide(d->wide);
        d->wide.clear();
        break;
    case Encoding::Utf8: {
        const QString whole = QString::fromUtf8(d->head);
        d->head.clear();
        d->scanWide(whole);
        break;
    }
    }
    d->flush();
    d->open = false;
    return std::exchange(d->preamble, QString());
}

QString IniDocument::preamble() const
{
    return m_text.text(m_preamble);
}

QString IniDocument::Text::text(Span s) const
{
    if (isWide)
        return QStringView(wide).mid(s.start, s.length).toString();
    return CodePages::decode(QByteArrayView(bytes).sliced(s.start, s.length));
}

void IniDocument::Text::appendTo(QString &out, Span s) const
{
    if (isWide) {
        out.append(QStringView(wide).sliced(s.start, s.length));
        return;
    }
    const qsizetype at = out.size();
    out.resize(at + s.length);
    CodePages::decodeTo(QByteArrayView(bytes).sliced(s.start, s.length), out.data() + at);
}

bool IniDocument::Text::equals(Span s, QStringView name) const
{
    if (s.length != name.size())
        return false;
    if (isWide) {
        const QChar *t = wide.constData() + s.start;
        for (qsizetype i = 0; i < s.length; ++i) {
            if (t[i] != name[i] && fold(t[i]) != fold(name[i]))
                return false;
        }
        return true;
    }
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData()) + s.start;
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
    return m_text.text(m_sections[size_t(section)].name);
}

QStringList IniDocument::sectionNames() const
{
    QStringList names;
    names.reserve(sectionCount());
    for (const Section &s : m_sections)
        names.append(m_text.text(s.name));
    return names;
}

int IniDocument::findSection(QStringView name) const
{
    for (size_t i = 0; i < m_sections.size(); ++i) {
        if (m_text.equals(m_sections[i].name, name))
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
        if (e.keyHash == wantedHash && m_text.equals(e.key, wanted))
            return m_text.text(e.value);
    }
    return def;
}

void IniDocument::readStrings(int section, const IniKeys &keys, QString *out) const
{
    if (section < 0 || section >= sectionCount())
        return;
    const Section &s = m_sections[size_t(section)];
    keys.fill(m_text, m_entries.data() + s.firstEntry, s.entryCount, out);
}

void IniKeys::fill(const IniDocument::Text &text, const IniDocument::Entry *entries, qsizetype count,
                   QString *out) const
{
    QVarLengthArray<bool, 64> filled(size(), false);
    for (qsizetype i = 0; i < count; ++i) {
        const IniDocument::Entry &e = entries[i];
        const int k = match(text, e);
        if (k < 0 || filled[k])
            continue;
        filled[k] = true;
        out[k] = text.text(e.value);
    }
    for (int k = 0; k < size(); ++k) {
        if (m_sameAs[size_t(k)] != k)
            out[k] = out[m_sameAs[size_t(k)]];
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

int IniKeys::match(const IniDocument::Text &text, const IniDocument::Entry &entry) const
{
    const int k = find(entry.keyHash);
    return k >= 0 && text.equals(entry.key, m_names[k]) ? k : -1;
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

void IniWriter::writePreamble(QStringView text)
{
    if (text.isEmpty())
        return;
    append(text);
    if (text.back() != u'\n' && text.back() != u'\r')
        append(u"\r\n");
}

void IniWriter::beginSection(QStringView name)
{
    append(u"[");
    append(isSingleLine(name) ? name : QStringView(singleLine(name)));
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

bool IniWriter::isSingleLine(QStringView value)
{
    for (QChar c : value) {
        const char16_t u = c.unicode();
        if (u <= u'\r' && (u == u'\n' || u == u'\r' || u == 0))
            return false;
    }
    return true;
}

QString IniWriter::singleLine(QStringView value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'\r' && i + 1 < value.size() && value[i + 1] == u'\n')
            ++i;
        out += (c == u'\r' || c == u'\n' || c.unicode() == 0) ? QChar(u' ') : c;
    }
    return out;
}

void IniWriter::writeString(QStringView key, QStringView value)
{
    QString fixed;
    if (!isSingleLine(value)) {
        fixed = singleLine(value);
        value = fixed;
    }
    append(isSingleLine(key) ? key : QStringView(singleLine(key)));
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

std::optional<QByteArray> IniFile::readAll() const
{
    QFile f(m_fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        // A missing file is an empty one; anything else there is not.
        if (!QFileInfo(m_fileName).exists() && !QFileInfo(m_fileName).isSymLink())
            return QByteArray();
        return std::nullopt;
    }
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

std::optional<QString> IniFile::readSections(const IniKeys &keys,
                                             const std::function<void(const QStringView *values)> &section) const
{
    IniSectionReader reader(keys, section);
    QFile f(m_fileName);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (!QFileInfo(m_fileName).exists() && !QFileInfo(m_fileName).isSymLink())
            return reader.finish();
        return std::nullopt;
    }
    QByteArray piece(kPiece, Qt::Uninitialized);
    for (;;) {
        const qint64 n = f.read(piece.data(), piece.size());
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        reader.feed(QByteArrayView(piece.constData(), qsizetype(n)));
    }
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return reader.finish();
}

IniDocument IniFile::read() const
{
    return IniDocument::parse(readAll().value_or(QByteArray()));
}

namespace
{

bool writeAllAt(int fd, const char *data, qsizetype size)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, size_t(size - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

bool readAllAt(int fd, QByteArray &out, qsizetype size)
{
    out.resize(size);
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, out.data() + done, size_t(size - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

void syncDirectory(const QByteArray &dir)
{
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Where a link leads: the file that is to change.
QString linkTarget(const QString &path)
{
    QString p = path;
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(p);
        if (!info.isSymLink())
            return p;
        p = info.symLinkTarget();
    }
    return p;
}

// A new file beside the old one takes its place. False when that cannot
// be done with the old file's mode, owner and group kept.
bool replaceAtomically(const QByteArray &target, const QByteArray &bytes, const struct stat *old)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray dir = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
    QByteArray temp = dir + "/." + target.mid(slash + 1) + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = writeAllAt(fd, bytes.constData(), bytes.size());
    if (ok && old) {
        if (old->st_uid != ::geteuid() || old->st_gid != ::getegid())
            ok = ::fchown(fd, old->st_uid, old->st_gid) == 0;
        ok = ok && ::fchmod(fd, old->st_mode & 07777) == 0;
    } else if (ok) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ok = ::fchmod(fd, 0666 & ~mask) == 0;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.constData(), target.constData()) == 0;
    if (!ok) {
        ::unlink(temp.constData());
        return false;
    }
    syncDirectory(dir);
    return true;
}

// The same file gets the new bytes; the space is taken first, and the old
// bytes go back if writing fails part-way.
bool rewriteInPlace(const QByteArray &target, const QByteArray &bytes)
{
    const int fd = ::open(target.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    QByteArray old;
    bool ok = ::fstat(fd, &st) == 0 && readAllAt(fd, old, qsizetype(st.st_size));
    if (ok && bytes.size() > 0) {
        const int r = ::posix_fallocate(fd, 0, off_t(bytes.size()));
        ok = r == 0 || r == EOPNOTSUPP || r == EINVAL;
    }
    if (ok) {
        if (writeAllAt(fd, bytes.constData(), bytes.size()) && ::ftruncate(fd, off_t(bytes.size())) == 0 &&
            ::fsync(fd) == 0) {
            return ::close(fd) == 0;
        }
        writeAllAt(fd, old.constData(), old.size());
        [[maybe_unused]] int r = ::ftruncate(fd, off_t(old.size()));
        ::fsync(fd);
        ok = false;
    }
    ::close(fd);
    return ok;
}

} // namespace

void IniFile::write(const IniWriter &content) const
{
    write(content.toBytes());
}

void IniFile::write(const QByteArray &bytes) const
{
    const auto fail = [this] { throw Exception(QStringLiteral("Невозможно записать на %1").arg(m_fileName)); };

    const QByteArray target = QFile::encodeName(linkTarget(m_fileName));
    struct stat st;
    const bool exists = ::stat(target.constData(), &st) == 0;
    // A write-protected data file stays as it is, as it would on Windows.
    if (exists && (!S_ISREG(st.st_mode) || ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0))
        fail();
    if ((!exists || st.st_nlink == 1) && replaceAtomically(target, bytes, exists ? &st : nullptr))
        return;
    if (!exists || !rewriteInPlace(target, bytes))
        fail();
}
