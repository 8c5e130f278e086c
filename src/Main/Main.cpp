#include "Main.h"

#include "Application.h"
#include "AttorneyStore.h"
#include "Exception.h"
#include "FormStyle.h"
#include "MessageDlg.h"
#include "Screen.h"
#include "ShapeHint.h"
#include "ShutdownSignals.h"
#include "WindowOutline.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLockFile>
#include <QMouseEvent>
#include <QPolygon>
#include <QScreen>
#include <QWindow>

#include <cstdio>

TfmMain *fmMain = nullptr;

using namespace FormStyle;

TfmMain::TfmMain(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    fmMain = this;
    setupUi(this);
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(600, 398);
    setWindowIcon(QIcon(QStringLiteral(":/Main/art/icon.png")));

    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(sansSerif(11));

    // Caption labels yellow and underlined on the picture; value labels
    // lime on black, in the window's font.
    for (Label *l : {Label1, Label3, Label2, Label5, Label7})
        l->setFont(sansSerif(11, false, true));
    // The values are the user's text, shown as written: "&" is no mnemonic.
    for (Label *l : {lblFIO1, lblCarRegNo, lblDateON, lblDateAge, lblDateOFF}) {
        l->setShowAccelChar(false);
    }
    lblFIO1->setWordWrap(true);

    for (ImageButton *b : {BtnAdd, BtnDel, BtnEdit, LMDMMButton4, LMDMMButton5, BtnPrint})
        b->setFont(sansSerif(11, true));

    m_records = new AttorneyList(this);
    ListView->setModel(m_records);
    QPalette lp = ListView->palette();
    lp.setColor(QPalette::Base, Qt::black);
    lp.setColor(QPalette::Window, Qt::black);
    lp.setColor(QPalette::Text, kLime);
    ListView->setPalette(lp);
    ListView->header()->resizeSection(0, 190);
    ListView->header()->resizeSection(1, 185);
    ListView->setFocusPolicy(Qt::StrongFocus);

    Hint = new ShapeHint(this);
    Hint->setColor(kLime);
    Hint->setBorderColor(Qt::black);
    Hint->setFont(sansSerif(11, true));

    connect(LMDMMButton5, &ImageButton::clicked, this, &TfmMain::LMDMMButton5Click);
    connect(BtnAdd, &ImageButton::clicked, this, [this] { BtnAddClick(BtnAdd); });
    connect(BtnEdit, &ImageButton::clicked, this, [this] { BtnAddClick(BtnEdit); });
    connect(BtnDel, &ImageButton::clicked, this, &TfmMain::BtnDelClick);
    connect(BtnPrint, &ImageButton::clicked, this, &TfmMain::BtnPrintClick);
    connect(LMDMMButton4, &ImageButton::clicked, this, &TfmMain::LMDMMButton4Click);
    connect(ListView, &ColumnListView::dblClick, this, &TfmMain::ListViewDblClick);
    connect(ListView->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TfmMain::ListViewChange);
    // Removing the selected record clears the selection without a
    // selection signal; the list still reports it as a change.
    connect(m_records, &QAbstractItemModel::rowsRemoved, this, &TfmMain::ListViewChange);

    Application::guard([this] { FormCreate(); });
    SetWindowShape();

    Screen::centre(this);
}

TfmMain::~TfmMain()
{
    hide();
    for (const QPointer<QWidget> &p : std::as_const(m_previews)) {
        if (p)
            delete p.data();
    }
    Application::guard([this] { FormDestroy(); });
    if (fmMain == this)
        fmMain = nullptr;
}

// ---------------------------------------------------------------------------
// Data file

void TfmMain::FormCreate()
{
    FWorkDir = QDir::currentPath();
    m_records->clear();
    // A start-up directory that is gone has no data file; "/" is not it.
    if (FWorkDir.isEmpty() || !QFileInfo(FWorkDir).isDir()) {
        m_startFailed = true;
        Application::showException(QStringLiteral("Невозможно определить текущую папку."));
        return;
    }
    const QString path =
        FWorkDir + (FWorkDir.endsWith(u'/') ? QString() : QStringLiteral("/")) + QStringLiteral("Velsinor.ini");

    // A second copy on the same file would undo the first one's changes at
    // exit. A lock left by a copy that was killed is taken over; where no
    // lock can be made at all the program runs without one.
    auto lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
    } else if (lock->error() == QLockFile::LockFailedError) {
        m_startFailed = true;
        Application::showException(QStringLiteral("Файл данных %1 уже открыт другой копией программы.").arg(path));
        return;
    }

    FDataIni = std::make_unique<IniFile>(path);
    m_fileState = AttorneyStore::load(*FDataIni, *m_records);
    m_loadedChanges = m_records->changeCount();
    if (!m_fileState.readWhole) {
        Application::showException(
            QStringLiteral("Невозможно прочитать %1. Этот файл не будет изменён.").arg(FDataIni->fileName()));
    }
}

bool TfmMain::writeDataFile(QString &error)
{
    if (!FDataIni)
        return true;
    bool ok = true;
    if (!m_fileState.readWhole) {
        // The file stays as it is; say so only when the run changed something.
        if (m_records->changeCount() != m_loadedChanges) {
            error = QStringLiteral("Невозможно записать на %1").arg(FDataIni->fileName());
            ok = false;
        }
    } else if (AttorneyStore::mustWrite(m_fileState, *m_records)) {
        try {
            FDataIni->write(AttorneyStore::save(*m_records, m_fileState.preamble));
        } catch (const Exception &e) {
            error = e.message();
            ok = false;
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
            ok = false;
        }
    }
    FDataIni.reset();
    m_lock.reset();
    return ok;
}

void TfmMain::FormDestroy()
{
    QString error;
    if (!writeDataFile(error)) {
        // The box waits for the user; a session that ends the program
        // meanwhile must not wait with it.
        ShutdownSignals::endOnNextSignal();
        Application::showException(error);
    }
}

void TfmMain::saveAtExit()
{
    QString error;
    if (!writeDataFile(error))
        std::fprintf(stderr, "%s\n", Application::exceptionText(error).toLocal8Bit().constData());
}

// ---------------------------------------------------------------------------
// Window

QRegion TfmMain::windowShape(const QSize &size)
{
    return windowOutline(size);
}

void TfmMain::SetWindowShape()
{
    setMask(windowShape(size()));
}

bool TfmMain::DragBandHitTest(const QPoint &p)
{
    // The comparisons are strict: the band is x 211 to 469 and y 1 to 54.
    return p.x() > 210 && p.x() < 470 && p.y() > 0 && p.y() < 55;
}

void TfmMain::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && DragBandHitTest(e->position().toPoint())) {
        // Let the window manager move the window where it can; elsewhere
        // (no window manager, offscreen) move it by hand.
        if (windowHandle() && QGuiApplication::platformName() == u"xcb" && windowHandle()->startSystemMove())
            return;
        m_dragging = true;
        // The offset from the window's corner to the pointer stays fixed during the drag. Pressed
        // at (500, 300) with the window at (200, 250), it is (300, 50); moving the pointer to
        // (520, 310) puts the window at (220, 260).
        m_dragOffset = e->globalPosition().toPoint() - pos();
        return;
    }
    QWidget::mousePressEvent(e);
}

void TfmMain::mouseMoveEvent(QMouseEvent *e)
{
    // The button is checked too, so if the release never arrived the window does not go on
    // following the pointer.
    if (m_dragging && (e->buttons() & Qt::LeftButton)) {
        move(e->globalPosition().toPoint() - m_dragOffset);
        return;
    }
    QWidget::mouseMoveEvent(e);
}

void TfmMain::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        m_dragging = false;
    QWidget::mouseReleaseEvent(e);
}

void TfmMain::mouseDoubleClickEvent(QMouseEvent *e)
{
    // A double click on the band does nothing, like a title bar without a
    // maximize box.
    e->accept();
}

void TfmMain::closeEvent(QCloseEvent *e)
{
    QWidget::closeEvent(e);
    // The main window ends the program, whatever else is open.
    QCoreApplication::quit();
}

void TfmMain::LMDMMButton5Click()
{
    close();
}

void TfmMain::adoptPreview(QWidget *preview)
{
    // Entries of previews destroyed since the last call are dropped, so the list does not keep
    // growing.
    m_previews.removeAll(nullptr);
    m_previews.append(preview);
}

// ---------------------------------------------------------------------------
// List, details, deletion

AttorneyRecord *TfmMain::selectedRecord() const
{
    // selectedRows() reports only rows selected across all columns, which is why selectRecord uses
    // the Rows flag.
    const QModelIndexList rows = ListView->selectionModel()->selectedRows();
    return rows.isEmpty() ? nullptr : m_records->at(rows.first().row());
}

void TfmMain::selectRecord(AttorneyRecord *record)
{
    const QModelIndex i = m_records->indexOf(record);
    // The index is invalid for a record not in the list; the present selection then stays.
    if (!i.isValid())
        return;
    ListView->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Reads the selection afresh instead of taking it from the signal, so it can serve both the
// selection change and the removal of a row.
void TfmMain::ListViewChange()
{
    const AttorneyRecord *r = selectedRecord();
    BtnDel->setEnabled(r != nullptr);
    BtnEdit->setEnabled(r != nullptr);
    BtnPrint->setEnabled(r != nullptr);
    // With nothing selected the labels are blanked, so no values of a deselected or deleted record
    // stay on show.
    if (!r) {
        for (Label *l : {lblFIO1, lblCarRegNo, lblDateON, lblDateAge, lblDateOFF})
            l->setText(QString());
        return;
    }
    lblFIO1->setText(r->value(RecordField::FIO1));
    lblCarRegNo->setText(r->value(RecordField::CarRegNo));
    lblDateON->setText(r->value(RecordField::DateON));
    lblDateAge->setText(r->value(RecordField::DateAge));
    lblDateOFF->setText(r->value(RecordField::DateOFF));
}

void TfmMain::BtnDelClick()
{
    AttorneyRecord *r = selectedRecord();
    if (!r)
        return;
    const QString question = QStringLiteral("Удалить \"") + r->caption() + QStringLiteral("\" ?");
    if (MessageDlg::show(question, MessageDlg::Kind::Confirmation, QMessageBox::Yes | QMessageBox::No) ==
        QMessageBox::Yes) {
        // The view would hand the selection on to a neighbouring row; a
        // deleted record leaves nothing selected.
        ListView->selectionModel()->clear();
        m_records->remove(r);
    }
}
