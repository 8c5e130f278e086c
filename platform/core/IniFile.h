#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <vector>

// An INI file read and written by the rules of the Windows private-profile
// functions: section and key names compare without regard to case, blanks
// around names and values are trimmed, one pair of matching quotes around a
// value is dropped, any line length. Single-byte files are Windows-1251;
// a byte-order mark selects UTF-16 or UTF-8.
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
    // gives them. The quick way to load many records.
    static void readSections(const QByteArray &bytes, const class IniKeys &keys,
                             const std::function<void(QString *values)> &section);

    int sectionCount() const { return int(m_sections.size()); }
    QString sectionName(int section) const;
    QStringList sectionNames() const;

    // The first value of `key` in the section, `def` when it has none.
    QString readString(int section, QStringView key, const QString &def = QString()) const;
    // The same by name: the first section of that name.
    QString readString(QStringView section, QStringView key, const QString &def = QString()) const;
    int findSection(QStringView name) const;

    // Many keys of one section in one pass over it: out[i] gets the first
    // value of keys[i], or stays empty. For reading whole records.
    void readStrings(int section, const class IniKeys &keys, QString *out) const;

private:
    struct Span {
        qsizetype start = 0;
        qsizetype length = 0;
    };
    struct Entry {
        Span key;
        Span value;
        size_t keyHash; // of the case-folded name
    };
    struct Section {
        Span name;
        qsizetype firstEntry = 0;
        qsizetype entryCount = 0;
    };

    struct Stream;
    void load(const QByteArray &bytes);
    template <typename Char> void scan(const Char *t, qsizetype n);
    void sectionDone();
    QString text(Span s) const;
    bool equals(Span s, QStringView name) const;
    static size_t foldedHash(QStringView name);
    friend class IniKeys;

    // A single-byte file stays as bytes and is decoded value by value; a
    // Unicode file is decoded once.
    QByteArray m_bytes;
    QString m_wide;
    bool m_isWide = false;
    std::vector<Section> m_sections;
    std::vector<Entry> m_entries;
    // While streaming, only the section being read is kept.
    const Stream *m_stream = nullptr;
};

// A fixed list of key names, prepared once for IniDocument::readStrings.
class IniKeys
{
public:
    explicit IniKeys(const QStringList &names);
    int size() const { return int(m_names.size()); }

private:
    friend class IniDocument;
    // The key whose name has this hash, or -1.
    int find(size_t hash) const;

    QStringList m_names;
    std::vector<std::pair<size_t, int>> m_byHash; // sorted
    std::vector<int> m_sameAs;                    // the first key of the same name
};

// Builds the text of a whole INI file in the order it is written.
class IniWriter
{
public:
    void beginSection(QStringView name);
    void writeString(QStringView key, QStringView value);

    // Windows-1251 when every character fits, else UTF-16LE with a BOM,
    // the form Windows reads as a Unicode INI file. CRLF line ends.
    QByteArray toBytes() const;

    // A value the reader would change (outer blanks, outer quotes) is
    // written inside one pair of double quotes so that it reads back as is.
    static bool needsQuotes(QStringView value);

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
    // Its bytes; none for a missing or unreadable file.
    QByteArray readAll() const;
    // Replaces the file whole: the new content goes to a temporary file in
    // the same directory, reaches the disk, and only then takes the old
    // file's place. On failure the old file is untouched and Exception
    // "Невозможно записать на <path>" is thrown.
    void write(const IniWriter &content) const;

private:
    QString m_fileName;
};
