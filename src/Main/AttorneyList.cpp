#include "AttorneyList.h"

#include <algorithm>

namespace
{

// Weights of the word sort's first level: symbols and blanks, then digits,
// then letters; a byte below each of them ends the level.
enum : char { kEndOfLevel = 1, kSymbol = 2, kDigit = 3, kLetter = 4 };

struct Weights {
    char group;
    char16_t primary;
    char accent; // 2: none
};

Weights weigh(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80) {
        if (u >= u'a' && u <= u'z')
            return {kLetter, u, 2};
        if (u >= u'A' && u <= u'Z')
            return {kLetter, char16_t(u + 0x20), 2};
        if (u >= u'0' && u <= u'9')
            return {kDigit, char16_t(u - u'0'), 2};
        return {kSymbol, u, 2};
    }
    if (c.isDigit())
        return {kDigit, char16_t(c.digitValue()), char(3 + (u & 0x7F))};
    if (!c.isLetter())
        return {kSymbol, u, 2};
    const QChar lower = c.toLower();
    // A letter with a mark sorts with its plain letter, the mark deciding
    // only between otherwise equal words ("ё" with "е"). "й" is a letter of
    // its own.
    if (lower.decompositionTag() == QChar::Canonical && lower != u'й') {
        const QString parts = lower.decomposition();
        if (parts.size() >= 2 && parts.at(0).isLetter())
            return {kLetter, parts.at(0).toLower().unicode(), char(3 + (parts.at(1).unicode() & 0x7F))};
    }
    return {kLetter, lower.unicode(), 2};
}

} // namespace

AttorneyList::AttorneyList(QObject *parent) : QAbstractTableModel(parent)
{
}

AttorneyList::~AttorneyList() = default;

// The key follows the Windows word sort of lstrcmp, the same on every
// system: first the letters, digits and symbols alone, with hyphens and
// apostrophes passed over, letter case and marks ignored, Latin before
// Cyrillic and digits before letters; then the marks; then the case, small
// before capital; last where the hyphens and apostrophes stand.
QByteArray AttorneyList::sortKey(const QString &caption)
{
    const qsizetype n = caption.size();
    QByteArray key;
    key.reserve(n * 5 + 3);
    QByteArray accents, cases, specials;
    accents.reserve(n);
    cases.reserve(n);
    int position = 0;
    for (QChar c : caption) {
        if (c == u'-' || c == u'\'') {
            const int p = qMin(position, 0xFFFF);
            specials.append(char(p >> 8)).append(char(p & 0xFF)).append(c == u'\'' ? char(2) : char(3));
            continue;
        }
        const Weights w = weigh(c);
        key.append(w.group).append(char(w.primary >> 8)).append(char(w.primary & 0xFF));
        accents.append(w.accent);
        cases.append(c.isUpper() ? char(3) : char(2));
        ++position;
    }
    key.append(kEndOfLevel).append(accents).append(kEndOfLevel).append(cases).append(kEndOfLevel).append(specials);
    return key;
}

bool AttorneyList::lessThan(const QString &a, const QString &b) const
{
    return sortKey(a) < sortKey(b);
}

int AttorneyList::rowOf(const AttorneyRecord *record) const
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].get() == record)
            return int(i);
    }
    return -1;
}

QModelIndex AttorneyList::indexOf(const AttorneyRecord *record, int column) const
{
    const int row = rowOf(record);
    return row < 0 ? QModelIndex() : index(row, column);
}

int AttorneyList::insertionRow(const QString &caption, int skipRow) const
{
    // Binary search over the rows without skipRow (the record being moved).
    const QByteArray key = sortKey(caption);
    int lo = 0, hi = count() - (skipRow >= 0 ? 1 : 0);
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const int row = (skipRow >= 0 && mid >= skipRow) ? mid + 1 : mid;
        if (key < sortKey(m_rows[size_t(row)]->m_caption))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

AttorneyRecord *AttorneyList::add()
{
    ++m_changes;
    const int row = insertionRow(QString(), -1);
    beginInsertRows(QModelIndex(), row, row);
    auto rec = std::make_unique<AttorneyRecord>();
    AttorneyRecord *p = rec.get();
    m_rows.insert(m_rows.begin() + row, std::move(rec));
    endInsertRows();
    return p;
}

void AttorneyList::setCaption(AttorneyRecord *record, const QString &caption)
{
    ++m_changes;
    const int from = rowOf(record);
    if (from < 0)
        return;
    record->m_caption = caption;
    const int to = insertionRow(caption, from); // position among the other rows
    if (to != from) {
        // Qt counts the destination before the move.
        beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
        auto rec = std::move(m_rows[size_t(from)]);
        m_rows.erase(m_rows.begin() + from);
        m_rows.insert(m_rows.begin() + to, std::move(rec));
        endMoveRows();
    }
    const QModelIndex i = index(to, 0);
    Q_EMIT dataChanged(i, i);
}

void AttorneyList::setValue(AttorneyRecord *record, RecordField field, const QString &value)
{
    ++m_changes;
    record->m_values[size_t(field)] = value;
    if (field == RecordField::FIO2) {
        const QModelIndex i = indexOf(record, 1);
        Q_EMIT dataChanged(i, i);
    }
}

void AttorneyList::remove(AttorneyRecord *record)
{
    const int row = rowOf(record);
    if (row < 0)
        return;
    ++m_changes;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void AttorneyList::clear()
{
    ++m_changes;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

std::unique_ptr<AttorneyRecord> AttorneyList::makeRecord(QString caption,
                                                         std::array<QString, kRecordFieldCount> &&values)
{
    auto rec = std::make_unique<AttorneyRecord>();
    rec->m_caption = std::move(caption);
    rec->m_values = std::move(values);
    return rec;
}

void AttorneyList::addAll(std::vector<Data> records)
{
    std::vector<std::unique_ptr<AttorneyRecord>> fresh;
    fresh.reserve(records.size());
    for (Data &d : records)
        fresh.push_back(makeRecord(std::move(d.caption), std::move(d.values)));
    records = {};
    addAll(std::move(fresh));
}

void AttorneyList::addAll(std::vector<std::unique_ptr<AttorneyRecord>> fresh)
{
    if (fresh.empty())
        return;
    ++m_changes;
    // One sort over sort keys instead of building keys per comparison.
    struct Keyed {
        QByteArray key;
        size_t index;
    };
    beginResetModel();
    for (auto &r : m_rows)
        fresh.push_back(std::move(r));
    m_rows.clear();
    std::vector<Keyed> keyed;
    keyed.reserve(fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i)
        keyed.push_back({sortKey(fresh[i]->m_caption), i});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) { return a.key < b.key; });
    m_rows.reserve(fresh.size());
    for (const Keyed &k : keyed)
        m_rows.push_back(std::move(fresh[k.index]));
    endResetModel();
}

int AttorneyList::rowCount(const QModelIndex &parent) const
{
    // A flat table: rows have no children, so a valid parent has none to report.
    return parent.isValid() ? 0 : count();
}

int AttorneyList::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant AttorneyList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const AttorneyRecord *r = at(index.row());
    return index.column() == 0 ? r->caption() : r->value(RecordField::FIO2);
}

QVariant AttorneyList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? QStringLiteral("Автомобиль") : QStringLiteral("Доверенное лицо");
}
