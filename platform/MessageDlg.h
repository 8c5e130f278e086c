#pragma once

#include <QMessageBox>
#include <QString>

// The standard message dialog: caption and icon follow from the kind, the
// buttons carry the usual Russian texts, the first button is the default
// and No / Cancel / OK answers Esc. Centred on the screen.
namespace MessageDlg
{

enum class Kind { Warning, Error, Information, Confirmation };

// Returns the button that answered; Esc or closing the box answers as the
// escape button does.
QMessageBox::StandardButton show(const QString &text, Kind kind, QMessageBox::StandardButtons buttons);
// The same with a caption of its own instead of the kind's.
QMessageBox::StandardButton show(const QString &caption, const QString &text, Kind kind,
                                 QMessageBox::StandardButtons buttons);

QString captionFor(Kind kind);

} // namespace MessageDlg
