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
    const QString &caption() const { return m_caption; }
    const QString &value(RecordField f) const { return m_values[size_t(f)]; }
    const QString &value(int position) const { return m_values[size_t(position)]; }

private:
    friend class AttorneyList;
    QString m_caption;
    std::array<QString, kRecordFieldCount> m_values;
};
