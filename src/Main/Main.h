#pragma once

#include "AttorneyList.h"
#include "AttorneyStore.h"
#include "IniFile.h"
#include "ui_Main.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QLockFile;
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

    // True when the program must end at once: no start-up directory, or
    // its data file is open in another copy. The user has been told.
    bool startFailed() const { return m_startFailed; }
    // The save for an end that bypasses the destructor (exit() after the
    // display is gone): writes the records if that has not been done yet,
    // touching no widget, and reports a failure on stderr.
    void saveAtExit();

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
    // Writes the data file once, as the load left it to do; false with the
    // message when the records could not be written.
    bool writeDataFile(QString &error);

    std::unique_ptr<IniFile> FDataIni;
    std::unique_ptr<QLockFile> m_lock;
    AttorneyStore::FileState m_fileState;
    quint64 m_loadedChanges = 0;
    bool m_startFailed = false;
    AttorneyList *m_records = nullptr;
    ShapeHint *Hint = nullptr;
    QList<QPointer<QWidget>> m_previews;
    bool m_dragging = false;
    QPoint m_dragOffset;
};

// The main form, from the moment its construction begins.
extern TfmMain *fmMain;
