// The printed power of attorney, checked on the page itself: the record is
// printed through the main window, the preview's page is written to PDF and
// read back with poppler's tools (word boxes, fonts), or drawn to an image
// for the rules and the frame.

#include "Main/Main.h"
#include "MainWindow.h"
#include "ReportPreview.h"
#include "TestSupport.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <array>

namespace
{

// The band's corner on the sheet, and the band's width.
constexpr double kBandX = 10.0;
constexpr double kBandY = 10.0;
constexpr double kBandWidth = 189.97;
constexpr double kTol = 0.3;                         // mm
constexpr double kSpaceMm = 0.2778 * 13 * 25.4 / 96; // a space of Arial 10 pt (13 pixels at 96 dpi)
constexpr double kCommaX = 177.80;
constexpr double kValueBoxHeight = 4.50;
// Words as poppler boxes them in Liberation Sans: the height of a 10 pt and
// of a 6 pt word, and the part of a word's box above its baseline.
constexpr double kValueHeight = 3.8427;
constexpr double kSmallestHeight = 2.3647;
constexpr double kAscentShare = 0.81;
constexpr double kValueAscent = kValueHeight * kAscentShare;

double baseline(const QRectF &word)
{
    return word.top() + word.height() * kAscentShare;
}

// ---------------------------------------------------------------------------
// What the form must show, in millimetres from the band's corner.

struct Fixed {
    // UTF-16 text that has to match the words read back, joined by single spaces.
    const char16_t *text;
    double left, top, width;
    // For a centred text checkPage() works out the start from the band's centre and the width, and
    // `left` is not used.
    bool centred;
};

// Ranges on one line must not overlap: a word counts towards the first entry whose range holds its
// start, and the joined words must equal the text exactly. A text added to the form needs a row
// here, or its words are reported as stray.
const Fixed kFixed[] = {
    {u"ДОВЕРЕННОСТЬ", 73.03, 2.12, 43.66, true},
    {u"на право управления транспортным средством", 43.92, 7.41, 102.13, true},
    {u"Основание: ГК РФ статья 185, пункт 1", 64.29, 15.35, 61.38, true},
    {u"Извлечение из разъяснения генеральной прокуратуры РФ", 47.62, 27.25, 94.46, true},
    {u"(опубликовано в №1 \"Российская юстиция\") зв 1996 год", 50.01, 31.22, 89.96, true},
    {u"Я,", 11.11, 80.96, 3.70, false},
    {u",", 177.80, 80.96, 1.32, false},
    {u"проживающий", 11.11, 86.25, 23.28, false},
    {u",", 177.80, 86.25, 1.32, false},
    {u"паспорт Серия", 11.11, 91.55, 24.61, false},
    {u"№", 64.56, 91.55, 3.97, false},
    {u",", 177.80, 91.55, 1.32, false},
    {u"выдан", 11.11, 96.84, 10.32, false},
    {u",", 177.80, 96.84, 1.32, false},
    {u"доверяю", 11.11, 104.78, 14.29, false},
    {u",", 177.80, 104.78, 1.32, false},
    {u"проживающему", 11.11, 110.07, 25.66, false},
    {u",", 177.80, 110.07, 1.32, false},
    {u"паспорт Серия", 11.11, 115.36, 24.61, false},
    {u"№", 64.56, 115.36, 3.97, false},
    {u",", 177.80, 115.36, 1.32, false},
    {u"выдан", 11.11, 120.65, 10.32, false},
    {u",", 177.80, 120.65, 1.32, false},
    {u"управление, принадлежащей мне на праве личной собственности, автомашины:", 11.11, 131.23, 128.85, false},
    {u"марки", 11.11, 136.53, 9.79, false},
    {u",", 177.80, 136.53, 1.32, false},
    {u"гос. номер", 11.11, 141.82, 17.20, false},
    {u",", 177.80, 141.82, 1.32, false},
    {u"двигатель №", 11.11, 147.11, 20.90, false},
    {u",", 177.80, 147.11, 1.32, false},
    {u"кузов №", 11.11, 152.40, 13.76, false},
    {u",", 177.80, 152.40, 1.32, false},
    {u"свидетельство о регистрации Серия", 11.11, 157.69, 57.68, false},
    {u"№", 97.37, 157.69, 3.97, false},
    {u",", 177.80, 157.69, 1.32, false},
    {u"выдано", 11.11, 162.98, 12.17, false},
    {u",", 177.80, 162.98, 1.32, false},
    {u"паспорт транспортного средства Серия", 11.11, 168.28, 62.71, false},
    {u"№", 102.66, 168.28, 3.97, false},
    {u"от", 141.02, 168.28, 3.44, false},
    {u",", 177.80, 168.28, 1.32, false},
    {u"доверенность выдана сроком на", 11.11, 178.86, 53.45, false},
    {u"Доверитель", 34.92, 188.12, 18.79, false},
    {u"Доверенное лицо", 121.18, 188.12, 27.78, false},
    {u"(подпись)", 37.31, 200.03, 13.49, false},
    {u"(подпись)", 127.26, 200.03, 13.49, false},
};

// Place of one value label. `left + width` is a hard limit for the printed text, and for
// qrLblDate1 also the edge it is aligned to.
struct Box {
    const char *label;
    double left, top, width;
};

const Box kValues[] = {
    {"qrLblDate1", 126.47, 72.76, 52.92},        {"qrLblFIO1", 15.88, 80.70, 161.13},
    {"qrLblAddress1", 35.45, 85.99, 141.29},     {"qrLblPassSer1", 36.78, 91.28, 26.46},
    {"qrLblPassNo1", 69.59, 91.28, 105.83},      {"qrLblPassGiven1", 22.75, 96.57, 153.72},
    {"qrLblFIO3", 26.46, 104.51, 150.02},        {"qrLblAddress2", 38.10, 109.80, 138.38},
    {"qrLblPassSer2", 36.78, 115.09, 26.46},     {"qrLblPassNo2", 69.59, 115.09, 105.83},
    {"qrLblPassGiven2", 22.75, 120.39, 153.72},  {"qrLblCarName", 26.46, 136.26, 150.02},
    {"qrLblCarRegNo", 29.10, 141.55, 147.37},    {"qrLblCarEngineNo", 33.34, 146.84, 143.40},
    {"qrLblCarBodyNo", 25.93, 152.14, 150.81},   {"qrLblCarSSer", 69.85, 157.43, 26.46},
    {"qrLblCarSNo", 102.66, 157.43, 73.82},      {"qrLblCarSGiven", 25.93, 162.72, 150.81},
    {"qrLblCarPTSSer", 75.14, 168.01, 26.46},    {"qrLblCarPTSNo", 107.95, 168.01, 31.75},
    {"qrLblCarPTSGiven", 146.31, 168.01, 30.43}, {"qrLblDate2", 67.20, 178.59, 52.92},
};

// Place of one ruled line. There is no height, because rulesAndFrame() expects a single pixel row
// at 300 dpi.
struct Rule {
    double left, top, width;
};

// Checked on the image only, since the PDF word list carries no drawn lines.
const Rule kRules[] = {
    {16.14, 84.67, 161.13},  {35.72, 89.96, 141.29},  {36.51, 95.51, 26.46},   {69.85, 95.51, 106.36},
    {23.02, 100.54, 153.72}, {26.72, 108.48, 150.02}, {38.36, 113.77, 138.38}, {36.51, 119.33, 26.46},
    {69.85, 119.33, 106.36}, {23.02, 124.35, 153.72}, {26.72, 140.23, 150.02}, {29.37, 145.52, 147.37},
    {33.60, 150.81, 143.40}, {26.19, 156.10, 150.81}, {70.91, 161.66, 26.46},  {104.25, 161.66, 71.97},
    {26.19, 166.69, 150.81}, {76.20, 172.24, 26.46},  {109.54, 172.24, 29.63}, {147.90, 172.24, 28.05},
    {68.26, 182.83, 52.92},  {31.22, 199.76, 26.46},  {121.18, 199.76, 26.46},
};

constexpr QRectF kFrame(10.32, 25.14, 169.86, 44.98);
// The note's text box, inside the frame. Its right edge limits the wrapped lines, and its left
// edge is the zero for the paragraph indent.
constexpr QRectF kMemo(13.23, 38.10, 161.13, 29.63);
// Compared after simplified(), so the runs of seven spaces do not count in the text comparison;
// checkPage() tests them as an indent instead. The wording itself must match the print letter for
// letter.
const char16_t *const kMemoText =
    u"       Для доверенности на право пользования и распоряжения транспортными средствами законом предусмотрена "
    u"простая письменная форма. Кроме того, граждане посвоему усмотрению могут улостоверить доверенность "
    u"нотариально. "
    u"       Обязательное нотариальное удостоверение предусмотрено для оформления доверенности, выданной в "
    u"порядке передоверия (ст. 187, п. 3 ГК РФ), или доверенность на право заключения сделки, требующей "
    u"нотариальной формы ( ст. 185, п.2 ГК РФ).";

// Looks a label up in kValues and returns a reference into that table. An unknown label is an
// error in the test's own tables, so it aborts the run instead of failing one case.
const Box &valueBox(const QString &label)
{
    for (const Box &b : kValues) {
        if (label == QLatin1String(b.label))
            return b;
    }
    qFatal("no such value label");
}

// ---------------------------------------------------------------------------
// A record and what the print makes of it.

struct Record {
    // Kept apart from the field values because printRecord() sets it through its own call; it is
    // printed in qrLblCarName.
    QString caption;
    // Indexed by the numeric value of RecordField. A default Record holds only empty strings,
    // which is what the "empty record" rows print.
    std::array<QString, kRecordFieldCount> values;
    QString &operator[](RecordField f) { return values[size_t(f)]; }
    const QString &operator[](RecordField f) const { return values[size_t(f)]; }
};

// Every field that is printed is filled, so no label can pass by being empty. FIO2 is set to a
// form of the name that differs from FIO3, and labelTexts() leaves it out: if it were printed, its
// words would be stray on the page.
Record filledRecord()
{
    Record r;
    using F = RecordField;
    r.caption = QStringLiteral("ВАЗ-21093");
    r[F::FIO2] = QStringLiteral("Сидоров Пётр Петрович");
    r[F::FIO1] = QStringLiteral("Иванов Иван Иванович");
    r[F::CarRegNo] = QStringLiteral("А123ВС 77");
    r[F::CarEngineNo] = QStringLiteral("2111-1234567");
    r[F::CarBodyNo] = QStringLiteral("XTA21093012345678");
    r[F::CarSSer] = QStringLiteral("77 ТА");
    r[F::CarSNo] = QStringLiteral("112233");
    r[F::CarSDate] = QStringLiteral("15.03.1999");
    r[F::CarSGiven] = QStringLiteral("МРЭО ГИБДД г. Москвы");
    r[F::CarPTSSer] = QStringLiteral("63 КЕ");
    r[F::CarPTSNo] = QStringLiteral("445566");
    r[F::CarPTSDate] = QStringLiteral("01.02.1999");
    r[F::DateON] = QStringLiteral("22.08.2000");
    r[F::DateAge] = QStringLiteral("3 года");
    r[F::DateOFF] = QStringLiteral("22.08.2003");
    r[F::Address1] = QStringLiteral("г. Москва, ул. Тверская, д. 1, кв. 2");
    r[F::PassSer1] = QStringLiteral("45 01");
    r[F::PassNo1] = QStringLiteral("778899");
    r[F::PassDate1] = QStringLiteral("10.10.1998");
    r[F::PassGiven1] = QStringLiteral("ОВД Тверского района");
    r[F::FIO3] = QStringLiteral("Сидорову Петру Петровичу");
    r[F::Address2] = QStringLiteral("г. Москва, ул. Арбат, д. 3");
    r[F::PassSer2] = QStringLiteral("45 02");
    r[F::PassNo2] = QStringLiteral("990011");
    r[F::PassDate2] = QStringLiteral("11.11.1997");
    r[F::PassGiven2] = QStringLiteral("ОВД Арбат");
    return r;
}

// The text each value label gets from a record.
QMap<QString, QString> labelTexts(const Record &r)
{
    using F = RecordField;
    // Keys must exist in kValues, or valueBox() aborts. Joined values keep their separator
    // unconditionally: an empty PassGiven1 with the date 10.10.1998 gives " 10.10.1998", whose
    // leading space shifts the print, and two empty sides give " ", which counts as nothing
    // printed.
    return {
        {QStringLiteral("qrLblDate1"), r[F::DateON]},
        {QStringLiteral("qrLblFIO1"), r[F::FIO1]},
        {QStringLiteral("qrLblAddress1"), r[F::Address1]},
        {QStringLiteral("qrLblPassSer1"), r[F::PassSer1]},
        {QStringLiteral("qrLblPassNo1"), r[F::PassNo1]},
        {QStringLiteral("qrLblPassGiven1"), r[F::PassGiven1] + u' ' + r[F::PassDate1]},
        {QStringLiteral("qrLblFIO3"), r[F::FIO3]},
        {QStringLiteral("qrLblAddress2"), r[F::Address2]},
        {QStringLiteral("qrLblPassSer2"), r[F::PassSer2]},
        {QStringLiteral("qrLblPassNo2"), r[F::PassNo2]},
        {QStringLiteral("qrLblPassGiven2"), r[F::PassGiven2] + u' ' + r[F::PassDate2]},
        {QStringLiteral("qrLblCarName"), r.caption},
        {QStringLiteral("qrLblCarRegNo"), r[F::CarRegNo]},
        {QStringLiteral("qrLblCarEngineNo"), r[F::CarEngineNo]},
        {QStringLiteral("qrLblCarBodyNo"), r[F::CarBodyNo]},
        {QStringLiteral("qrLblCarSSer"), r[F::CarSSer]},
        {QStringLiteral("qrLblCarSNo"), r[F::CarSNo]},
        {QStringLiteral("qrLblCarSGiven"), r[F::CarSGiven] + u' ' + r[F::CarSDate]},
        {QStringLiteral("qrLblCarPTSSer"), r[F::CarPTSSer]},
        {QStringLiteral("qrLblCarPTSNo"), r[F::CarPTSNo]},
        {QStringLiteral("qrLblCarPTSGiven"), r[F::CarPTSDate]},
        {QStringLiteral("qrLblDate2"), r[F::DateAge] + QStringLiteral(" до ") + r[F::DateOFF]},
    };
}

// ---------------------------------------------------------------------------
// Printing through the main window.

// Prints `r` and hands the preview's page to `use`.
void printRecord(const Record &r, const std::function<void(const ReportPage &)> &use)
{
    TestSupport::MainWindow window;
    TfmMain &form = *window.form;
    AttorneyRecord *rec = TestSupport::addRecord(form, r.caption, r.values);
    form.selectRecord(rec);
    QVERIFY(form.BtnPrint->isEnabled());
    TestSupport::clickButton(form.BtnPrint);
    auto *preview = qobject_cast<ReportPreview *>(TestSupport::waitForWindow("ReportPreview"));
    QVERIFY(preview);
    use(preview->page());
    preview->close();
}

// ---------------------------------------------------------------------------
// Reading the PDF back.

struct Word {
    QString text;
    // Same origin as the tables above, so boxes compare directly with them.
    QRectF box; // mm from the band's corner
};

// Runs a tool to its end and returns its standard output. A program that cannot start, takes over
// 30 seconds, crashes or exits with a code other than 0 gives a warning and an empty array.
// Callers do not test for that: empty output becomes zero pages or no runs, which their
// comparisons reject.
QByteArray run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), p.readAllStandardError().constData());
        return {};
    }
    return p.readAllStandardOutput();
}

// Turns the entities of the tools' XML back into characters. The ampersand must come last:
// "&amp;lt;" stands for the text "&lt;", and replacing "&amp;" first would turn it into "<".
QString unescape(QString s)
{
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    s.replace(QLatin1String("&#34;"), QLatin1String("\""));
    s.replace(QLatin1String("&apos;"), QLatin1String("'"));
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}

struct PdfText {
    int pages = 0;
    QList<Word> words;
};

PdfText readPdf(const QString &pdf)
{
    PdfText out;
    const QString xml =
        QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    out.pages = int(xml.count(QLatin1String("<page ")));
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">(.*?)</word>"));
    constexpr double mm = 25.4 / 72;
    for (auto it = word.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        const double x0 = m.captured(1).toDouble() * mm - kBandX, y0 = m.captured(2).toDouble() * mm - kBandY;
        const double x1 = m.captured(3).toDouble() * mm - kBandX, y1 = m.captured(4).toDouble() * mm - kBandY;
        out.words.append({unescape(m.captured(5)), QRectF(QPointF(x0, y0), QPointF(x1, y1))});
    }
    return out;
}

// Runs set in bold italic, as pdftohtml marks them.
QStringList boldItalicRuns(const QString &pdf)
{
    const QString xml =
        QString::fromUtf8(run(QStringLiteral("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-i"),
                                                            QStringLiteral("-q"), QStringLiteral("-stdout"), pdf}));
    static const QRegularExpression bi(QStringLiteral("<i><b>(.*?)</b></i>|<b><i>(.*?)</i></b>"));
    QStringList runs;
    for (auto it = bi.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        runs.append(unescape(m.captured(1) + m.captured(2)).simplified());
    }
    return runs;
}

QString joined(const QList<Word> &words)
{
    QStringList parts;
    for (const Word &w : words)
        parts.append(w.text);
    return parts.join(u' ');
}

QString pdfPath(const QString &name)
{
    // One directory for the whole run, removed when the static is destroyed at exit. Tests that
    // use the same name write to the same file.
    static QTemporaryDir dir;
    return dir.filePath(name + QStringLiteral(".pdf"));
}

// ---------------------------------------------------------------------------
// The page check shared by the tests.

// Words of one line whose start lies in [left, right), in reading order;
// each is taken at most once.
QList<Word> take(QList<bool> &taken, const QList<Word> &all, double top, double left, double right, double slack = kTol)
{
    // `taken` runs parallel to `all` and is updated here, which is how checkPage() later knows the
    // words nothing asked for.
    QList<Word> out;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const Word &w = all[i];
        // Only a word's start is tested, not its end: a word that begins in the box and runs past
        // it is still returned, so the caller's check of the right edge can see it. Slack applies
        // on the left alone; the right limit is exclusive, which keeps out the next text on the
        // line.
        if (taken[i] || qAbs(w.box.top() - top) > kTol || w.box.left() < left - slack || w.box.left() >= right)
            continue;
        taken[i] = true;
        out.append(w);
    }
    std::sort(out.begin(), out.end(), [](const Word &a, const Word &b) { return a.box.left() < b.box.left(); });
    return out;
}

// Counts plain spaces only. For " до ", the join of two empty fields, it gives 1, so the word is
// expected about 0.96 mm into its box.
int leadingSpaces(const QString &s)
{
    int n = 0;
    while (n < s.size() && s.at(n) == u' ')
        ++n;
    return n;
}

// The words of a value: those starting in its box's width and lying
// within its height, in reading order; each is taken at most once.
QList<Word> takeValue(QList<bool> &taken, const QList<Word> &all, const Box &b)
{
    QList<Word> out;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const Word &w = all[i];
        if (taken[i] || w.box.top() < b.top - kTol || w.box.bottom() > b.top + kValueBoxHeight + kTol ||
            w.box.left() < b.left - kTol || w.box.left() >= b.left + b.width)
            continue;
        taken[i] = true;
        out.append(w);
    }
    std::sort(out.begin(), out.end(), [](const Word &a, const Word &b) { return a.box.left() < b.box.left(); });
    return out;
}

QList<Word> valueWords(const PdfText &pdf, const Box &b)
{
    QList<bool> taken(pdf.words.size(), false);
    return takeValue(taken, pdf.words, b);
}

// Checks every fixed text, the note and each value of `texts` at its
// place, and that nothing else is on the page. Values print at their own
// size from their box's top, except those in `smaller`, printed smaller on
// the same baseline. Labels in `cut` may show a shortened text: only what
// fits one line of the box.
void checkPage(const PdfText &pdf, const QMap<QString, QString> &texts, const QStringList &cut = {},
               const QStringList &smaller = {})
{
    QCOMPARE(pdf.pages, 1);
    const QList<Word> &all = pdf.words;
    QList<bool> taken(all.size(), false);
    QList<Word> got;

    for (const Fixed &f : kFixed) {
        const QString text = QString::fromUtf16(f.text);
        const double centre = kBandWidth / 2;
        const double left = f.centred ? centre - f.width / 2 : f.left;
        // A centred text's start moves with its width in the stand-in face.
        got = take(taken, all, f.top, left, left + f.width, f.centred ? 0.06 * f.width : kTol);
        QVERIFY2(!got.isEmpty(), qPrintable(QStringLiteral("missing: ") + text));
        QCOMPARE(joined(got), text);
        const double gotLeft = got.first().box.left(), gotRight = got.last().box.right();
        if (f.centred)
            QVERIFY2(qAbs((gotLeft + gotRight) / 2 - centre) < kTol, qPrintable(text));
        else
            QVERIFY2(qAbs(gotLeft - f.left) < kTol, qPrintable(text));
        // The face stands in for Arial: about the design width.
        QVERIFY2(qAbs((gotRight - gotLeft) - f.width) < qMax(0.6, 0.04 * f.width), qPrintable(text));
    }

    // The note: six lines in its box, each paragraph's first line indented
    // by its seven spaces.
    QList<Word> memo;
    QList<double> lineTops;
    for (double top = kMemo.top(); top < kMemo.bottom(); top += 0.5) {
        got = take(taken, all, top, kMemo.left(), kMemo.right());
        if (got.isEmpty())
            continue;
        lineTops.append(got.first().box.top());
        const double indent = got.first().box.left() - kMemo.left();
        QVERIFY2(qAbs(indent) < kTol || qAbs(indent - 7 * kSpaceMm) < kTol, qPrintable(got.first().text));
        if (qAbs(indent) >= kTol)
            QVERIFY(got.first().text == u"Для" || got.first().text == u"Обязательное");
        QVERIFY(got.last().box.right() <= kMemo.right() + 0.05);
        memo += got;
    }
    QCOMPARE(joined(memo), QString::fromUtf16(kMemoText).simplified());
    QCOMPARE(lineTops.size(), 6);
    QVERIFY(qAbs(lineTops.first() - kMemo.top()) < kTol);
    QVERIFY(lineTops.last() + 3.9 < kMemo.bottom());

    for (auto it = texts.begin(); it != texts.end(); ++it) {
        const Box &b = valueBox(it.key());
        const QString expected = it.value().simplified();
        const QString context = it.key() + QStringLiteral(": ") + it.value();
        got = takeValue(taken, all, b);
        if (expected.isEmpty()) {
            QVERIFY2(got.isEmpty(), qPrintable(context));
            continue;
        }
        QVERIFY2(!got.isEmpty(), qPrintable(context));
        const QString printed = joined(got);
        if (cut.contains(it.key()))
            QVERIFY2(expected.startsWith(printed), qPrintable(context + QStringLiteral(" / ") + printed));
        else
            QCOMPARE(printed, expected);
        for (const Word &w : std::as_const(got)) {
            if (smaller.contains(it.key())) {
                // Smaller, not below 6 pt, on the baseline of the others.
                QVERIFY2(w.box.height() < kValueHeight - 0.1, qPrintable(context));
                QVERIFY2(w.box.height() > kSmallestHeight - 0.02, qPrintable(context));
                QVERIFY2(qAbs(baseline(w.box) - (b.top + kValueAscent)) < 0.05, qPrintable(context));
            } else {
                // The value's own size, from the box's top.
                QVERIFY2(qAbs(w.box.height() - kValueHeight) < 0.02, qPrintable(context));
                QVERIFY2(qAbs(w.box.top() - b.top) < kTol, qPrintable(context));
            }
        }
        QVERIFY2(got.last().box.right() <= b.left + b.width + 0.05, qPrintable(context));
        // The largest size that fits: a tenth of a point more would not, so
        // a whole line misses the box's end by less than 0.1 / 6 of its width.
        if (smaller.contains(it.key()) && !cut.contains(it.key()))
            QVERIFY2(b.left + b.width - got.last().box.right() < b.width * 0.02, qPrintable(context));
        if (it.key() == u"qrLblDate1")
            QVERIFY2(qAbs(got.last().box.right() - (b.left + b.width)) < kTol, qPrintable(context));
        else
            QVERIFY2(qAbs(got.first().box.left() - (b.left + leadingSpaces(it.value()) * kSpaceMm)) < kTol,
                     qPrintable(context));
    }

    QStringList stray;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (!taken[i])
            stray.append(all[i].text + QStringLiteral(" @ ") + QString::number(all[i].box.left(), 'f', 2) + u',' +
                         QString::number(all[i].box.top(), 'f', 2));
    }
    QVERIFY2(stray.isEmpty(), qPrintable(stray.join(QStringLiteral("; "))));
}

// Points outside the image count as not dark, so a search for a line fails there instead of
// reading beyond the pixels.
bool dark(const QImage &img, int x, int y)
{
    return x >= 0 && y >= 0 && x < img.width() && y < img.height() && qGray(img.pixel(x, y)) < 128;
}

} // namespace

class TestPrintPage final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void page_data()
    {
        QTest::addColumn<bool>("filled");
        QTest::newRow("filled record") << true;
        QTest::newRow("empty record") << false;
    }

    // Every fixed text, the note and every value at its place, on one page,
    // and nothing else; the trusted person's plain name is not printed.
    void page()
    {
        QFETCH(bool, filled);
        const Record r = filled ? filledRecord() : Record();
        // The row's tag becomes the file name, "filled-record" or "empty-record", so the two rows
        // do not share a PDF.
        const QString pdf = pdfPath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
        printRecord(r, [&](const ReportPage &page) { page.writePdf(pdf); });
        checkPage(readPdf(pdf), labelTexts(r));
    }

    // Joins keep their separators even when one side is empty, and values
    // print their leading spaces.
    void joins_data()
    {
        QTest::addColumn<int>("field1");
        QTest::addColumn<QString>("value1");
        QTest::addColumn<int>("field2");
        QTest::addColumn<QString>("value2");
        using F = RecordField;
        // Field numbers travel as int and joins() uses them as indexes into Record::values. The
        // literals are decoded as UTF-8 because some are Cyrillic.
        auto row = [](const char *tag, F f1, const char *v1, F f2, const char *v2) {
            QTest::newRow(tag) << int(f1) << QString::fromUtf8(v1) << int(f2) << QString::fromUtf8(v2);
        };
        // Prints " 10.10.1998": the date must start one space into the box, at about 22.75 + 0.96
        // = 23.71 mm.
        row("issuer empty, date set", F::PassGiven1, "", F::PassDate1, "10.10.1998");
        // The join is a single space, so the box must hold no word.
        row("issuer and date empty", F::PassGiven2, "", F::PassDate2, "");
        row("certificate date only", F::CarSGiven, "", F::CarSDate, "15.03.1999");
        // Leaves " до ", so the word "до" is expected alone, one space in.
        row("period and end empty", F::DateAge, "", F::DateOFF, "");
        row("end date empty", F::DateAge, "1 год", F::DateOFF, "");
        row("period empty", F::DateAge, "", F::DateOFF, "22.08.2001");
        // Three leading spaces put the number at about 29.10 + 2.87 = 31.97 mm. Trailing spaces
        // leave no trace in the word list and are not checked.
        row("leading and trailing spaces", F::CarRegNo, "   А123ВС 77  ", F::FIO1, "  Иванов");
    }
    void joins()
    {
        QFETCH(int, field1);
        QFETCH(QString, value1);
        QFETCH(int, field2);
        QFETCH(QString, value2);
        Record r = filledRecord();
        // The other fields stay filled, so the check also shows that the two changed values
        // disturb nothing around them.
        r.values[size_t(field1)] = value1;
        r.values[size_t(field2)] = value2;
        const QString pdf = pdfPath(QStringLiteral("joins"));
        printRecord(r, [&](const ReportPage &page) { page.writePdf(pdf); });
        checkPage(readPdf(pdf), labelTexts(r));
    }

    // A value too long for its box prints whole in a smaller size of its
    // face, on the baseline of the others; nothing else on the page moves,
    // and values that fit keep their size and place exactly.
    void longValuesPrintSmaller()
    {
        using F = RecordField;
        Record r = filledRecord();
        r[F::FIO1] = QStringLiteral("Елизавета-Александра Вениаминовна фон Шлиппенбах-Оболенская, урождённая "
                                    "Константинопольская");
        r[F::Address1] =
            QStringLiteral("г. Москва, ул. Большая Почтовая, дом 18/20, корпус 12, строение 3, квартира 456, "
                           "подъезд 7");
        r[F::CarSGiven] = QStringLiteral("Межрайонным регистрационно-экзаменационным отделом ГИБДД ГУВД г. Москвы");
        r[F::PassGiven2] = QStringLiteral("Отделением внутренних дел Пресненского района Центрального "
                                          "административного округа");
        r[F::CarBodyNo] = QString(60, u'Ж');
        r[F::DateOFF] = QStringLiteral("22 августа 2003 года включительно");
        const QStringList smaller = {QStringLiteral("qrLblFIO1"),      QStringLiteral("qrLblAddress1"),
                                     QStringLiteral("qrLblCarSGiven"), QStringLiteral("qrLblPassGiven2"),
                                     QStringLiteral("qrLblCarBodyNo"), QStringLiteral("qrLblDate2")};
        const QString pdf = pdfPath(QStringLiteral("long"));
        printRecord(r, [&](const ReportPage &page) { page.writePdf(pdf); });
        const PdfText text = readPdf(pdf);
        checkPage(text, labelTexts(r), {}, smaller);

        // The values that fit stand word for word where the plain record's do.
        const QString plainPdf = pdfPath(QStringLiteral("plain"));
        printRecord(filledRecord(), [&](const ReportPage &page) { page.writePdf(plainPdf); });
        const PdfText plain = readPdf(plainPdf);
        for (const Box &b : kValues) {
            if (smaller.contains(QLatin1String(b.label)))
                continue;
            const QList<Word> now = valueWords(text, b), before = valueWords(plain, b);
            QCOMPARE(now.size(), before.size());
            for (qsizetype i = 0; i < now.size(); ++i) {
                QCOMPARE(now[i].text, before[i].text);
                QVERIFY2(qAbs(now[i].box.left() - before[i].box.left()) < 0.01 &&
                             qAbs(now[i].box.top() - before[i].box.top()) < 0.01 &&
                             qAbs(now[i].box.width() - before[i].box.width()) < 0.01 &&
                             qAbs(now[i].box.height() - before[i].box.height()) < 0.01,
                         b.label);
            }
        }
    }

    // Beyond 6 pt a value is cut: at 6 pt, only the words that fit one line
    // of the box; a single long word keeps the letters that fit.
    void beyondTheSmallestSizeIsCut()
    {
        using F = RecordField;
        Record r = filledRecord();
        QString address;
        while (address.size() < 400)
            address += QStringLiteral("ул. Большая Почтовая, дом 18/20, ");
        r[F::Address1] = address;
        r[F::CarBodyNo] = QString(200, u'Ж');
        const QStringList cut = {QStringLiteral("qrLblAddress1"), QStringLiteral("qrLblCarBodyNo")};
        const QString pdf = pdfPath(QStringLiteral("cut"));
        printRecord(r, [&](const ReportPage &page) { page.writePdf(pdf); });
        const PdfText text = readPdf(pdf);
        checkPage(text, labelTexts(r), cut, cut);

        for (const QString &label : cut) {
            const Box &b = valueBox(label);
            const QList<Word> line = valueWords(text, b);
            QVERIFY(!line.isEmpty());
            QVERIFY2(joined(line).size() < labelTexts(r)[label].simplified().size(), qPrintable(label));
            for (const Word &w : line) {
                QVERIFY2(qAbs(w.box.height() - kSmallestHeight) < 0.02, qPrintable(label)); // 6 pt
                QVERIFY2(w.box.right() <= b.left + b.width + 0.05 && w.box.right() < kCommaX, qPrintable(label));
            }
        }
        // The long word: whole letters only, as many as fit the box.
        const Box &body = valueBox(QStringLiteral("qrLblCarBodyNo"));
        const QList<Word> word = valueWords(text, body);
        QCOMPARE(word.size(), 1);
        const Word &w = word.first();
        QVERIFY(w.text.size() < 200 && w.text == QString(w.text.size(), u'Ж'));
        const double letter = w.box.width() / w.text.size();
        QVERIFY(w.box.right() <= body.left + body.width + 0.05);
        QVERIFY(w.box.right() + letter > body.left + body.width);
    }

    // The issue date ends at the right edge of its box whatever its length.
    void issueDateRightAligned_data()
    {
        QTest::addColumn<QString>("date");
        QTest::newRow("short") << QStringLiteral("1.1.2000");
        QTest::newRow("usual") << QStringLiteral("22.08.2000");
        QTest::newRow("in words") << QStringLiteral("22 августа 2000 года");
    }
    void issueDateRightAligned()
    {
        QFETCH(QString, date);
        Record r = filledRecord();
        r[RecordField::DateON] = date;
        const QString pdf = pdfPath(QStringLiteral("date"));
        printRecord(r, [&](const ReportPage &page) { page.writePdf(pdf); });
        const PdfText text = readPdf(pdf);
        checkPage(text, labelTexts(r));
        QList<Word> line;
        for (const Word &w : text.words) {
            // 72.76 is the top of qrLblDate1. No range is set across the line, so any other word
            // there would break the comparison with the date.
            if (qAbs(w.box.top() - 72.76) < kTol)
                line.append(w);
        }
        QCOMPARE(joined(line), date);
        // The box's right edge, 126.47 + 52.92 = 179.39, held to a closer tolerance than
        // checkPage() uses.
        QVERIFY(qAbs(line.last().box.right() - 179.39) < 0.2);
    }

    // Values print in bold italic, every fixed text not; Liberation Sans
    // stands in for Arial.
    void valuesInBoldItalic()
    {
        const Record r = filledRecord();
        const QString pdf = pdfPath(QStringLiteral("fonts"));
        printRecord(r, [&](const ReportPage &page) { page.writePdf(pdf); });
        QStringList expected;
        // Iterating over a QMap gives its values, here the printed texts. The record must be the
        // filled one: an empty label would add an entry with no run to match it.
        for (const QString &t : labelTexts(r))
            expected.append(t.simplified());
        QStringList runs = boldItalicRuns(pdf);
        // The map is ordered by label and the runs by the page, so both are sorted. Repeated texts
        // still have to occur equally often.
        expected.sort();
        runs.sort();
        QCOMPARE(runs, expected);

        const QString fonts = QString::fromUtf8(run(QStringLiteral("pdffonts"), {pdf}));
        QStringList names;
        // Skips the two heading lines of the pdffonts table; the first column of each remaining
        // line is the font name.
        for (const QString &line : fonts.split(u'\n').mid(2)) {
            const QString name = line.section(u' ', 0, 0, QString::SectionSkipEmpty);
            // An embedded subset carries a prefix, as in "ABCDEF+LiberationSans"; the part after
            // the last plus sign is the name, and a name without a plus stays whole.
            if (!name.isEmpty())
                names.append(name.section(u'+', -1));
        }
        // The full list is compared, so a fourth font on the page fails as well as a missing one.
        names.sort();
        QCOMPARE(names, QStringList({QStringLiteral("LiberationSans"), QStringLiteral("LiberationSans-Bold"),
                                     QStringLiteral("LiberationSans-BoldItalic")}));
    }

    // The rules and the frame, drawn at 300 dpi: one pixel thin, across
    // their whole width, unbroken where a value's letters cross them.
    void rulesAndFrame_data()
    {
        QTest::addColumn<bool>("filled");
        QTest::newRow("filled record") << true;
        QTest::newRow("empty record") << false;
    }
    void rulesAndFrame()
    {
        QFETCH(bool, filled);
        constexpr double dpi = 300;
        QImage img;
        printRecord(filled ? filledRecord() : Record(), [&](const ReportPage &page) { img = page.toImage(dpi); });
        // A4 rounded up to whole pixels: 2480.3 by 3507.9 becomes 2481 by 3508.
        QCOMPARE(img.size(), QSize(qCeil(210 / 25.4 * dpi), qCeil(297 / 25.4 * dpi)));
        // Millimetres in the band to a pixel index, rounded down. The first rule's top, 84.67,
        // gives 94.67 / 25.4 * 300 = 1118.1, so row 1118. One pixel is about 0.085 mm.
        auto px = [&](double bandMm, double origin) { return int(std::floor((bandMm + origin) / 25.4 * dpi)); };
        auto x = [&](double mm) { return px(mm, kBandX); };
        auto y = [&](double mm) { return px(mm, kBandY); };

        // A dark row through the rule's box, and exactly one.
        for (const Rule &rule : kRules) {
            const QString where = QString::number(rule.left) + u',' + QString::number(rule.top);
            int row = -1;
            // Searches the 0.26 mm below the rule's top with one row to spare on either side, for
            // rounding: rows 1117 to 1122 for the first rule.
            for (int yy = y(rule.top) - 1; yy <= y(rule.top + 0.26) + 1 && row < 0; ++yy) {
                bool all = true;
                // Every pixel must be dark, so a single gap rejects the row. The ends are drawn in
                // by 0.2 mm to keep rounding there out of the result.
                for (int xx = x(rule.left + 0.2); xx <= x(rule.left + rule.width - 0.2) && all; ++xx)
                    all = dark(img, xx, yy);
                if (all)
                    row = yy;
            }
            QVERIFY2(row >= 0, qPrintable(where));
            // Just beyond both ends the row must be clear; together with the search above this
            // fixes the rule's length to within a few pixels.
            QVERIFY2(!dark(img, x(rule.left - 0.3), row) && !dark(img, x(rule.left + rule.width + 0.3), row),
                     qPrintable(where));
            // Thin: one pixel where no letter is near (the right end).
            const int sx = x(rule.left + rule.width - 1.0);
            QVERIFY2(!dark(img, sx, row - 1) && !dark(img, sx, row + 1), qPrintable(where));
        }

        // The frame: four one-pixel edges around a white interior.
        auto darkRun = [&](int x0, int y0, int x1, int y1) {
            // Both corners are included, so a box one pixel wide tests a single column or row.
            for (int yy = y0; yy <= y1; ++yy)
                for (int xx = x0; xx <= x1; ++xx)
                    if (!dark(img, xx, yy))
                        return false;
            return true;
        };
        // Where the edges should be; the search below finds the pixel they were really drawn on.
        const int l = x(kFrame.left()), r = x(kFrame.right()), t = y(kFrame.top()), b = y(kFrame.bottom());
        auto findEdge = [&](int from, bool vertical) {
            // Tries the expected pixel and its two neighbours, since rounding may move a line by
            // one. The run stops two pixels short of the corners, so a shift of the adjoining
            // edges does not matter; -1 means no unbroken line was found.
            for (int v = from - 1; v <= from + 1; ++v) {
                if (vertical ? darkRun(v, t + 2, v, b - 2) : darkRun(l + 2, v, r - 2, v))
                    return v;
            }
            return -1;
        };
        const int el = findEdge(l, true), er = findEdge(r, true), et = findEdge(t, false), eb = findEdge(b, false);
        QVERIFY(el >= 0 && er >= 0 && et >= 0 && eb >= 0);
        // Samples each edge at three distances from a corner and wants both neighbouring pixels
        // clear, so the edge is one pixel thick at those points.
        for (int d : {2, 10, 30}) {
            QVERIFY(!dark(img, el + 1, t + d) && !dark(img, el - 1, t + d));
            QVERIFY(!dark(img, er + 1, b - d) && !dark(img, er - 1, b - d));
            QVERIFY(!dark(img, l + d, et + 1) && !dark(img, l + d, et - 1));
            QVERIFY(!dark(img, r - d, eb + 1) && !dark(img, r - d, eb - 1));
        }
        // White inside, in the corners away from the note's text.
        for (int yy = et + 1; yy < et + 20; ++yy)
            for (int xx = el + 1; xx < el + 20; ++xx)
                QVERIFY(!dark(img, xx, yy));
        // The framed texts lie over the white interior.
        bool inked = false;
        // The strip lies within the first framed text, which starts at 27.25 and spans 47.62 to
        // 142.08. One dark pixel is enough: a white interior painted over the text would leave
        // none.
        for (int yy = y(27.25); yy < y(31.0) && !inked; ++yy)
            for (int xx = x(60); xx < x(130) && !inked; ++xx)
                inked = dark(img, xx, yy);
        QVERIFY(inked);
    }
};

// The .moc include has to follow, because the Q_OBJECT class is defined in this source file and
// not in a header.
VELSINOR_TEST_MAIN(TestPrintPage)
#include "tst_print_page.moc"
