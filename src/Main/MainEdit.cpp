#include "Main.h"

#include "DateEdit.h"
#include "Edit/Edit.h"
#include "LineEdit.h"

#include <memory>

// Adding and editing records.

namespace
{

// The editor of a field: "ed" followed by the field's key.
QWidget *editorOf(const TfmEdit *dialog, const QString &key)
{
    QWidget *w = dialog->findChild<QWidget *>(QStringLiteral("ed") + key);
    Q_ASSERT(w);
    return w;
}

void writeEditor(QWidget *editor, const QString &text)
{
    if (auto *date = qobject_cast<DateEdit *>(editor))
        date->setText(text);
    else if (auto *line = qobject_cast<LineEdit *>(editor))
        line->setText(text);
}

QString readEditor(const QWidget *editor)
{
    if (auto *date = qobject_cast<const DateEdit *>(editor))
        return date->text();
    if (auto *line = qobject_cast<const QLineEdit *>(editor))
        return line->text();
    if (auto *list = qobject_cast<const QComboBox *>(editor))
        return list->currentText();
    return {};
}

// The period entry for a stored period: its first character read as the
// number of years. No digit (or nothing) gives the first entry; a digit
// that names none of the five gives no entry at all.
int periodIndex(const QString &period)
{
    if (period.isEmpty() || period[0] < u'0' || period[0] > u'9')
        return 0;
    return period[0].unicode() - u'0' - 1;
}

} // namespace

void TfmMain::BtnAddClick(ImageButton *sender)
{
    const bool editing = (sender->tag() & 0xFF) != 0;
    AttorneyRecord *record = editing ? selectedRecord() : nullptr;
    if (editing && !record)
        return;

    std::unique_ptr<TfmEdit> dialog(new TfmEdit(this));
    const QString captionKey = QString::fromUtf16(kCaptionKey);

    if (!editing) {
        dialog->edDateAge->setCurrentIndex(0);
    } else {
        writeEditor(editorOf(dialog.get(), captionKey), record->caption());
        for (int f = 0; f < kRecordFieldCount; ++f) {
            if (RecordField(f) == RecordField::DateAge) {
                const int index = periodIndex(record->value(f));
                dialog->edDateAge->setCurrentIndex(index >= 0 && index < dialog->edDateAge->count() ? index : -1);
            } else {
                writeEditor(editorOf(dialog.get(), fieldKey(RecordField(f))), record->value(f));
            }
        }
    }

    dialog->exec();

    if (dialog->Tag == 1) {
        // The modal dialog kept the selection as it was; look it up again
        // all the same rather than trust a pointer across the dialog.
        record = editing ? selectedRecord() : m_records->add();
        if (!record)
            return;
        // The caption first: it moves the record to its place, and the
        // record is held by pointer, not by row.
        m_records->setCaption(record, readEditor(editorOf(dialog.get(), captionKey)));
        for (int f = 0; f < kRecordFieldCount; ++f)
            m_records->setValue(record, RecordField(f), readEditor(editorOf(dialog.get(), fieldKey(RecordField(f)))));
        selectRecord(record);
        ListViewChange();
    }
}

void TfmMain::ListViewDblClick()
{
    if (selectedRecord())
        BtnAddClick(BtnEdit);
}
