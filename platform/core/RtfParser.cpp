#include "RtfParser.h"

#include "CodePages.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>

using CodePages::CodePage;

namespace RtfParser
{
namespace
{

// Groups deeper than this share the state of the deepest one kept, so a
// file of nothing but "{" costs no more memory than a sane one.
constexpr int kMaxDepth = 10000;
// Real words are at most 32 letters and parameters fit in 16 bits; longer
// ones are consumed but not believed.
constexpr int kMaxWordLength = 32;
constexpr int kMaxParamDigits = 10;
constexpr int kMaxFontNameBytes = 256;
constexpr int kMaxTabStops = 64;
// Indents and spacing beyond 22 inches are nonsense; keep layout sane.
constexpr int kMaxTwips = 31680;

enum class Dest : uint8_t { Text, FontTable, ColorTable };

struct State {
    CharFormat ch;
    ParFormat par;
    int uc = 1;
    Dest dest = Dest::Text;
};

struct Font {
    QString name;
    bool ownCodePage = false;
    CodePage cp = CodePage::Windows1252;
};

// Grouped by what a word sets: the document, the paragraph, the
// characters; then the words of the font and colour tables and the ones
// that stand for a character.
enum class Kw : uint8_t {
    // document
    Ansi,
    AnsiCpg,
    Mac,
    Pc,
    Pca,
    Deff,
    Bin,
    FontTbl,
    ColorTbl,
    SkipDest,
    // paragraphs and tables
    Par,
    Line,
    Tab,
    Cell,
    Row,
    Pard,
    Ql,
    Qc,
    Qr,
    Qj,
    Li,
    Ri,
    Fi,
    Sb,
    Sa,
    Tx,
    // characters
    Plain,
    B,
    I,
    Ul,
    UlNone,
    V,
    F,
    Fs,
    Cf,
    Uc,
    U,
    // font and colour tables
    FCharset,
    Cpg,
    Red,
    Green,
    Blue,
    // symbols
    Symbol,
};

constexpr bool isDocumentWord(Kw kw)
{
    return kw <= Kw::SkipDest;
}

constexpr bool isParagraphWord(Kw kw)
{
    return kw >= Kw::Par && kw <= Kw::Tx;
}

constexpr bool isCharacterWord(Kw kw)
{
    return kw >= Kw::Plain && kw <= Kw::U;
}

struct KwInfo {
    Kw kw;
    char16_t symbol = 0;
};

const std::unordered_map<std::string_view, KwInfo> &keywords()
{
    static const std::unordered_map<std::string_view, KwInfo> table = [] {
        std::unordered_map<std::string_view, KwInfo> t = {
            {"ansi", {Kw::Ansi}},
            {"ansicpg", {Kw::AnsiCpg}},
            {"mac", {Kw::Mac}},
            {"pc", {Kw::Pc}},
            {"pca", {Kw::Pca}},
            {"deff", {Kw::Deff}},
            {"bin", {Kw::Bin}},
            {"fonttbl", {Kw::FontTbl}},
            {"colortbl", {Kw::ColorTbl}},
            {"par", {Kw::Par}},
            {"sect", {Kw::Par}},
            {"page", {Kw::Par}},
            {"line", {Kw::Line}},
            {"tab", {Kw::Tab}},
            {"cell", {Kw::Cell}},
            {"nestcell", {Kw::Cell}},
            {"row", {Kw::Row}},
            {"nestrow", {Kw::Row}},
            {"pard", {Kw::Pard}},
            {"ql", {Kw::Ql}},
            {"qc", {Kw::Qc}},
            {"qr", {Kw::Qr}},
            {"qj", {Kw::Qj}},
            {"li", {Kw::Li}},
            {"ri", {Kw::Ri}},
            {"fi", {Kw::Fi}},
            {"sb", {Kw::Sb}},
            {"sa", {Kw::Sa}},
            {"tx", {Kw::Tx}},
            {"plain", {Kw::Plain}},
            {"b", {Kw::B}},
            {"i", {Kw::I}},
            {"ul", {Kw::Ul}},
            {"uld", {Kw::Ul}},
            {"uldb", {Kw::Ul}},
            {"ulw", {Kw::Ul}},
            {"ulwave", {Kw::Ul}},
            {"uldash", {Kw::Ul}},
            {"ulth", {Kw::Ul}},
            {"ulnone", {Kw::UlNone}},
            {"v", {Kw::V}},
            {"f", {Kw::F}},
            {"fs", {Kw::Fs}},
            {"cf", {Kw::Cf}},
            {"uc", {Kw::Uc}},
            {"u", {Kw::U}},
            {"fcharset", {Kw::FCharset}},
            {"cpg", {Kw::Cpg}},
            {"red", {Kw::Red}},
            {"green", {Kw::Green}},
            {"blue", {Kw::Blue}},
            {"bullet", {Kw::Symbol, 0x2022}},
            {"endash", {Kw::Symbol, 0x2013}},
            {"emdash", {Kw::Symbol, 0x2014}},
            {"lquote", {Kw::Symbol, 0x2018}},
            {"rquote", {Kw::Symbol, 0x2019}},
            {"ldblquote", {Kw::Symbol, 0x201C}},
            {"rdblquote", {Kw::Symbol, 0x201D}},
            {"emspace", {Kw::Symbol, 0x2003}},
            {"enspace", {Kw::Symbol, 0x2002}},
            {"qmspace", {Kw::Symbol, 0x2005}},
        };
        // Destinations whose content is not part of the visible text.
        for (const char *d : {"stylesheet",
                              "info",
                              "pict",
                              "header",
                              "headerl",
                              "headerr",
                              "headerf",
                              "footer",
                              "footerl",
                              "footerr",
                              "footerf",
                              "footnote",
                              "annotation",
                              "atnid",
                              "atnauthor",
                              "object",
                              "objdata",
                              "fldinst",
                              "xe",
                              "tc",
                              "txe",
                              "rxe",
                              "bkmkstart",
                              "bkmkend",
                              "listtable",
                              "listoverridetable",
                              "revtbl",
                              "rsidtbl",
                              "generator",
                              "themedata",
                              "colorschememapping",
                              "latentstyles",
                              "datastore",
                              "xmlnstbl",
                              "filetbl",
                              "pgdsctbl",
                              "nonshppict",
                              "shpinst",
                              "pn",
                              "pntxta",
                              "pntxtb",
                              "userprops",
                              "docvar",
                              "private",
                              "author",
                              "operator",
                              "title",
                              "subject",
                              "keywords",
                              "comment",
                              "doccomm",
                              "company"})
            t.emplace(d, KwInfo{Kw::SkipDest});
        return t;
    }();
    return table;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int clampTwips(int v)
{
    return std::clamp(v, -kMaxTwips, kMaxTwips);
}

class Parser
{
public:
    Parser(QByteArrayView in, Document &doc) : m_in(in), m_doc(doc) {}

    void run()
    {
        while (!m_done && m_pos < m_in.size()) {
            const char c = m_in[m_pos++];
            switch (c) {
            case '{':
                openGroup();
                break;
            case '}':
                closeGroup();
                break;
            case '\\':
                control();
                break;
            case '\r':
            case '\n':
                break;
            case '\t':
                if (consumeSkip())
                    break;
                if (m_cur.dest == Dest::Text)
                    emitChar(u'\t');
                break;
            default:
                textByte(static_cast<unsigned char>(c));
                break;
            }
        }
        finish();
    }

private:
    // --- groups -------------------------------------------------------

    int depth() const { return int(m_stack.size()) + m_overflow; }

    void openGroup()
    {
        m_ucSkip = 0;
        if (int(m_stack.size()) < kMaxDepth)
            m_stack.push_back(m_cur);
        else
            ++m_overflow;
    }

    void closeGroup()
    {
        m_ucSkip = 0;
        if (m_cur.dest == Dest::FontTable)
            endFontEntry();
        if (depth() <= 1) {
            // The outer group is closed: whatever follows is not RTF.
            m_done = true;
            return;
        }
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        m_cur = std::move(m_stack.back());
        m_stack.pop_back();
    }

    // Skips the rest of the current group, nested groups and binary data
    // included, without keeping any state for what it skips.
    void skipGroup()
    {
        int level = 1;
        while (m_pos < m_in.size()) {
            const char c = m_in[m_pos++];
            if (c == '{') {
                ++level;
            } else if (c == '}') {
                if (--level == 0) {
                    closeGroup();
                    return;
                }
            } else if (c == '\\' && m_pos < m_in.size()) {
                if (isLetter(m_in[m_pos])) {
                    std::string_view word;
                    bool hasParam = false;
                    const int param = readWord(word, hasParam);
                    if (word == "bin" && hasParam)
                        skipBytes(param);
                } else {
                    ++m_pos;
                }
            }
        }
    }

    void skipBytes(int count)
    {
        if (count > 0)
            m_pos += std::min<qsizetype>(count, m_in.size() - m_pos);
    }

    // --- control words ------------------------------------------------

    // Reads a control word's letters and parameter; m_pos is on the first
    // letter. Returns the parameter (0 when there is none).
    int readWord(std::string_view &word, bool &hasParam)
    {
        const qsizetype start = m_pos;
        while (m_pos < m_in.size() && isLetter(m_in[m_pos]))
            ++m_pos;
        const qsizetype length = m_pos - start;
        word = length <= kMaxWordLength ? std::string_view(m_in.data() + start, size_t(length)) : std::string_view();

        bool negative = false;
        if (m_pos + 1 < m_in.size() && m_in[m_pos] == '-' && isDigit(m_in[m_pos + 1])) {
            negative = true;
            ++m_pos;
        }
        int64_t value = 0;
        int digits = 0;
        hasParam = false;
        while (m_pos < m_in.size() && isDigit(m_in[m_pos])) {
            if (digits++ < kMaxParamDigits)
                value = value * 10 + (m_in[m_pos] - '0');
            hasParam = true;
            ++m_pos;
        }
        if (m_pos < m_in.size() && m_in[m_pos] == ' ')
            ++m_pos;
        value = std::min<int64_t>(value, INT32_MAX);
        return int(negative ? -value : value);
    }

    void control()
    {
        if (m_pos >= m_in.size())
            return;
        const char c = m_in[m_pos];
        if (isLetter(c)) {
            std::string_view word;
            bool hasParam = false;
            const int param = readWord(word, hasParam);
            controlWord(word, hasParam, param);
            return;
        }
        ++m_pos;
        switch (c) {
        case '\'': {
            int value = 0, digits = 0;
            while (digits < 2 && m_pos < m_in.size() && hexValue(m_in[m_pos]) >= 0) {
                value = value * 16 + hexValue(m_in[m_pos++]);
                ++digits;
            }
            if (digits > 0)
                textByte(static_cast<unsigned char>(value));
            break;
        }
        case '*':
            // A destination the reader may not know: nothing in it is text.
            skipGroup();
            break;
        case '{':
        case '}':
        case '\\':
            textByte(static_cast<unsigned char>(c));
            break;
        case '\r':
        case '\n':
            // The same as \par.
            if (!consumeSkip() && m_cur.dest == Dest::Text)
                paragraphWord(Kw::Par, 0);
            break;
        case '~':
            symbol(0x00A0);
            break;
        case '_':
            symbol(0x2011);
            break;
        default:
            // "\-" (optional hyphen), "\|", "\:" and unknown symbols.
            consumeSkip();
            break;
        }
    }

    void controlWord(std::string_view word, bool hasParam, int param)
    {
        const auto &table = keywords();
        const auto it = word.empty() ? table.end() : table.find(word);
        if (it == table.end()) {
            consumeSkip();
            return;
        }
        const Kw kw = it->second.kw;
        if (kw == Kw::Bin) {
            skipBytes(hasParam ? param : 0);
            consumeSkip();
            return;
        }
        if (consumeSkip())
            return;

        if (isDocumentWord(kw))
            documentWord(kw, param);
        else if (m_cur.dest == Dest::FontTable)
            fontTableWord(kw, param);
        else if (m_cur.dest == Dest::ColorTable)
            colorTableWord(kw, param);
        else if (isParagraphWord(kw))
            paragraphWord(kw, param);
        else if (isCharacterWord(kw))
            characterWord(kw, hasParam, param);
        else if (kw == Kw::Symbol)
            emitChar(it->second.symbol);
    }

    void documentWord(Kw kw, int param)
    {
        switch (kw) {
        case Kw::Ansi:
            m_docCp = CodePage::Windows1252;
            break;
        case Kw::AnsiCpg:
            // Pages without a table here (the Far East's double-byte
            // ones) keep what the document said before.
            if (CodePages::isKnownNumber(param))
                m_docCp = CodePages::fromWindowsNumber(param);
            break;
        case Kw::Mac:
            m_docCp = CodePages::fromWindowsNumber(10000);
            break;
        case Kw::Pc:
            m_docCp = CodePages::fromWindowsNumber(437);
            break;
        case Kw::Pca:
            m_docCp = CodePages::fromWindowsNumber(850);
            break;
        case Kw::Deff:
            m_deff = param;
            break;
        case Kw::FontTbl:
            m_cur.dest = Dest::FontTable;
            m_fontEntry = -1;
            break;
        case Kw::ColorTbl:
            m_cur.dest = Dest::ColorTable;
            break;
        case Kw::SkipDest:
            skipGroup();
            break;
        default:
            break;
        }
    }

    void paragraphWord(Kw kw, int param)
    {
        ParFormat &par = m_cur.par;
        switch (kw) {
        case Kw::Par:
            // A hidden paragraph mark joins its paragraph to the next, as
            // in word processors that do not show hidden text.
            if (!m_cur.ch.hidden)
                endParagraph();
            break;
        case Kw::Line:
            emitChar(QChar::LineSeparator);
            break;
        case Kw::Tab:
            emitChar(u'\t');
            break;
        case Kw::Cell:
            // The tab goes in front of the next cell's text, so a row does
            // not end in one.
            if (m_pendingCells < kMaxTabStops)
                ++m_pendingCells;
            break;
        case Kw::Row:
            m_pendingCells = 0;
            endParagraph();
            break;
        case Kw::Pard:
            par = ParFormat();
            break;
        case Kw::Ql:
            par.align = Align::Left;
            break;
        case Kw::Qc:
            par.align = Align::Center;
            break;
        case Kw::Qr:
            par.align = Align::Right;
            break;
        case Kw::Qj:
            par.align = Align::Justify;
            break;
        case Kw::Li:
            par.li = clampTwips(param);
            break;
        case Kw::Ri:
            par.ri = clampTwips(param);
            break;
        case Kw::Fi:
            par.fi = clampTwips(param);
            break;
        case Kw::Sb:
            par.sb = std::clamp(param, 0, kMaxTwips);
            break;
        case Kw::Sa:
            par.sa = std::clamp(param, 0, kMaxTwips);
            break;
        case Kw::Tx:
            if (par.tabs.size() < kMaxTabStops)
                par.tabs.append(std::clamp(param, 0, kMaxTwips));
            break;
        default:
            break;
        }
    }

    void characterWord(Kw kw, bool hasParam, int param)
    {
        const bool on = !hasParam || param != 0;
        CharFormat &ch = m_cur.ch;
        switch (kw) {
        case Kw::Plain:
            ch = CharFormat();
            break;
        case Kw::B:
            ch.bold = on;
            break;
        case Kw::I:
            ch.italic = on;
            break;
        case Kw::Ul:
            ch.underline = on;
            break;
        case Kw::UlNone:
            ch.underline = false;
            break;
        case Kw::V:
            ch.hidden = on;
            break;
        case Kw::F:
            ch.font = std::max(param, 0);
            break;
        case Kw::Fs:
            // Half-points; RichEdit's range is 1 to 1638 points.
            ch.halfPoints = param > 0 ? std::clamp(param, 2, 3276) : 24;
            break;
        case Kw::Cf:
            ch.color = std::max(param, 0);
            break;
        case Kw::Uc:
            m_cur.uc = std::clamp(param, 0, 255);
            break;
        case Kw::U: {
            // A signed 16-bit value; anything else is no character.
            const int unit = param < 0 ? param + 65536 : param;
            char16_t c = unit >= 0 && unit <= 0xFFFD ? char16_t(unit) : char16_t(0xFFFD);
            // Word writes a symbol font's characters at U+F020..U+F0FF,
            // where the font keeps them.
            if (c >= 0xF020 && c <= 0xF0FF && codePage() == CodePage::Symbol)
                c = CodePages::decodeByte(uint8_t(c - 0xF000), CodePage::Symbol).unicode();
            emitChar(c);
            m_ucSkip = m_cur.uc;
            break;
        }
        default:
            break;
        }
    }

    // After \uN the next N characters are the fallback for readers without
    // Unicode; a control word or an escaped byte counts as one.
    bool consumeSkip()
    {
        if (m_ucSkip <= 0)
            return false;
        --m_ucSkip;
        return true;
    }

    void symbol(char16_t c)
    {
        if (!consumeSkip() && m_cur.dest == Dest::Text)
            emitChar(c);
    }

    // --- font and colour tables --------------------------------------

    void fontTableWord(Kw kw, int param)
    {
        switch (kw) {
        case Kw::F:
            endFontEntry();
            m_fontEntry = std::max(param, 0);
            if (!m_fonts.contains(m_fontEntry))
                m_fonts.insert(m_fontEntry, Font());
            break;
        case Kw::FCharset:
            // DEFAULT_CHARSET means "whatever the document uses".
            if (m_fontEntry >= 0 && param != 1) {
                m_fonts[m_fontEntry].ownCodePage = true;
                m_fonts[m_fontEntry].cp = CodePages::fromCharset(param);
            }
            break;
        case Kw::Cpg:
            if (m_fontEntry >= 0 && CodePages::isKnownNumber(param)) {
                m_fonts[m_fontEntry].ownCodePage = true;
                m_fonts[m_fontEntry].cp = CodePages::fromWindowsNumber(param);
            }
            break;
        default:
            break;
        }
    }

    void endFontEntry()
    {
        if (m_fontEntry >= 0 && !m_fontName.isEmpty()) {
            Font &f = m_fonts[m_fontEntry];
            if (f.name.isEmpty()) {
                const bool symbolic = f.cp == CodePage::Symbol || f.cp == CodePage::SymbolPrivate;
                f.name = CodePages::decode(m_fontName, f.ownCodePage && !symbolic ? f.cp : m_docCp).trimmed();
                const bool isSymbol = f.name.compare(u"Symbol", Qt::CaseInsensitive) == 0;
                // Only the Symbol font has Symbol's letters; Wingdings and
                // the like keep their bytes as private characters.
                if (symbolic && f.ownCodePage)
                    f.cp = isSymbol ? CodePage::Symbol : CodePage::SymbolPrivate;
                else if (isSymbol && !f.ownCodePage) {
                    f.ownCodePage = true;
                    f.cp = CodePage::Symbol;
                }
            }
        }
        m_fontName.clear();
    }

    void colorTableWord(Kw kw, int param)
    {
        const int v = std::clamp(param, 0, 255);
        if (kw == Kw::Red || kw == Kw::Green || kw == Kw::Blue) {
            (kw == Kw::Red ? m_red : kw == Kw::Green ? m_green : m_blue) = v;
            m_colorGiven = true;
        }
    }

    void colorEntry()
    {
        m_doc.colors.append(m_colorGiven ? (m_red << 16) | (m_green << 8) | m_blue : -1);
        m_red = m_green = m_blue = 0;
        m_colorGiven = false;
    }

    // --- text ----------------------------------------------------------

    CodePage codePage() const
    {
        const int font = m_cur.ch.font >= 0 ? m_cur.ch.font : m_deff;
        const auto it = m_fonts.constFind(font);
        if (it != m_fonts.cend() && it->ownCodePage)
            return it->cp;
        return m_docCp;
    }

    void textByte(unsigned char b)
    {
        if (consumeSkip())
            return;
        switch (m_cur.dest) {
        case Dest::Text:
            emitChar(CodePages::decodeByte(b, codePage()).unicode());
            break;
        case Dest::FontTable:
            if (b == ';')
                endFontEntry();
            else if (m_fontName.size() < kMaxFontNameBytes)
                m_fontName.append(char(b));
            break;
        case Dest::ColorTable:
            if (b == ';')
                colorEntry();
            break;
        }
    }

    // Pairs surrogates from consecutive \uN; a lone half becomes U+FFFD.
    void emitChar(char16_t c)
    {
        if (QChar::isHighSurrogate(c)) {
            if (m_highSurrogate)
                put(0xFFFD);
            m_highSurrogate = c;
            return;
        }
        if (QChar::isLowSurrogate(c)) {
            if (m_highSurrogate) {
                put(m_highSurrogate);
                put(c);
                m_highSurrogate = 0;
            } else {
                put(0xFFFD);
            }
            return;
        }
        flushSurrogate();
        put(c);
    }

    void flushSurrogate()
    {
        if (m_highSurrogate) {
            m_highSurrogate = 0;
            put(0xFFFD);
        }
    }

    void put(char16_t c)
    {
        if ((c < 0x20 && c != u'\t') || m_cur.ch.hidden)
            return;
        for (; m_pendingCells > 0; --m_pendingCells)
            append(u'\t');
        if (QChar::isSpace(c) || c == 0x200B) {
            m_wordLength = 0;
        } else if (++m_wordLength > kMaxUnbrokenChars && !QChar::isLowSurrogate(c) && !QChar::isMark(c)) {
            append(0x200B);
            m_wordLength = 1;
        }
        append(c);
    }

    void append(char16_t c)
    {
        if (m_chars >= kMaxChars) {
            m_done = true;
            return;
        }
        ++m_chars;
        std::vector<Run> &runs = m_doc.paragraphs.back().runs;
        if (runs.empty() || !(runs.back().format == m_cur.ch))
            runs.push_back(Run{m_cur.ch, QString()});
        runs.back().text.append(QChar(c));
    }

    void endParagraph()
    {
        if (int(m_doc.paragraphs.size()) >= kMaxParagraphs) {
            m_done = true;
            return;
        }
        flushSurrogate();
        m_doc.paragraphs.back().format = m_cur.par;
        m_doc.paragraphs.emplace_back();
        m_wordLength = 0;
    }

    void finish()
    {
        flushSurrogate();
        m_doc.paragraphs.back().format = m_cur.par;
        m_doc.defaultFont = m_deff;
        for (auto it = m_fonts.cbegin(); it != m_fonts.cend(); ++it) {
            if (!it->name.isEmpty())
                m_doc.fontNames.insert(it.key(), it->name);
        }
    }

    QByteArrayView m_in;
    Document &m_doc;
    qsizetype m_pos = 0;
    bool m_done = false;

    State m_cur;
    std::vector<State> m_stack;
    int m_overflow = 0;
    int m_ucSkip = 0;
    char16_t m_highSurrogate = 0;
    int m_pendingCells = 0;
    int m_wordLength = 0;

    CodePage m_docCp = CodePage::Windows1252;
    int m_deff = 0;
    QHash<int, Font> m_fonts;
    int m_fontEntry = -1;
    QByteArray m_fontName;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorGiven = false;

    int m_chars = 0;
};

// Where "{\rtf" starts after a byte-order mark and white space, or -1.
qsizetype rtfStart(QByteArrayView rtf)
{
    qsizetype i = 0;
    if (rtf.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < rtf.size() && (rtf[i] == ' ' || rtf[i] == '\t' || rtf[i] == '\r' || rtf[i] == '\n'))
        ++i;
    return rtf.sliced(i).startsWith("{\\rtf") ? i : -1;
}

} // namespace

bool parse(QByteArrayView rtf, Document &doc)
{
    doc = Document();
    doc.paragraphs.emplace_back();
    const qsizetype start = rtfStart(rtf);
    if (start < 0)
        return false;
    Parser parser(rtf.sliced(start), doc);
    parser.run();
    return true;
}

} // namespace RtfParser
