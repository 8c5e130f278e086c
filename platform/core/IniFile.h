#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// An INI file read and written by the rules of the Windows private-profile
// functions: section and key names compare without regard to case, blanks
// around names and values are trimmed, one pair of matching quotes around a
// value is dropped, any line length. A section name runs to the last "]" of
// its line; a line with "[" and no "]" is no section header. Single-byte
// files are Windows-1251; a byte-order mark selects UTF-16 or UTF-8.
//
// Unlike the Windows functions the file is parsed once and kept in memory,
// and sections of the same name stay apart: each is addressed by its index.
class IniDocument
{
public:
    IniDocument() = default;
    static IniDocument parse(const QByteArray &bytes);

    // Reads `keys` of every section in file order without keeping the
    // whole file's structure: `section` gets the values as readStrings
    // gives them, as views that last until it returns. The quick way to
    // load many records. Returns preamble().
    static QString readSections(QByteArrayView bytes, const class IniKeys &keys,
                                const std::function<void(const QStringView *values)> &section);

    int sectionCount() const { return int(m_sections.size()); }
    QString sectionName(int section) const;
    QStringList sectionNames() const;
    // The text before the first section header, line ends included: lines
    // that belong to no section. The whole text when there is no section.
    QString preamble() const;

    // The first value of `key` in the section, `def` when it has none.
    QString readString(int section, QStringView key, const QString &def = QString()) const;
    // The same by name: the first section of that name.
    QString readString(QStringView section, QStringView key, const QString &def = QString()) const;
    int findSection(QStringView name) const;

    // Many keys of one section in one pass over it: out[i] gets the first
    // value of keys[i], or stays empty. For reading whole records.
    void readStrings(int section, const class IniKeys &keys, QString *out) const;

    struct Span {
        qsizetype start = 0;
        qsizetype length = 0;
    };
    struct Entry {
        Span key;
        Span value;
        size_t keyHash; // of the case-folded name
    };
    // The decoded or raw text the spans point into.
    struct Text {
        QByteArray bytes; // a single-byte file, decoded value by value
        QString wide;     // a Unicode file, decoded once
        bool isWide = false;
        QString text(Span s) const;
        void appendTo(QString &out, Span s) const;
        bool equals(Span s, QStringView name) const;
    };

private:
    struct Section {
        Span name;
        qsizetype firstEntry = 0;
        qsizetype entryCount = 0;
    };
    friend struct DocumentSink;
    friend class IniKeys;
    static size_t foldedHash(QStringView name);

    Text m_text;
    Span m_preamble;
    std::vector<Section> m_sections;
    std::vector<Entry> m_entries;
};

// A fixed list of key names, prepared once for IniDocument::readStrings.
class IniKeys
{
public:
    explicit IniKeys(const QStringList &names);
    int size() const { return int(m_names.size()); }

    // Fills out[] from a section's entries by the rules of readStrings.
    void fill(const IniDocument::Text &text, const IniDocument::Entry *entries, qsizetype count, QString *out) const;
    // The key an entry gives a value to, or -1.
    int match(const IniDocument::Text &text, const IniDocument::Entry &entry) const;
    // The key whose values `key` shares, being the same name.
    int sameAs(int key) const { return m_sameAs[size_t(key)]; }

private:
    friend class IniDocument;
    // The key whose name has this hash, or -1.
    int find(size_t hash) const;

    QStringList m_names;
    std::vector<std::pair<size_t, int>> m_byHash; // sorted
    std::vector<int> m_sameAs;                    // the first key of the same name
};

// IniDocument::readSections over a file's bytes handed over piece by piece
// in file order, so that the whole file need not be in memory at once:
// the result is the same however the bytes are cut.
class IniSectionReader
{
public:
    IniSectionReader(const IniKeys &keys, std::function<void(const QStringView *values)> section);
    ~IniSectionReader();
    IniSectionReader(const IniSectionReader &) = delete;
    IniSectionReader &operator=(const IniSectionReader &) = delete;

    void feed(QByteArrayView bytes);
    // The end of the file: its last line and section. Returns the preamble.
    QString finish();

private:
    struct State;
    std::unique_ptr<State> d;
};

// Builds the text of a whole INI file in the order it is written.
class IniWriter
{
public:
    // Text that stands before the first section, as it is; a line end is
    // added when it lacks one.
    void writePreamble(QStringView text);
    void beginSection(QStringView name);
    void writeString(QStringView key, QStringView value);

    // Windows-1251 when every character fits, else UTF-16LE with a BOM,
    // the form Windows reads as a Unicode INI file. CRLF line ends.
    QByteArray toBytes() const;

    // A value the reader would change (outer blanks, outer quotes) is
    // written inside one pair of double quotes so that it reads back as is.
    static bool needsQuotes(QStringView value);
    // A value is one line: each CR, LF or CRLF becomes one space, and so
    // does a NUL, which would end the value for Windows.
    static QString singleLine(QStringView value);
    static bool isSingleLine(QStringView value);

private:
    void append(QStringView text);

    // Windows-1251 bytes while every character fits; the text itself from
    // the first one that does not.
    QByteArray m_narrow;
    QString m_wide;
    bool m_isWide = false;
};

// The file on disk.
class IniFile
{
public:
    explicit IniFile(QString fileName) : m_fileName(std::move(fileName)) {}
    const QString &fileName() const { return m_fileName; }

    bool exists() const;
    // The whole file; a missing or unreadable file reads as one without sections.
    IniDocument read() const;
    // Its bytes: none for a missing file, nothing at all when the file is
    // there but could not be read whole.
    std::optional<QByteArray> readAll() const;
    // IniDocument::readSections over the file, read a piece at a time. The
    // preamble, or nothing when the file is there but could not be read
    // whole (sections already handed over are then to be dropped).
    std::optional<QString> readSections(const IniKeys &keys,
                                        const std::function<void(const QStringView *values)> &section) const;
    // Replaces the file's content whole. A link keeps pointing where it
    // did. The new content goes to a temporary file in the same directory,
    // gets the old file's mode, owner and group, reaches the disk and only
    // then takes the old file's place. Where that cannot keep the file as
    // it is (other hard links, an owner that cannot be set, a directory
    // that takes no new files), the file is rewritten in place, with its
    // old bytes put back should the write fail. On failure Exception
    // "Невозможно записать на <path>" is thrown.
    void write(const IniWriter &content) const;
    void write(const QByteArray &bytes) const;

private:
    QString m_fileName;
};
