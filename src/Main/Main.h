#pragma once

#include "AttorneyList.h"
#include "IniFile.h"
#include "ui_Main.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class ShapeHint;

// The main window: a borderless shaped window with the toolbar, the record
// list and the detail panel. It loads Velsinor.ini when it is created and
// writes it back when it is destroyed.
class TfmMain : public QWidget, public Ui::TfmMain
{
    Q_OBJECT
public:
    explicit TfmMain(QWidget *parent = nullptr);
    ~TfmMain() override;

    // The drag band: pressing there moves the window.
    static bool DragBandHitTest(const QPoint &windowPos);
    // The window's outline.
    static QRegion windowShape(const QSize &size);

    AttorneyList *records() const { return m_records; }
    // The selected record, or null.
    AttorneyRecord *selectedRecord() const;
    void selectRecord(AttorneyRecord *record);

    // The directory that was current at start-up.
    QString FWorkDir;

    // Open print previews; each closes with the main window.
    void adoptPreview(QWidget *preview);

public Q_SLOTS:
    void LMDMMButton5Click();
    void ListViewChange();
    void BtnAddClick(ImageButton *sender);
    void BtnDelClick();
    void ListViewDblClick();
    void LMDMMButton4Click();
    void BtnPrintClick();

protected:
    void mousePressEvent(QMouseEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void mouseDoubleClickEvent(QMouseEvent *) override;
    void closeEvent(QCloseEvent *) override;

private:
    void FormCreate();
    void FormDestroy();
    void SetWindowShape();

    std::unique_ptr<IniFile> FDataIni;
    AttorneyList *m_records = nullptr;
    ShapeHint *Hint = nullptr;
    QList<QPointer<QWidget>> m_previews;
    bool m_dragging = false;
    QPoint m_dragOffset;
};

// The main form, from the moment its construction begins.
extern TfmMain *fmMain;
