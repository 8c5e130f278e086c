#include "Print.h"

TfmPrint *fmPrint = nullptr;

namespace
{

using Kind = ReportItem::Kind;

// Report leaves an item without a font call of its own; the other four faces are turned into a
// font in the constructor's switch.
enum class Face {
    Report,  // the report's font, Arial 10 pt
    Title,   // Arial 14 pt bold
    Heading, // Arial 12 pt bold
    Small,   // Arial 8 pt
    Value,   // Arial 10 pt bold italic
};

// Bits that the constructor tests one by one, so a row may combine them.
enum Flags : unsigned {
    None = 0,
    Centred = 1,    // the box centred on the band
    RightAlign = 2, // the text ends at the box's right edge
};

// One row of the page table. Rows are filled by position, so a change in the order of the fields
// must be matched in the macros and in the rows written out in full. The label is a pointer to
// member because the table is built before any form exists; it is null for the fixed items.
struct Layout {
    Kind kind;
    ReportItem *TfmPrint::*label; // value labels only
    const char *name;
    double left, top, width, height; // mm from the band's corner
    // Must end in a zero character: the constructor converts it without giving a length.
    const char16_t *text;
    Face face;
    unsigned flags;
};

constexpr const char16_t *kNote =
    u"       Для доверенности на право пользования и распоряжения транспортными средствами законом "
    u"предусмотрена простая письменная форма. Кроме того, граждане посвоему усмотрению "
    u"могут улостоверить доверенность нотариально.\n"
    u"       Обязательное нотариальное удостоверение предусмотрено для оформления "
    u"доверенности, выданной в порядке передоверия (ст. 187, п. 3 ГК РФ), или доверенность "
    u"на право заключения сделки, требующей нотариальной формы ( ст. 185, п.2 ГК РФ).";

constexpr const char16_t *kDesign = u".";

#define TEXT(l, t, w, h, s)                                                                                            \
    {                                                                                                                  \
        Kind::Text, nullptr, "", l, t, w, h, s, Face::Report, None                                                     \
    }
#define VALUE(m, l, t, w, h)                                                                                           \
    {                                                                                                                  \
        Kind::Value, &TfmPrint::m, #m, l, t, w, h, kDesign, Face::Value, None                                          \
    }
#define RULE(l, t, w)                                                                                                  \
    {                                                                                                                  \
        Kind::Rule, nullptr, "", l, t, w, 0.26, u"", Face::Report, None                                                \
    }
// The commas share one column to the right of the rules; the rule that reaches furthest ends at
// 16.14 + 161.13 = 177.27 mm.
#define COMMA(t) TEXT(177.80, t, 1.32, 4.50, u",")

// The page, in drawing order: where items overlap, the later one covers the
// earlier (the title under the heading's white box, the frame under its
// texts).
const Layout kLayout[] = {
    {Kind::Text, nullptr, "", 73.03, 2.12, 43.66, 6.09, u"ДОВЕРЕННОСТЬ", Face::Title, Centred},
    {Kind::Text, nullptr, "", 43.92, 7.41, 102.13, 5.29, u"на право управления транспортным средством", Face::Heading,
     Centred},
    {Kind::Text, nullptr, "", 64.29, 15.35, 61.38, 5.29, u"Основание: ГК РФ статья 185, пункт 1", Face::Report,
     Centred},
    {Kind::Rectangle, nullptr, "", 10.32, 25.14, 169.86, 44.98, u"", Face::Report, None},
    {Kind::Text, nullptr, "", 47.62, 27.25, 94.46, 4.50, u"Извлечение из  разъяснения генеральной прокуратуры РФ",
     Face::Report, Centred},
    {Kind::Text, nullptr, "", 50.01, 31.22, 89.96, 4.50, u"(опубликовано в №1 \"Российская юстиция\") зв 1996 год",
     Face::Report, Centred},
    {Kind::Memo, nullptr, "", 13.23, 38.10, 161.13, 29.63, kNote, Face::Report, None},
    {Kind::Value, &TfmPrint::qrLblDate1, "qrLblDate1", 126.47, 72.76, 52.92, 4.50, kDesign, Face::Value, RightAlign},

    TEXT(11.11, 80.96, 3.70, 4.50, u"Я,"),
    VALUE(qrLblFIO1, 15.88, 80.70, 161.13, 4.50),
    RULE(16.14, 84.67, 161.13),
    COMMA(80.96),

    TEXT(11.11, 86.25, 23.28, 4.50, u"проживающий"),
    VALUE(qrLblAddress1, 35.45, 85.99, 141.29, 4.50),
    RULE(35.72, 89.96, 141.29),
    COMMA(86.25),

    TEXT(11.11, 91.55, 24.61, 4.50, u"паспорт Серия "),
    VALUE(qrLblPassSer1, 36.78, 91.28, 26.46, 4.50),
    RULE(36.51, 95.51, 26.46),
    TEXT(64.56, 91.55, 3.97, 4.50, u"№"),
    VALUE(qrLblPassNo1, 69.59, 91.28, 105.83, 4.50),
    RULE(69.85, 95.51, 106.36),
    COMMA(91.55),

    TEXT(11.11, 96.84, 10.32, 4.50, u"выдан"),
    VALUE(qrLblPassGiven1, 22.75, 96.57, 153.72, 4.50),
    RULE(23.02, 100.54, 153.72),
    COMMA(96.84),

    TEXT(11.11, 104.78, 14.29, 4.50, u"доверяю"),
    VALUE(qrLblFIO3, 26.46, 104.51, 150.02, 4.50),
    RULE(26.72, 108.48, 150.02),
    COMMA(104.78),

    TEXT(11.11, 110.07, 25.66, 4.50, u"проживающему"),
    VALUE(qrLblAddress2, 38.10, 109.80, 138.38, 4.50),
    RULE(38.36, 113.77, 138.38),
    COMMA(110.07),

    TEXT(11.11, 115.36, 24.61, 4.50, u"паспорт Серия "),
    VALUE(qrLblPassSer2, 36.78, 115.09, 26.46, 4.50),
    RULE(36.51, 119.33, 26.46),
    TEXT(64.56, 115.36, 3.97, 4.50, u"№"),
    VALUE(qrLblPassNo2, 69.59, 115.09, 105.83, 4.50),
    RULE(69.85, 119.33, 106.36),
    COMMA(115.36),

    TEXT(11.11, 120.65, 10.32, 4.50, u"выдан"),
    VALUE(qrLblPassGiven2, 22.75, 120.39, 153.72, 4.50),
    RULE(23.02, 124.35, 153.72),
    COMMA(120.65),

    TEXT(11.11, 131.23, 128.85, 4.50, u"управление, принадлежащей мне на праве личной собственности, автомашины:"),

    TEXT(11.11, 136.53, 9.79, 4.50, u"марки"),
    VALUE(qrLblCarName, 26.46, 136.26, 150.02, 4.50),
    RULE(26.72, 140.23, 150.02),
    COMMA(136.53),

    TEXT(11.11, 141.82, 17.20, 4.50, u"гос. номер"),
    VALUE(qrLblCarRegNo, 29.10, 141.55, 147.37, 4.50),
    RULE(29.37, 145.52, 147.37),
    COMMA(141.82),

    TEXT(11.11, 147.11, 20.90, 4.50, u"двигатель №"),
    VALUE(qrLblCarEngineNo, 33.34, 146.84, 143.40, 4.50),
    RULE(33.60, 150.81, 143.40),
    COMMA(147.11),

    TEXT(11.11, 152.40, 13.76, 4.50, u"кузов №"),
    VALUE(qrLblCarBodyNo, 25.93, 152.14, 150.81, 4.50),
    RULE(26.19, 156.10, 150.81),
    COMMA(152.40),

    TEXT(11.11, 157.69, 57.68, 4.50, u"свидетельство о регистрации Серия"),
    VALUE(qrLblCarSSer, 69.85, 157.43, 26.46, 4.50),
    RULE(70.91, 161.66, 26.46),
    TEXT(97.37, 157.69, 3.97, 4.50, u"№"),
    VALUE(qrLblCarSNo, 102.66, 157.43, 73.82, 4.50),
    RULE(104.25, 161.66, 71.97),
    COMMA(157.69),

    TEXT(11.11, 162.98, 12.17, 4.50, u"выдано"),
    VALUE(qrLblCarSGiven, 25.93, 162.72, 150.81, 4.50),
    RULE(26.19, 166.69, 150.81),
    COMMA(162.98),

    TEXT(11.11, 168.28, 62.71, 4.50, u"паспорт транспортного средства Серия"),
    VALUE(qrLblCarPTSSer, 75.14, 168.01, 26.46, 4.50),
    RULE(76.20, 172.24, 26.46),
    TEXT(102.66, 168.28, 3.97, 4.50, u"№"),
    VALUE(qrLblCarPTSNo, 107.95, 168.01, 31.75, 4.50),
    RULE(109.54, 172.24, 29.63),
    TEXT(141.02, 168.28, 3.44, 4.50, u"от"),
    VALUE(qrLblCarPTSGiven, 146.31, 168.01, 30.43, 4.50),
    RULE(147.90, 172.24, 28.05),
    COMMA(168.28),

    TEXT(11.11, 178.86, 53.45, 4.50, u"доверенность выдана сроком на "),
    VALUE(qrLblDate2, 67.20, 178.59, 52.92, 4.50),
    RULE(68.26, 182.83, 52.92),

    TEXT(34.92, 188.12, 18.79, 4.50, u"Доверитель"),
    TEXT(121.18, 188.12, 27.78, 4.50, u"Доверенное лицо"),

    RULE(31.22, 199.76, 26.46),
    {Kind::Text, nullptr, "", 37.31, 200.03, 13.49, 4.50, u"(подпись)", Face::Small, None},
    RULE(121.18, 199.76, 26.46),
    {Kind::Text, nullptr, "", 127.26, 200.03, 13.49, 4.50, u"(подпись)", Face::Small, None},
};

#undef TEXT
#undef VALUE
#undef RULE
#undef COMMA

// The form's fonts as it was designed, at 96 dpi: 10 pt is 13 pixels
// there, 14 pt 19, 12 pt 16 and 8 pt 11. Every width and position of the
// layout was fitted to those sizes.
QFont arial(int designPixels, bool bold = false, bool italic = false)
{
    // The size is set in pixels, so Qt doesn't work it out from a device's dpi. The design sizes
    // are points times 96 / 72, rounded: 14 pt gives 18.7, so 19.
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(designPixels);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

} // namespace

TfmPrint::TfmPrint(QObject *owner) : QObject(owner)
{
    fmPrint = this;

    QuickRep = new Report(this);
    QuickRep->setTitle(QStringLiteral("Velsinor"));
    QuickRep->setPageSize(QPageSize(QPageSize::A4));
    QuickRep->setOrientation(QPageLayout::Portrait);
    QuickRep->setMargins(QMarginsF(10, 10, 10, 10));
    QuickRep->setFont(arial(13));
    QuickRep->setCopies(1);

    // 718 by 774 pixels of the 96 dpi design.
    TitleBand1 = QuickRep->addBand(QStringLiteral("TitleBand1"), QSizeF(189.97, 204.79));

    for (const Layout &l : kLayout) {
        ReportItem *item =
            TitleBand1->add(l.kind, QString::fromLatin1(l.name), QRectF(l.left, l.top, l.width, l.height));
        item->setCaption(QString::fromUtf16(l.text));
        item->setCentredOnBand(l.flags & Centred);
        item->setAlignment((l.flags & RightAlign) ? Qt::AlignRight : Qt::AlignLeft);
        switch (l.face) {
        case Face::Report:
            break;
        case Face::Title:
            item->setFont(arial(19, true));
            break;
        case Face::Heading:
            item->setFont(arial(16, true));
            break;
        case Face::Small:
            item->setFont(arial(11));
            break;
        case Face::Value:
            item->setFont(arial(13, true, true));
            // A legal form must not lose the end of a name or address.
            item->setSmallestPointSize(6);
            break;
        }
        if (l.label)
            this->*l.label = item;
    }
}

TfmPrint::~TfmPrint()
{
    // A form created later may have taken the pointer over; it must survive the end of this one.
    if (fmPrint == this)
        fmPrint = nullptr;
}
