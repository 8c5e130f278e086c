#pragma once

#include "AttorneyRecord.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <memory>
#include <vector>

// The records, always in caption order: the order of the Windows word sort
// the data comes from, the same on every system locale (see sortKey).
// Column 0 shows the caption, column 1 the trusted person (FIO2).
class AttorneyList : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit AttorneyList(QObject *parent = nullptr);
    ~AttorneyList() override;

    int count() const { return int(m_rows.size()); }
    AttorneyRecord *at(int row) const { return m_rows[size_t(row)].get(); }
    int rowOf(const AttorneyRecord *record) const;
    QModelIndex indexOf(const AttorneyRecord *record, int column = 0) const;

    // A new record with an empty caption and 26 empty values, in its place.
    AttorneyRecord *add();
    // Assigning a caption moves the record to its place at once.
    void setCaption(AttorneyRecord *record, const QString &caption);
    void setValue(AttorneyRecord *record, RecordField field, const QString &value);
    void remove(AttorneyRecord *record);
    void clear();

    // Many records at once, sorted once: the result is the same as adding
    // them one by one.
    struct Data {
        QString caption;
        std::array<QString, kRecordFieldCount> values;
    };
    void addAll(std::vector<Data> records);
    // The same for records already built, which saves a copy of them all.
    void addAll(std::vector<std::unique_ptr<AttorneyRecord>> records);
    static std::unique_ptr<AttorneyRecord> makeRecord(QString caption, std::array<QString, kRecordFieldCount> &&values);

    // Grows with every change to the records, so that a caller can tell
    // whether anything changed since it last looked.
    quint64 changeCount() const { return m_changes; }

    // True when a sorts before b.
    bool lessThan(const QString &a, const QString &b) const;
    // A caption's place in the order as bytes: two captions compare as
    // their keys do, byte by byte.
    static QByteArray sortKey(const QString &caption);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // The row a record with `caption` takes, after any equal captions.
    int insertionRow(const QString &caption, int skipRow) const;

    std::vector<std::unique_ptr<AttorneyRecord>> m_rows;
    quint64 m_changes = 0;
};
