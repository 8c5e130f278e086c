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

// One scanner for every reader: it walks the lines once and hands section
// headers and key lines, as spans, to a sink.
template <typename Char, typename Sink> qsizetype scanLines(const Char *t, qsizetype n, Sink &sink)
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
        if (a < b && preambleEnd >= 0) {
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
    sink.done();
    return preambleEnd < 0 ? n : preambleEnd;
}

// Decodes a Unicode file or keeps a single-byte one, and scans it.
template <typename Sink> IniDocument::Span scanText(const QByteArray &bytes, IniDocument::Text &text, Sink &sink)
{
    text.isWide = decodeUnicode(bytes, text.wide);
    if (text.isWide)
        return {0, scanLines(text.wide.constData(), text.wide.size(), sink)};
    text.bytes = bytes;
    return {0, scanLines(reinterpret_cast<const unsigned char *>(text.bytes.constData()), text.bytes.size(), sink)};
}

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
    void done() {}
};

namespace
{

// One section at a time: read when the next one begins, then let go.
struct StreamSink {
    const IniDocument::Text &text;
    const IniKeys &keys;
    const std::function<void(QString *)> &callback;
    std::vector<QString> values;
    std::vector<IniDocument::Entry> entries;
    bool open = false;

    void flush()
    {
        if (!open)
            return;
        for (QString &v : values)
            v = QString();
        keys.fill(text, entries.data(), qsizetype(entries.size()), values.data());
        callback(values.data());
        entries.clear();
    }
    void section(IniDocument::Span)
    {
        flush();
        open = true;
    }
    void entry(const IniDocument::Entry &e) { entries.push_back(e); }
    void done() { flush(); }
};

} // namespace

IniDocument IniDocument::parse(const QByteArray &bytes)
{
    IniDocument doc;
    doc.m_entries.reserve(size_t(bytes.size() / 24));
    DocumentSink sink{doc};
    doc.m_preamble = scanText(bytes, doc.m_text, sink);
    return doc;
}

QString IniDocument::readSections(const QByteArray &bytes, const IniKeys &keys,
                                  const std::function<void(QString *values)> &section)
{
    Text text;
    StreamSink sink{text, keys, section, std::vector<QString>(size_t(keys.size())), {}, false};
    sink.entries.reserve(64);
    return text.text(scanText(bytes, text, sink));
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
        const int k = find(e.keyHash);
        if (k < 0 || filled[k] || !text.equals(e.key, m_names[k]))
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
