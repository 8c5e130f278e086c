#pragma once

#include <QString>
#include <array>

// The 26 values of a power of attorney, by position. The names are the
// keys of the data file.
enum class RecordField : int {
    FIO2,     // trusted person's full name
    FIO1,     // principal's full name
    CarRegNo, // registration plate
    CarEngineNo,
    CarBodyNo,
    CarSSer, // registration certificate: series, number, date, issuer
    CarSNo,
    CarSDate,
    CarSGiven,
    CarPTSSer, // vehicle passport: series, number, date
    CarPTSNo,
    CarPTSDate,
    DateON,   // issue date of the power of attorney
    DateAge,  // period of validity, the text of the period list
    DateOFF,  // end date
    Address1, // principal: address and passport
    PassSer1,
    PassNo1,
    PassDate1,
    PassGiven1,
    FIO3, // trusted person in the dative case, address and passport
    Address2,
    PassSer2,
    PassNo2,
    PassDate2,
    PassGiven2,
    Count_ // not a field: the number of them
};

inline constexpr int kRecordFieldCount = int(RecordField::Count_);
static_assert(kRecordFieldCount == 26, "a record holds 26 values besides its caption");

// Key of the caption (the vehicle) and of each field, in the order the
// data file holds them.
inline constexpr const char16_t *kCaptionKey = u"CarName";
inline constexpr std::array<const char16_t *, kRecordFieldCount> kFieldKeys = {
    u"FIO2",     u"FIO1",      u"CarRegNo",  u"CarEngineNo", u"CarBodyNo",  u"CarSSer",    u"CarSNo",
    u"CarSDate", u"CarSGiven", u"CarPTSSer", u"CarPTSNo",    u"CarPTSDate", u"DateON",     u"DateAge",
    u"DateOFF",  u"Address1",  u"PassSer1",  u"PassNo1",     u"PassDate1",  u"PassGiven1", u"FIO3",
    u"Address2", u"PassSer2",  u"PassNo2",   u"PassDate2",   u"PassGiven2",
};
// Every field has its key: a key left out would leave a null one here.
static_assert([] {
    for (const char16_t *k : kFieldKeys) {
        if (!k)
            return false;
    }
    return true;
}());

inline QString fieldKey(RecordField f)
{
    return QString::fromUtf16(kFieldKeys[size_t(f)]);
}

// One power of attorney: the vehicle as its caption and the 26 values.
// Records live in AttorneyList, which keeps them sorted by caption; code
// holds a record by pointer while it builds or changes it, since setting
// a caption moves it.
class AttorneyRecord
{
public:
    QString caption() const { return captionView().toString(); }
    QString value(RecordField f) const { return valueView(f).toString(); }
    QString value(int position) const { return valueView(position).toString(); }
    // The same without a copy, valid until the record changes.
    QStringView captionView() const { return piece(0); }
    QStringView valueView(RecordField f) const { return piece(1 + int(f)); }
    QStringView valueView(int position) const { return piece(1 + position); }

private:
    friend class AttorneyList;
    static constexpr int kPieces = 1 + kRecordFieldCount;

    QStringView piece(int i) const
    {
        const qsizetype start = i == 0 ? 0 : m_ends[size_t(i - 1)];
        return QStringView(m_text).sliced(start, m_ends[size_t(i)] - start);
    }
    // The caption and the values, one after another; `pieces` holds kPieces
    // views. A record is one string, not 27, for a file of many records.
    void assign(const QStringView *pieces);
    void replace(int i, QStringView text);

    QString m_text;
    std::array<quint32, kPieces> m_ends{}; // where each piece ends
};
