#pragma once

#include "ui_Edit.h"

#include <QDialog>

// The record editor: four pages of editors for one power of attorney and
// OK / Cancel. It knows nothing of records; the caller fills the editors,
// shows it modally and reads them back. Acceptance is reported only
// through Tag: 1 after OK, 0 after Cancel or any other way out.
class TfmEdit : public QDialog, public Ui::TfmEdit
{
    Q_OBJECT
public:
    explicit TfmEdit(QWidget *parent = nullptr);
    ~TfmEdit() override;

    int Tag = 0;

public Q_SLOTS:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click(SpeedButton *sender);

protected:
    void keyPressEvent(QKeyEvent *) override;

private:
    void FormCreate();
};

// The editor while one is open.
extern TfmEdit *fmEdit;
