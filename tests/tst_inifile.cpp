#include "CodePages.h"
#include "Exception.h"
#include "IniFile.h"
#include "TestSupport.h"

#include <QFile>
#include <QRandomGenerator>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

} // namespace

class TestIniFile final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // How a single line in a section reads back, by the Windows rules.
    void readsLikeWindows_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        QTest::newRow("plain") << QByteArray("[s]\r\nk=v\r\n") << "s"
                               << "k"
                               << "v";
        QTest::newRow("key case") << QByteArray("[s]\r\nCarName=v\r\n") << "s"
                                  << "CARNAME"
                                  << "v";
        QTest::newRow("section case") << QByteArray("[Abc]\r\nk=v\r\n") << "aBC"
                                      << "k"
                                      << "v";
        QTest::newRow("blanks trimmed") << QByteArray("  [ s ]  \r\n \t k \t= \t v w \t\r\n") << "s"
                                        << "k"
                                        << "v w";
        QTest::newRow("double quotes") << QByteArray("[s]\nk=\" v \"\n") << "s"
                                       << "k"
                                       << " v ";
        QTest::newRow("single quotes") << QByteArray("[s]\nk='v'\n") << "s"
                                       << "k"
                                       << "v";
        QTest::newRow("one pair only") << QByteArray("[s]\nk=\"\"v\"\"\n") << "s"
                                       << "k"
                                       << "\"v\"";
        QTest::newRow("unmatched quotes") << QByteArray("[s]\nk=\"v'\n") << "s"
                                          << "k"
                                          << "\"v'";
        QTest::newRow("lone quote") << QByteArray("[s]\nk=\"\n") << "s"
                                    << "k"
                                    << "\"";
        QTest::newRow("value with =") << QByteArray("[s]\nk=a=b\n") << "s"
                                      << "k"
                                      << "a=b";
        QTest::newRow("LF only") << QByteArray("[s]\nk=v\nj=w") << "s"
                                 << "j"
                                 << "w";
        QTest::newRow("CR only") << QByteArray("[s]\rk=v\rj=w\r") << "s"
                                 << "j"
                                 << "w";
        QTest::newRow("first duplicate wins") << QByteArray("[s]\nk=1\nK=2\n") << "s"
                                              << "k"
                                              << "1";
        QTest::newRow("key before any section ignored") << QByteArray("k=x\n[s]\nj=1\n") << "s"
                                                        << "k"
                                                        << "";
        QTest::newRow("line without =") << QByteArray("[s]\nk\nk=v\n") << "s"
                                        << "k"
                                        << "v";
        QTest::newRow("missing key") << QByteArray("[s]\nk=v\n") << "s"
                                     << "x"
                                     << "";
        QTest::newRow("missing section") << QByteArray("[s]\nk=v\n") << "t"
                                         << "k"
                                         << "";
        QTest::newRow("no ] makes no header") << QByteArray("[s]\n[t\nk=v\n") << "s"
                                              << "k"
                                              << "v";
        QTest::newRow("no ] names no section") << QByteArray("[s\nk=v\n") << "s"
                                               << "k"
                                               << "";
        QTest::newRow("name to the last ]") << QByteArray("[a]b] \nk=v\n") << "a]b"
                                            << "k"
                                            << "v";
        QTest::newRow("text after the last ] ignored") << QByteArray("[a] x\nk=v\n") << "a"
                                                       << "k"
                                                       << "v";
        QTest::newRow("NUL byte kept") << QByteArray("[s]\nk=a\0b\n", 9) << "s"
                                       << "k" << QString::fromUtf16(u"a\u0000b", 3);
        QTest::newRow("Windows-1251") << TestSupport::cp1251(QStringLiteral("[s]\r\nk=ВАЗ-2107 ёЁ №\r\n")) << "s"
                                      << "k" << QStringLiteral("ВАЗ-2107 ёЁ №");
        QTest::newRow("unassigned 1251 byte") << QByteArray("[s]\nk=\x98\n") << "s"
                                              << "k" << QString(QChar(0x98));
        QTest::newRow("UTF-16LE BOM") << (QByteArray("\xFF\xFE", 2) +
                                          QByteArray(reinterpret_cast<const char *>(u"[s]\r\nk=Ω ж\r\n"), 24))
                                      << "s"
                                      << "k" << QStringLiteral("Ω ж");
        QTest::newRow("UTF-8 BOM") << QByteArray("\xEF\xBB\xBF[s]\nk=\xD0\x96\n") << "s"
                                   << "k" << QStringLiteral("Ж");
        QTest::newRow("odd UTF-16 length")
            << (QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(u"[s]\nk=v"), 14) + "\x01") << "s"
            << "k"
            << "v";
    }
    void readsLikeWindows()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(IniDocument::parse(file).readString(section, key), expected);
    }

    void sectionsInFileOrderDuplicatesApart()
    {
        const IniDocument doc = IniDocument::parse("[b]\nk=1\n[a]\n[b]\nk=2\n[ ]\nk=3\n");
        QCOMPARE(doc.sectionNames(),
                 QStringList({QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("")}));
        QCOMPARE(doc.readString(0, u"k"), QStringLiteral("1"));
        QCOMPARE(doc.readString(1, u"k"), QString());
        QCOMPARE(doc.readString(2, u"k"), QStringLiteral("2"));
        QCOMPARE(doc.readString(3, u"k"), QStringLiteral("3"));
        // Keys read in any order, also repeatedly.
        const IniDocument d2 = IniDocument::parse("[s]\na=1\nb=2\nc=3\nA=4\n");
        for (int pass = 0; pass < 2; ++pass) {
            QCOMPARE(d2.readString(0, u"c"), QStringLiteral("3"));
            QCOMPARE(d2.readString(0, u"a"), QStringLiteral("1"));
            QCOMPARE(d2.readString(0, u"b"), QStringLiteral("2"));
            QCOMPARE(d2.readString(0, u"a"), QStringLiteral("1"));
        }
    }

    // Reading a whole record at once gives what key-by-key reading gives.
    void readStringsMatchesReadString()
    {
        const IniDocument doc = IniDocument::parse("[s]\nb=2\n A = 1 \nx=9\nB=dup\nc\nc==3\n[t]\n[u]\nC=only\n");
        const QStringList names = {QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("c"),
                                   QStringLiteral("missing"), QStringLiteral(" a ")};
        const IniKeys keys(names);
        for (int section = -1; section <= doc.sectionCount(); ++section) {
            QString out[5];
            doc.readStrings(section, keys, out);
            for (int i = 0; i < names.size(); ++i)
                QCOMPARE(out[i], doc.readString(section, names[i]));
        }
        QString out[5];
        doc.readStrings(0, keys, out);
        QCOMPARE(out[0], QStringLiteral("1"));
        QCOMPARE(out[1], QStringLiteral("2"));
        QCOMPARE(out[2], QStringLiteral("=3"));
    }

    // Streaming through the sections gives what the parsed file gives, and
    // so does a file handed over in pieces, wherever it is cut: inside a
    // CRLF, a UTF-16 unit, a byte order mark or the preamble.
    void readSectionsMatchesTheDocument_data()
    {
        QTest::addColumn<QByteArray>("file");
        const auto utf16 = [](const char16_t *text, bool bigEndian) {
            QByteArray b(bigEndian ? "\xFE\xFF" : "\xFF\xFE", 2);
            for (const char16_t *c = text; *c; ++c) {
                const char lo = char(*c & 0xFF), hi = char(*c >> 8);
                b.append(bigEndian ? hi : lo).append(bigEndian ? lo : hi);
            }
            return b;
        };
        QTest::newRow("mixed") << QByteArray("k=before\n[a]\nb=1\nB=2\n[]\n[a]\n a = x \n\n[c]\nc=3\rb=4\r\n");
        QTest::newRow("no sections") << QByteArray("b=1\nc=2\n");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("CRLF and a preamble") << QByteArray("; note\r\n\r\n[s]\r\nb=\xC6\r\n\r\n[t]\r\nc=2");
        QTest::newRow("UTF-16") << utf16(u"[s]\r\nb=Ω\r\n[t]\r\nc=ж", false);
        QTest::newRow("UTF-16 big-endian") << utf16(u"x\r\n[s]\nb=Ω\r[t]\r\nc=ж", true);
        QTest::newRow("UTF-16 of odd length") << utf16(u"[s]\r\nb=Ω", false) + 'x';
        QTest::newRow("UTF-8") << QByteArray("\xEF\xBB\xBFk\n[s]\nb=\xD0\x96\n[t]\nc=\xE2\x82\xAC\n");
    }
    void readSectionsMatchesTheDocument()
    {
        QFETCH(QByteArray, file);
        const IniKeys keys(QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        const IniDocument doc = IniDocument::parse(file);
        QList<QStringList> expected;
        for (int s = 0; s < doc.sectionCount(); ++s) {
            QString v[3];
            doc.readStrings(s, keys, v);
            expected.append({v[0], v[1], v[2]});
        }

        QList<QStringList> streamed;
        const auto collect = [&](const QStringView *v) {
            streamed.append({v[0].toString(), v[1].toString(), v[2].toString()});
        };
        QCOMPARE(IniDocument::readSections(file, keys, collect), doc.preamble());
        QCOMPARE(streamed, expected);

        for (qsizetype cut = 0; cut <= file.size(); ++cut) {
            streamed.clear();
            IniSectionReader reader(keys, collect);
            reader.feed(QByteArrayView(file).first(cut));
            reader.feed(QByteArrayView(file).sliced(cut));
            QCOMPARE(reader.finish(), doc.preamble());
            QVERIFY2(streamed == expected, qPrintable(QStringLiteral("cut at %1").arg(cut)));
        }
        streamed.clear();
        IniSectionReader bytewise(keys, collect);
        for (qsizetype i = 0; i < file.size(); ++i)
            bytewise.feed(QByteArrayView(file).sliced(i, 1));
        QCOMPARE(bytewise.finish(), doc.preamble());
        QCOMPARE(streamed, expected);
    }

    void longLinesAndManySections()
    {
        const QByteArray big(4 * 1024 * 1024, 'x');
        QByteArray file = "[s]\nk=" + big + "\n";
        for (int i = 0; i < 30000; ++i)
            file += "[" + QByteArray::number(i) + "]\nk=" + QByteArray::number(i) + "\n";
        const IniDocument doc = IniDocument::parse(file);
        QCOMPARE(doc.sectionCount(), 30001);
        QCOMPARE(doc.readString(0, u"k").size(), big.size());
        QCOMPARE(doc.readString(30000, u"k"), QStringLiteral("29999"));

        // Read from disk a piece at a time, in both byte widths, the long
        // line crosses many pieces.
        TestSupport::WorkDir dir;
        const IniKeys keys(QStringList{QStringLiteral("k")});
        const QString wide = QString::fromLatin1(file);
        QByteArray utf16("\xFF\xFE", 2);
        utf16.append(reinterpret_cast<const char *>(wide.utf16()), wide.size() * 2);
        for (const QByteArray &bytes : {file, utf16}) {
            dir.write(QStringLiteral("big.ini"), bytes);
            int n = 0;
            bool same = true;
            const std::optional<QString> preamble =
                IniFile(dir.file(QStringLiteral("big.ini"))).readSections(keys, [&](const QStringView *v) {
                    same = same && (n == 0 ? v[0].size() == big.size() : v[0] == QString::number(n - 1));
                    ++n;
                });
            QVERIFY(preamble && preamble->isEmpty());
            QCOMPARE(n, 30001);
            QVERIFY(same);
        }
    }

    void garbageNeverCrashes()
    {
        // The fixed seed gives the same junk on every run, so a crash can be repeated.
        QRandomGenerator rng(1234);
        for (int round = 0; round < 200; ++round) {
            QByteArray junk(int(rng.bounded(4000)), Qt::Uninitialized);
            for (char &c : junk)
                c = char(rng.bounded(256));
            // Every third round starts with a section header, so the junk behind it is also
            // treated as lines of a section.
            if (round % 3 == 0)
                junk.prepend("[x]\n");
            // No result is compared here. The test passes if parsing and reading come to an end
            // without a crash.
            const IniDocument doc = IniDocument::parse(junk);
            for (int s = 0; s < doc.sectionCount(); ++s)
                (void)doc.readString(s, u"CarName");
        }
    }

    // Whatever single-line value is written reads back unchanged.
    void valuesRoundTrip_data()
    {
        QTest::addColumn<QString>("value");
        // Tells whether the file is expected to start with the UTF-16 byte order mark.
        QTest::addColumn<bool>("unicodeFile");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("plain") << "ВАЗ-21099" << false;
        // The reader trims outer blanks, so the writer must protect them in some way for this
        // value to survive.
        QTest::newRow("leading blank") << " ВАЗ" << false;
        QTest::newRow("trailing tab") << "ВАЗ\t" << false;
        QTest::newRow("only blanks") << "   " << false;
        // The reader removes one pair of quotes, so a value with its own pair has to be written so
        // that the pair is still there afterwards.
        QTest::newRow("quoted") << "\"ВАЗ\"" << false;
        QTest::newRow("single quoted") << "'ВАЗ'" << false;
        QTest::newRow("quote inside") << "ВАЗ \"Нива\"" << false;
        QTest::newRow("opening quote only") << "\"ВАЗ" << false;
        QTest::newRow("a lone quote") << "\"" << false;
        QTest::newRow("two quotes") << "\"\"" << false;
        // Looks like a section header, but on its line it stands behind "CarName=" and must stay a
        // value.
        QTest::newRow("brackets") << "[0]" << false;
        QTest::newRow("equals") << "a=b" << false;
        QTest::newRow("semicolon") << ";x" << false;
        // Both signs exist in Windows-1251, so no Unicode file is needed for them.
        QTest::newRow("euro and numero") << "€ №" << false;
        // One character outside Windows-1251 switches the whole file to UTF-16, not just its own
        // line.
        QTest::newRow("greek") << "Ω" << true;
        QTest::newRow("emoji") << "🚗" << true;
        QTest::newRow("Kazakh") << "Қазақстан" << true;
    }
    void valuesRoundTrip()
    {
        QFETCH(QString, value);
        QFETCH(bool, unicodeFile);
        IniWriter w;
        w.beginSection(u"0");
        w.writeString(u"CarName", value);
        // A second, ordinary value shows that the treatment of the first one does not spill over
        // into the next line.
        w.writeString(u"FIO2", u"Иванов");
        const QByteArray bytes = w.toBytes();
        QCOMPARE(bytes.startsWith("\xFF\xFE"), unicodeFile);
        const IniDocument back = IniDocument::parse(bytes);
        QCOMPARE(back.readString(0, u"CarName"), value);
        QCOMPARE(back.readString(0, u"FIO2"), QStringLiteral("Иванов"));
    }

    void writesWindows1251WithCrLf()
    {
        IniWriter w;
        w.beginSection(u"0");
        w.writeString(u"CarName", u"Жигули");
        // Compares exact bytes: one byte per letter, CR LF after each line, no mark at the start
        // and no quotes around a plain value.
        QCOMPARE(w.toBytes(), QByteArray("[0]\r\nCarName=\xC6\xE8\xE3\xF3\xEB\xE8\r\n"));
    }

    void writeReplacesWholeFile()
    {
        TestSupport::WorkDir dir;
        const QString path = dir.file(QStringLiteral("Velsinor.ini"));
        dir.write(QStringLiteral("Velsinor.ini"), "[old]\r\nk=1\r\n");
        IniWriter w;
        w.beginSection(u"0");
        w.writeString(u"k", u"2");
        IniFile(path).write(w);
        QCOMPARE(dir.read(QStringLiteral("Velsinor.ini")), QByteArray("[0]\r\nk=2\r\n"));
        // No temporary file is left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("Velsinor.ini")}));
    }

    // Paths that cannot be written, even by root.
    void writeFailureLeavesOldFile_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::newRow("directory in place of the file") << "Velsinor.ini";
        QTest::newRow("path under a regular file") << "plain/Velsinor.ini";
        QTest::newRow("missing directory") << "missing/Velsinor.ini";
    }
    void writeFailureLeavesOldFile()
    {
        QFETCH(QString, relative);
        TestSupport::WorkDir dir;
        // Made for every row: a directory where the first row wants its file, and below it a
        // regular file that the second row uses as a directory. The third row's directory is not
        // created.
        QDir(dir.path()).mkdir(QStringLiteral("Velsinor.ini"));
        dir.write(QStringLiteral("plain"), "keep me");
        const QString path = dir.file(relative);
        IniWriter w;
        w.beginSection(u"0");
        try {
            IniFile(path).write(w);
            // Reached only if the write returned normally, so a failure that goes unreported fails
            // the test.
            QFAIL("the write should have failed");
        } catch (const Exception &e) {
            // The message ends with the full path, so the user can tell which file was meant.
            QCOMPARE(e.message(), QStringLiteral("Невозможно записать на ") + path);
        }
        QCOMPARE(dir.read(QStringLiteral("plain")), QByteArray("keep me"));
        QVERIFY(QFileInfo(dir.file(QStringLiteral("Velsinor.ini"))).isDir());
    }

    void writeProtectedFileIsKept()
    {
        // Root may write to a read-only file, so the expected failure would not happen.
        if (::geteuid() == 0)
            QSKIP("file permissions do not stop root");
        TestSupport::WorkDir dir;
        const QString path = dir.file(QStringLiteral("Velsinor.ini"));
        dir.write(QStringLiteral("Velsinor.ini"), "[0]\r\nCarName=old\r\n");
        // Only the file is write-protected, while its directory stays writable. Renaming a new
        // file over it would still work on Unix, so the write has to respect the file's own
        // permissions.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        IniWriter w;
        w.beginSection(u"0");
        QVERIFY_THROWS_EXCEPTION(Exception, IniFile(path).write(w));
        QCOMPARE(dir.read(QStringLiteral("Velsinor.ini")), QByteArray("[0]\r\nCarName=old\r\n"));
    }

    // Lines before the first header belong to no section and are kept as
    // they are, by both readers.
    void preambleIsTheTextBeforeTheFirstSection_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("preamble");
        QTest::newRow("comment and key") << QByteArray(";note\r\nk=1\r\n[s]\r\nk=2\r\n") << ";note\r\nk=1\r\n";
        QTest::newRow("no section") << QByteArray("just text\nno end") << "just text\nno end";
        QTest::newRow("header first") << QByteArray("[s]\nk=v\n") << "";
        QTest::newRow("bracket without ]") << QByteArray("[1\n [s] \n") << "[1\n";
        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("UTF-16") << (QByteArray("\xFF\xFE", 2) +
                                    QByteArray(reinterpret_cast<const char *>(u"Ω\r\n[s]\r\n"), 14))
                                << "Ω\r\n";
    }
    void preambleIsTheTextBeforeTheFirstSection()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, preamble);
        QCOMPARE(IniDocument::parse(file).preamble(), preamble);
        QCOMPARE(IniDocument::readSections(file, IniKeys({QStringLiteral("k")}), [](const QStringView *) {}), preamble);
    }

    void preambleIsWrittenAsItWas()
    {
        const QByteArray head = TestSupport::cp1251(QStringLiteral("; Доверенности\r\nVersion=2\n"));
        IniWriter w;
        w.writePreamble(IniDocument::parse(head + "[x]\r\n").preamble());
        w.beginSection(u"0");
        QCOMPARE(w.toBytes(), head + "[0]\r\n");
        IniWriter open;
        open.writePreamble(u"no line end");
        open.beginSection(u"0");
        QCOMPARE(open.toBytes(), QByteArray("no line end\r\n[0]\r\n"));
    }

    // A line break in a value would start a new line, or a new section.
    void valueIsWrittenOnOneLine_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("LF") << "Lada\n[x]\nCarName=Ghost"
                            << "Lada [x] CarName=Ghost";
        QTest::newRow("CRLF is one space") << "a\r\nb"
                                           << "a b";
        QTest::newRow("CR") << "a\rb"
                            << "a b";
        QTest::newRow("two LFs") << "a\n\nb"
                                 << "a  b";
        QTest::newRow("NUL") << QString::fromUtf16(u"a\u0000b", 3) << "a b";
        QTest::newRow("break at the end") << "a\n"
                                          << "a ";
        QTest::newRow("wide text") << "Ω\nx"
                                   << "Ω x";
    }
    void valueIsWrittenOnOneLine()
    {
        QFETCH(QString, value);
        QFETCH(QString, readBack);
        IniWriter w;
        w.beginSection(u"0");
        w.writeString(u"CarName", value);
        w.writeString(u"FIO2", u"Иванов");
        const IniDocument back = IniDocument::parse(w.toBytes());
        QCOMPARE(back.sectionNames(), QStringList({QStringLiteral("0")}));
        QCOMPARE(back.readString(0, u"CarName"), readBack);
        QCOMPARE(back.readString(0, u"FIO2"), QStringLiteral("Иванов"));
        QVERIFY(!w.toBytes().contains('\0') || w.toBytes().startsWith("\xFF\xFE"));
    }

    // What is at the path but cannot be read is not an empty file.
    void unreadableIsNotEmpty()
    {
        TestSupport::WorkDir dir;
        QDir(dir.path()).mkdir(QStringLiteral("Velsinor.ini"));
        QVERIFY(!IniFile(dir.file(QStringLiteral("Velsinor.ini"))).readAll().has_value());
        // Reading from offset 0 of the own memory fails with EIO.
        QVERIFY(!IniFile(QStringLiteral("/proc/self/mem")).readAll().has_value());
        QCOMPARE(IniFile(dir.file(QStringLiteral("none.ini"))).readAll(), std::optional<QByteArray>(QByteArray()));
        dir.write(QStringLiteral("Velsinor.ini.txt"), "[0]");
        QCOMPARE(IniFile(dir.file(QStringLiteral("Velsinor.ini.txt"))).readAll(),
                 std::optional<QByteArray>(QByteArray("[0]")));

        // The same holds for the file read a piece at a time.
        const IniKeys keys(QStringList{QStringLiteral("k")});
        int sections = 0;
        const auto count = [&](const QStringView *) { ++sections; };
        QVERIFY(!IniFile(dir.file(QStringLiteral("Velsinor.ini"))).readSections(keys, count).has_value());
        QVERIFY(!IniFile(QStringLiteral("/proc/self/mem")).readSections(keys, count).has_value());
        QCOMPARE(IniFile(dir.file(QStringLiteral("none.ini"))).readSections(keys, count),
                 std::optional<QString>(QString()));
        QCOMPARE(sections, 0);
        dir.write(QStringLiteral("Velsinor.ini.txt"), "; kept\n[0]");
        QCOMPARE(IniFile(dir.file(QStringLiteral("Velsinor.ini.txt"))).readSections(keys, count),
                 std::optional<QString>(QStringLiteral("; kept\n")));
        QCOMPARE(sections, 1);
    }

    // The file stays the same file: its other names, its link, its mode.
    void writeKeepsLinksAndMode()
    {
        TestSupport::WorkDir dir;
        QDir(dir.path()).mkdir(QStringLiteral("real"));
        const QString real = dir.file(QStringLiteral("real/data.ini"));
        dir.write(QStringLiteral("real/data.ini"), "[old]\r\n");
        QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        QVERIFY(QFile::link(QStringLiteral("real/data.ini"), dir.file(QStringLiteral("Velsinor.ini"))));
        QCOMPARE(::link(QFile::encodeName(real).constData(),
                        QFile::encodeName(dir.file(QStringLiteral("other.ini"))).constData()),
                 0);
        struct stat before;
        QCOMPARE(::stat(QFile::encodeName(real).constData(), &before), 0);

        IniWriter w;
        w.beginSection(u"0");
        IniFile(dir.file(QStringLiteral("Velsinor.ini"))).write(w);

        QVERIFY(QFileInfo(dir.file(QStringLiteral("Velsinor.ini"))).isSymLink());
        for (const QString &name :
             {QStringLiteral("Velsinor.ini"), QStringLiteral("real/data.ini"), QStringLiteral("other.ini")})
            QCOMPARE(dir.read(name), QByteArray("[0]\r\n"));
        struct stat after;
        QCOMPARE(::stat(QFile::encodeName(real).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(QDir(dir.file(QStringLiteral("real"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList({QStringLiteral("data.ini")}));
    }

    void writeKeepsOwnerAndGroup()
    {
        if (::geteuid() != 0)
            QSKIP("only root can give a file to another user");
        TestSupport::WorkDir dir;
        const QString path = dir.file(QStringLiteral("Velsinor.ini"));
        dir.write(QStringLiteral("Velsinor.ini"), "[old]\r\n");
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 1234, 4321), 0);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        IniWriter w;
        w.beginSection(u"0");
        IniFile(path).write(w);
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(st.st_uid, uid_t(1234));
        QCOMPARE(st.st_gid, gid_t(4321));
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
        QCOMPARE(dir.read(QStringLiteral("Velsinor.ini")), QByteArray("[0]\r\n"));
    }

    // A writable file in a directory that takes no new files is rewritten
    // where it is.
    void writeInPlaceWhereNoFileCanBeCreated()
    {
        TestSupport::WorkDir dir;
        const QString path = dir.file(QStringLiteral("Velsinor.ini"));
        dir.write(QStringLiteral("Velsinor.ini"), "[old]\r\nCarName=a much longer old content\r\n");
        {
            TestSupport::AsPlainUser user({dir.path(), path});
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
            IniWriter w;
            w.beginSection(u"0");
            IniFile(path).write(w);
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QCOMPARE(dir.read(QStringLiteral("Velsinor.ini")), QByteArray("[0]\r\n"));
    }

    void missingFileReadsEmpty()
    {
        TestSupport::WorkDir dir;
        const IniFile f(dir.file(QStringLiteral("none.ini")));
        QVERIFY(!f.exists());
        // Reading a missing file is not an error but gives a document without sections.
        QCOMPARE(f.read().sectionCount(), 0);
    }
};

VELSINOR_TEST_MAIN(TestIniFile)
#include "tst_inifile.moc"
