#include "RichView.h"
#include "RtfReader.h"
#include "TestSupport.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <memory>

namespace
{

// A missing fixture aborts the whole run through qFatal, since an empty array would look like a
// reader failure in the tests that use it.
QByteArray fixture(const QString &name)
{
    QFile f(TestSupport::dataFile(QStringLiteral("rtf/") + name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture");
    return f.readAll();
}

// The caller owns the document. It is returned even when the reader reports failure, so a test can
// check what was left in it; pass `ok` to learn the result.
std::unique_ptr<QTextDocument> read(const QByteArray &rtf, bool *ok = nullptr)
{
    auto doc = std::make_unique<QTextDocument>();
    const bool result = RtfReader::read(rtf, doc.get());
    if (ok)
        *ok = result;
    return doc;
}

// A QTextDocument has at least one block, so an empty document gives a list holding one empty
// string, not an empty list.
QStringList paragraphs(const QTextDocument &doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        out.append(b.text());
    return out;
}

// The format of the first character of the whole word `word`.
QTextCharFormat formatOf(const QTextDocument &doc, const QString &word)
{
    // Raw text has one QChar for each document position, so an offset matched in it can be used
    // directly as a cursor position.
    const QString raw = doc.toRawText();
    // The word boundaries keep "bold" from matching inside "bolditalic" and "under" inside
    // "notunder". The Unicode option makes Cyrillic letters count as word characters; without it
    // \b would find no boundary around "мир". The first match wins, so a looked-up word must not
    // stand alone earlier in the document.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(word)),
                           QRegularExpression::UseUnicodePropertiesOption)
            .match(raw);
    if (!m.hasMatch()) {
        qWarning("word not found: %s", qPrintable(word));
        // A default format comes back for a word that is not found, so the warning is what tells a
        // misspelt word from wrong formatting.
        return {};
    }
    // The cursor constructor wants a non-const document; the cursor is only used to read here.
    QTextCursor c(const_cast<QTextDocument *>(&doc));
    // charFormat() describes the character before the cursor, so the position goes one past the
    // start of the word. At the start itself it would report the preceding space, which may lie in
    // another group.
    c.setPosition(int(m.capturedStart()) + 1);
    return c.charFormat();
}

// Matches a substring and returns the first paragraph that contains it, so the text passed must
// not occur in an earlier paragraph.
QTextBlockFormat blockWith(const QTextDocument &doc, const QString &text)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b.text().contains(text))
            return b.blockFormat();
    }
    qWarning("paragraph not found: %s", qPrintable(text));
    return {};
}

} // namespace

class TestRtf final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void paragraphsAndBreaks()
    {
        const auto doc = read(fixture(QStringLiteral("formatting.rtf")));
        // A line break inside a paragraph stays in the same block as a LineSeparator, which is why
        // "first" and "second" share one entry. The last entry shows that text with no closing
        // paragraph mark is kept and that no empty paragraph follows it.
        const QStringList expected = {
            QStringLiteral("Plain bold bolditalic boldagain after"),
            QStringLiteral("under notunder on off"),
            QStringLiteral("big normalsize small mono reset"),
            QStringLiteral("red blue redagain nocolour auto"),
            QStringLiteral("centred"),
            QStringLiteral("right"),
            QStringLiteral("justified indented"),
            QStringLiteral("spaced"),
            QStringLiteral("first") + QChar(QChar::LineSeparator) + QStringLiteral("second\ttabbed"),
            QStringLiteral("last paragraph without par"),
        };
        QCOMPARE(paragraphs(*doc), expected);
    }

    void characterFormatting_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<double>("points");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("family");
        // An invalid colour stands for automatic text colour: the test then requires that no
        // foreground brush is set at all, which is different from black.
        const QColor none;
        const QString arial = QStringLiteral("Arial");
        QTest::newRow("plain") << "Plain" << false << false << false << 12.0 << none << arial;
        QTest::newRow("group sets bold") << "bold" << true << false << false << 12.0 << none << arial;
        QTest::newRow("nested adds italic") << "bolditalic" << true << true << false << 12.0 << none << arial;
        QTest::newRow("nested group ends") << "boldagain" << true << false << false << 12.0 << none << arial;
        QTest::newRow("outer group ends") << "after" << false << false << false << 12.0 << none << arial;
        QTest::newRow("underline") << "under" << false << false << true << 12.0 << none << arial;
        QTest::newRow("ulnone") << "notunder" << false << false << false << 12.0 << none << arial;
        QTest::newRow("b1") << "on" << true << false << false << 12.0 << none << arial;
        QTest::newRow("b0") << "off" << false << false << false << 12.0 << none << arial;
        // RTF gives font sizes in half points, so \fs36 is 18 points and \fs16 is 8.
        QTest::newRow("fs36") << "big" << false << false << false << 18.0 << none << arial;
        QTest::newRow("fs0 is the default") << "normalsize" << false << false << false << 12.0 << none << arial;
        QTest::newRow("fs16") << "small" << false << false << false << 8.0 << none << arial;
        QTest::newRow("font") << "mono" << false << false << false << 12.0 << none << QStringLiteral("Courier New");
        QTest::newRow("plain resets") << "reset" << false << false << false << 12.0 << none << arial;
        QTest::newRow("cf1") << "red" << false << false << false << 12.0 << QColor(255, 0, 0) << arial;
        QTest::newRow("cf2") << "blue" << false << false << false << 12.0 << QColor(0, 0, 255) << arial;
        QTest::newRow("colour restored") << "redagain" << false << false << false << 12.0 << QColor(255, 0, 0) << arial;
        QTest::newRow("no such colour") << "nocolour" << false << false << false << 12.0 << none << arial;
        QTest::newRow("cf0 automatic") << "auto" << false << false << false << 12.0 << none << arial;
    }

    void characterFormatting()
    {
        QFETCH(QString, word);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(bool, underline);
        QFETCH(double, points);
        QFETCH(QColor, color);
        QFETCH(QString, family);
        // Static, so the fixture is parsed once and shared by all rows; no row may change the
        // document.
        static const auto doc = read(fixture(QStringLiteral("formatting.rtf")));
        const QTextCharFormat f = formatOf(*doc, word);
        QCOMPARE(f.fontWeight() >= QFont::Bold, bold);
        QCOMPARE(f.fontItalic(), italic);
        QCOMPARE(f.fontUnderline(), underline);
        QCOMPARE(f.fontPointSize(), points);
        // Checked apart from the colour itself, because foreground() returns a default brush when
        // the property is absent and would hide the difference.
        QCOMPARE(f.hasProperty(QTextFormat::ForegroundBrush), color.isValid());
        if (color.isValid())
            QCOMPARE(f.foreground().color(), color);
        QCOMPARE(f.fontFamilies().toStringList().value(0), family);
    }

    void paragraphFormatting()
    {
        const auto doc = read(fixture(QStringLiteral("formatting.rtf")));
        // The mask drops the vertical alignment flags, so only the horizontal part is compared.
        QCOMPARE(blockWith(*doc, QStringLiteral("Plain")).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QCOMPARE(blockWith(*doc, QStringLiteral("centred")).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(blockWith(*doc, QStringLiteral("right")).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

        // Twips to pixels at 96 dots per inch: 15 twips a pixel.
        const QTextBlockFormat j = blockWith(*doc, QStringLiteral("justified"));
        QCOMPARE(j.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
        // 48 pixels correspond to 720 twips and 24 to 360. With a first-line indent of -24 the
        // first line starts at 48 - 24 = 24 pixels, left of the lines below it.
        QCOMPARE(j.leftMargin(), 48.0);
        QCOMPARE(j.rightMargin(), 24.0);
        QCOMPARE(j.textIndent(), -24.0);
        // The hanging first line tabs to the indent.
        QCOMPARE(j.tabPositions().value(0).position, 24.0);

        const QTextBlockFormat s = blockWith(*doc, QStringLiteral("spaced"));
        QCOMPARE(s.topMargin(), 16.0);
        QCOMPARE(s.bottomMargin(), 8.0);
        // The paragraph before this one is justified and indented, so a zero margin and left
        // alignment show that neither setting carries over.
        QCOMPARE(s.leftMargin(), 0.0);
        QCOMPARE(s.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    }

    void eightBitText_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("expected");
        // The empty string that ends each list is an empty last paragraph. It is compared too, so
        // a reader that trimmed it would fail.
        QTest::newRow("document code page and font charsets") << "cyrillic_hex.rtf"
                                                              << QStringList{QStringLiteral("Привет, мир! Ёё"),
                                                                             QStringLiteral("café"),
                                                                             QStringLiteral("абв"),
                                                                             QStringLiteral("été"),
                                                                             QStringLiteral("ÀÁА"),
                                                                             QStringLiteral("а"),
                                                                             QStringLiteral("zzJ"),
                                                                             QString()};
        QTest::newRow("Russian font in a Western document")
            << "charset_font.rtf" << QStringList{QStringLiteral("При"), QString()};
        // U+F0B7 is a private-use character and has to pass through unchanged. U+1F600 takes two
        // UTF-16 units in a QString, so both halves must arrive as a pair. U+FFFD is the
        // replacement character, and the x after it must survive.
        QTest::newRow("unicode escapes")
            << "cyrillic_u.rtf"
            << QStringList{QStringLiteral("Привет"), QStringLiteral("Да"),         QStringLiteral("да"),
                           QString(QChar(0xF0B7)),   QStringLiteral("\U0001F600"), QString(QChar(0xFFFD)) + u'x',
                           QStringLiteral("я"),      QStringLiteral("юbold"),      QString()};
    }

    void eightBitText()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, expected);
        const auto doc = read(fixture(file));
        QCOMPARE(paragraphs(*doc), expected);
    }

    void tablesAndHiddenText_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QStringList>("expected");
        const QByteArray row = "\\trowd\\cellx1000\\cellx2000\\cellx3000 ";
        QTest::newRow("cells and rows") << "{\\rtf1 before\\par " + row + "\\intbl A1\\cell B1\\cell C1\\cell\\row " +
                                               row + "\\intbl A2\\cell B2\\cell C2\\cell\\row \\pard after\\par}"
                                        << QStringList{QStringLiteral("before"), QStringLiteral("A1\tB1\tC1"),
                                                       QStringLiteral("A2\tB2\tC2"), QStringLiteral("after"),
                                                       QString()};
        QTest::newRow("empty cells") << "{\\rtf1 " + row +
                                            "\\intbl \\cell B\\cell\\cell\\row A\\cell\\cell C\\cell\\row}"
                                     << QStringList{QStringLiteral("\tB"), QStringLiteral("A\t\tC"), QString()};
        // Newer word processors write the row's properties after its cells.
        QTest::newRow("row properties at the end")
            << QByteArray("{\\rtf1 \\pard\\intbl {A}\\cell {B}\\cell {\\trowd\\cellx1\\cellx2\\row}\\pard after}")
            << QStringList{QStringLiteral("A\tB"), QStringLiteral("after")};
        QTest::newRow("paragraphs in a cell")
            << QByteArray("{\\rtf1 \\intbl one\\par two\\cell three\\cell\\row}")
            << QStringList{QStringLiteral("one"), QStringLiteral("two\tthree"), QString()};
        QTest::newRow("hidden text") << QByteArray("{\\rtf1 shown {\\v secret }again \\v gone\\v0 back\\par}")
                                     << QStringList{QStringLiteral("shown again back"), QString()};
        QTest::newRow("hidden cell") << "{\\rtf1 " + row + "\\intbl A\\cell {\\v B}\\cell C\\cell\\row}"
                                     << QStringList{QStringLiteral("A\t\tC"), QString()};
        QTest::newRow("hidden paragraph mark joins")
            << QByteArray("{\\rtf1 a{\\v b\\par c}d\\par e}") << QStringList{QStringLiteral("ad"), QStringLiteral("e")};
    }

    void tablesAndHiddenText()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QStringList, expected);
        const auto doc = read(rtf);
        QCOMPARE(paragraphs(*doc), expected);
    }

    void codePages_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("expected");
        // The same bytes read differently in each page.
        QTest::newRow("ansicpg866") << QByteArray("{\\rtf1\\ansi\\ansicpg866 \\'8f\\'e0\\'a8\\'a2\\'a5\\'e2}")
                                    << QStringLiteral("Привет");
        QTest::newRow("pc is 437") << QByteArray("{\\rtf1\\pc \\'82\\'9b\\'e1}") << QStringLiteral("é¢ß");
        QTest::newRow("pca is 850") << QByteArray("{\\rtf1\\pca \\'82\\'9b\\'e1}") << QStringLiteral("éøß");
        QTest::newRow("ansicpg437") << QByteArray("{\\rtf1\\ansi\\ansicpg437 \\'82\\'9b}") << QStringLiteral("é¢");
        QTest::newRow("ansicpg850") << QByteArray("{\\rtf1\\ansi\\ansicpg850 \\'82\\'9b}") << QStringLiteral("éø");
        QTest::newRow("ansicpg1250") << QByteArray("{\\rtf1\\ansi\\ansicpg1250 \\'9a\\'b9\\'e8}")
                                     << QStringLiteral("šąč");
        QTest::newRow("ansicpg1253") << QByteArray("{\\rtf1\\ansi\\ansicpg1253 \\'e1\\'e2\\'c3}")
                                     << QStringLiteral("αβΓ");
        QTest::newRow("mac") << QByteArray("{\\rtf1\\mac \\'8e\\'a5}") << QStringLiteral("é•");
        QTest::newRow("a double-byte page keeps the one before")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1251\\ansicpg932 \\'e0}") << QStringLiteral("а");
        QTest::newRow("fcharset238")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset238 Arial CE;}}\\'b9{\\f1\\'b9}}")
            << QStringLiteral("¹ą");
        QTest::newRow("fcharset161")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset161 Arial Greek;}}{\\f1\\'e1}\\'e1}")
            << QStringLiteral("αá");
        QTest::newRow("cpg in the font table")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\cpg866 Terminal;}}\\'8f\\'e0\\'a8}") << QStringLiteral("При");
        QTest::newRow("fcharset255 is the DOS page")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset255 Terminal;}}\\'b0\\'db}") << QStringLiteral("░█");
    }

    void codePages()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, expected);
        QCOMPARE(read(rtf)->toPlainText(), expected);
    }

    void symbolFont_data()
    {
        QTest::addColumn<QByteArray>("fonts");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("expected");
        const QByteArray symbol = "{\\f1\\ftech\\fcharset2\\fprq2 Symbol;}";
        QTest::newRow("bullet") << symbol << QByteArray("\\'b7") << QStringLiteral("•");
        QTest::newRow("Greek letters") << symbol << QByteArray("abgD") << QStringLiteral("αβγΔ");
        QTest::newRow("signs") << symbol << QByteArray("\\'b3\\'b9\\'a5\\'d6") << QStringLiteral("≥≠∞√");
        QTest::newRow("digits and stops stay") << symbol << QByteArray("1.5") << QStringLiteral("1.5");
        QTest::newRow("Word's private escape") << symbol << QByteArray("\\u-3913 ?") << QStringLiteral("•");
        QTest::newRow("named Symbol without a charset")
            << QByteArray("{\\f1 Symbol;}") << QByteArray("\\'b7") << QStringLiteral("•");
        QTest::newRow("another symbol font keeps its glyphs")
            << QByteArray("{\\f1\\fcharset2 Wingdings;}") << QByteArray("\\'a7") << QString(QChar(0xF0A7));
    }

    void symbolFont()
    {
        QFETCH(QByteArray, fonts);
        QFETCH(QByteArray, text);
        QFETCH(QString, expected);
        const auto doc =
            read("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}" + fonts + "}\\'b7{\\f1 " + text + "}}");
        // Outside the font the same byte is the page's middle dot.
        QCOMPARE(doc->toPlainText(), u'·' + expected);
    }

    void longWordsCanBreak()
    {
        const QString word(100000, u'ы');
        const auto doc = read("{\\rtf1\\ansi\\ansicpg1251 " + QByteArray(100000, '\xfb') + " short words}");
        QString text = doc->toPlainText();
        // Break chances, invisible, at most so many letters apart.
        const QStringList pieces = text.split(QChar(0x200B));
        QVERIFY(pieces.size() > 1);
        for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
            QVERIFY(pieces[i].size() <= RtfReader::kMaxUnbrokenChars);
        QCOMPARE(text.remove(QChar(0x200B)), word + QStringLiteral(" short words"));
        // Ordinary words are left alone.
        QCOMPARE(read("{\\rtf1 " + QByteArray("word ").repeated(1000) + "}")->toPlainText(),
                 QStringLiteral("word ").repeated(1000));
    }

    void skippedDestinations()
    {
        const auto doc = read(fixture(QStringLiteral("skipped.rtf")));
        const QStringList expected = {
            QStringLiteral("visible one"),
            QString(),
            QString(),
            QStringLiteral("link text"),
            QStringLiteral("bookmark"),
            QStringLiteral("•\titem"),
            QStringLiteral("{braces} and \\backslash\u00A0nbspsoft\u2011hard –—‘’“”"),
            QString(),
        };
        QCOMPARE(paragraphs(*doc), expected);
    }

    void brokenInput_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("isRtf");
        QTest::addColumn<QStringList>("expected");
        // Damaged RTF still counts as RTF: the reader returns true and keeps the text it reached,
        // down to the trailing space after "мир". Only the file that is not RTF gives false, with
        // the document left as one empty paragraph.
        QTest::newRow("truncated") << "truncated.rtf" << true
                                   << QStringList{QStringLiteral("Привет"), QStringLiteral("мир ")};
        QTest::newRow("text after the last brace")
            << "unbalanced_extra.rtf" << true << QStringList{QStringLiteral("first")};
        QTest::newRow("braces never closed")
            << "unbalanced_missing.rtf" << true << QStringList{QStringLiteral(" deep bold")};
        QTest::newRow("not rtf") << "not_rtf.txt" << false << QStringList{QString()};
    }

    void brokenInput()
    {
        QFETCH(QString, file);
        QFETCH(bool, isRtf);
        QFETCH(QStringList, expected);
        bool ok = false;
        const auto doc = read(fixture(file), &ok);
        QCOMPARE(ok, isRtf);
        QCOMPARE(paragraphs(*doc), expected);
    }

    // The formatting must be right on both sides: text read before the cut keeps its own weight,
    // and the bold run is applied although its input breaks off.
    void truncatedKeepsFormatting()
    {
        const auto doc = read(fixture(QStringLiteral("truncated.rtf")));
        QVERIFY(formatOf(*doc, QStringLiteral("мир")).fontWeight() >= QFont::Bold);
        QVERIFY(formatOf(*doc, QStringLiteral("Привет")).fontWeight() < QFont::Bold);
    }

    void hostileInput_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("expected");
        // Deep enough that a reader calling itself once for each open brace would risk running out
        // of stack.
        const int n = 100000;
        QTest::newRow("deep nesting, closed")
            << "{\\rtf1 " + QByteArray(n, '{') + "deep" + QByteArray(n, '}') + " after}"
            << "deep after";
        QTest::newRow("deep nesting, never closed") << "{\\rtf1 " + QByteArray(n, '{') + "deep"
                                                    << "deep";
        QTest::newRow("deep nesting with formatting") << "{\\rtf1 " + QByteArray("{\\b ").repeated(60000) + "x"
                                                      << "x";
        // "shown" appears only if the skipped group counts its braces exactly: one closing brace
        // miscounted would either reveal "hidden" or swallow the rest.
        QTest::newRow("deep nesting in a skipped group")
            << "{\\rtf1 {\\*\\skip " + QByteArray(n, '{') + "hidden" + QByteArray(n, '}') + "}shown}"
            << "shown";
        QTest::newRow("huge parameters")
            << QByteArray("{\\rtf1 \\fs99999999999999999 \\li-99999999999 \\u99999999999 ?ab\\tx999999 c}")
            << QStringLiteral("\uFFFDabc");
        QTest::newRow("huge fallback count") << QByteArray("{\\rtf1 \\uc99999999 \\u1072 abc}") << QStringLiteral("а");
        // \bin announces raw bytes to skip. A length beyond the end swallows the rest, leaving
        // "x"; a negative one, in the next row, skips nothing, and the space only ends the control
        // word, giving "xyz".
        QTest::newRow("huge bin") << QByteArray("{\\rtf1 x\\bin99999999999 yz}") << "x";
        QTest::newRow("negative bin") << QByteArray("{\\rtf1 x\\bin-5 yz}") << "xyz";
        QTest::newRow("endless control word") << "{\\rtf1 \\" + QByteArray(100000, 'a') + " text}"
                                              << "text";
        // This row and the next two stop in the middle of an escape, where the reader would look
        // for a byte that is not there.
        QTest::newRow("escape at the end") << QByteArray("{\\rtf1 a\\") << "a";
        QTest::newRow("hex escape at the end") << QByteArray("{\\rtf1 a\\'") << "a";
        QTest::newRow("lone star") << QByteArray("{\\rtf1 a\\*") << "a";
        // The explicit length is needed because the NUL would otherwise end the array after "a".
        // The literal is split before "c" because c is a hex digit and would be read as part of
        // \x1f.
        QTest::newRow("nul bytes") << QByteArray("{\\rtf1 a\0b\x01\x1f"
                                                 "c}",
                                                 13)
                                   << "abc";
    }

    void hostileInput()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, expected);
        const auto doc = read(rtf);
        QCOMPARE(doc->toPlainText(), expected);
        // At the start of a non-empty block charFormat() describes the character after the cursor,
        // here the first one. The bound matters for the row with the huge \fs value; the others
        // have to meet it as well.
        const QTextCharFormat f = QTextCursor(doc->begin()).charFormat();
        QVERIFY(f.fontPointSize() <= 1638);
    }

    void hugeInputIsCut()
    {
        // More text and more paragraphs than any description needs.
        const auto text = read("{\\rtf1 " + QByteArray(3 * RtfReader::kMaxChars, 'a') + "}");
        // characterCount() includes the final paragraph separator, which is not part of the text,
        // hence the -1. The input is three times the limit, so the result must be exactly the
        // limit.
        QCOMPARE(text->characterCount() - 1, RtfReader::kMaxChars);

        // Twice as many paragraph marks as the limit allows. The count must come out exact, with
        // no extra empty block after the last accepted one.
        const auto pars = read("{\\rtf1 " + QByteArray("x\\par ").repeated(2 * RtfReader::kMaxParagraphs) + "}");
        QCOMPARE(pars->blockCount(), RtfReader::kMaxParagraphs);
    }

    void binaryInput_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 2u, 3u, 4u})
            QTest::newRow(qPrintable(QString::number(seed))) << seed;
    }

    // The same seed gives the same bytes on each run, so a failing row can be repeated.
    void binaryInput()
    {
        QFETCH(quint32, seed);
        QRandomGenerator gen(seed);
        QByteArray bytes("{\\rtf1 ");
        // The added bytes are uninitialised until the loop below fills them, bringing the input to
        // 1 MiB.
        bytes.resize(1 << 20);
        // Random bytes, with RTF's special characters made common.
        static const char special[] = "{}\\'*0123456789abcdefu-; ";
        // Starts at 7 to keep the header "{\rtf1 " intact; without it the input would not count as
        // RTF and the reader's main path would not be exercised.
        for (qsizetype i = 7; i < bytes.size(); ++i) {
            const quint32 r = gen.generate();
            // One draw serves three uses: the low two bits pick a special character one time in
            // four, the bits from 8 up choose which, and bits 16 to 23 make the plain random byte.
            // The -1 leaves out the literal's closing NUL.
            bytes[i] = (r & 3) == 0 ? special[(r >> 8) % (sizeof special - 1)] : char(r >> 16);
        }
        bool ok = false;
        const auto doc = read(bytes, &ok);
        QVERIFY(ok);
        // characterCount() adds one separator for each paragraph, so the upper bound is the sum of
        // both limits.
        QVERIFY(doc->characterCount() <= RtfReader::kMaxChars + RtfReader::kMaxParagraphs);
    }

    void viewLoadsFiles()
    {
        TestSupport::WorkDir dir;
        RichView view;
        QVERIFY(view.isReadOnly());
        QCOMPARE(view.lineWrapMode(), QTextEdit::WidgetWidth);
        QCOMPARE(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

        QVERIFY(!view.loadFromFile(dir.file(QStringLiteral("missing.rtf"))));
        QVERIFY(view.toPlainText().isEmpty());
        QVERIFY(!view.loadFromFile(dir.path()));
        QVERIFY(view.toPlainText().isEmpty());

        QVERIFY(view.loadFromFile(TestSupport::dataFile(QStringLiteral("rtf/charset_font.rtf"))));
        QCOMPARE(view.toPlainText(), QStringLiteral("При\n"));
        // A new file replaces the text.
        QVERIFY(view.loadFromFile(TestSupport::dataFile(QStringLiteral("rtf/unbalanced_extra.rtf"))));
        QCOMPARE(view.toPlainText(), QStringLiteral("first"));
        // A file that cannot be opened changes nothing.
        QVERIFY(!view.loadFromFile(dir.file(QStringLiteral("missing.rtf"))));
        QCOMPARE(view.toPlainText(), QStringLiteral("first"));
        // Nor does anything that is no regular file, and nothing waits
        // for a FIFO's writer.
        const TestSupport::Fifo fifo(dir.file(QStringLiteral("fifo.rtf")), "{\\rtf1 from a FIFO}");
        QVERIFY(!view.loadFromFile(dir.file(QStringLiteral("fifo.rtf"))));
        QVERIFY(!view.loadFromFile(QStringLiteral("/dev/zero")));
        QVERIFY(!view.loadFromFile(dir.path()));
        QCOMPARE(view.toPlainText(), QStringLiteral("first"));
        // One that is no RTF leaves the view empty.
        QVERIFY(view.loadFromFile(TestSupport::dataFile(QStringLiteral("rtf/not_rtf.txt"))));
        QVERIFY(view.toPlainText().isEmpty());
    }

    void viewSurvivesUnreadableFile()
    {
        TestSupport::WorkDir dir;
        dir.write(QStringLiteral("locked.rtf"), fixture(QStringLiteral("formatting.rtf")));
        // Permissions are cleared only after the file is written, since writing needs them. The
        // fixture has text, so an empty view can only mean that nothing was loaded.
        QFile::setPermissions(dir.file(QStringLiteral("locked.rtf")), QFileDevice::Permissions());
        RichView view;
        const bool loaded = view.loadFromFile(dir.file(QStringLiteral("locked.rtf")));
        // Running as root reads it anyway; either way nothing breaks.
        QCOMPARE(view.toPlainText().isEmpty(), !loaded);
    }
};

// The class above uses Q_OBJECT inside a .cpp file, so its moc output has to be included here,
// after the class definition.
VELSINOR_TEST_MAIN(TestRtf)
#include "tst_rtf.moc"
