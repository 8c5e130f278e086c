#pragma once

#include "ui_About.h"

#include <QDialog>

// The about box: the program's name and version with scrolling credits,
// three pages on the maker's other products read from RTF files in the
// start-up directory, and a page about the maker. Its links open the
// maker's web pages and a mail to the maker.
class TfmAbout : public QDialog, public Ui::TfmAbout
{
    Q_OBJECT
public:
    explicit TfmAbout(QWidget *parent = nullptr);
    ~TfmAbout() override;

    // The eleven lines of the credits.
    static QStringList creditLines();

public Q_SLOTS:
    void sbCloseClick();
    void FormCreate();
    void slWWWClick();
    void slMailToClick();
    void PageControlChange();
    void HvSensorLabel1Click();
    void HvSensorLabel3Click();
    void HvSensorLabel5Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_logoPressed = false;
};

// The box while it exists, from the moment its construction begins.
extern TfmAbout *fmAbout;
