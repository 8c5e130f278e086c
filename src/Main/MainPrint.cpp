#include "Main.h"

#include "Print/Print.h"
#include "ReportPreview.h"

#include <QCoreApplication>
#include <memory>

// Printing the selected record.

void TfmMain::BtnPrintClick()
{
    const AttorneyRecord *r = selectedRecord();
    if (!r)
        return;

    // A fresh form for every print, so nothing of an earlier record remains.
    std::unique_ptr<TfmPrint> form(new TfmPrint(QCoreApplication::instance()));
    TfmPrint &p = *form;
    auto v = [r](RecordField f) { return r->value(f); };

    p.qrLblDate1->setCaption(v(RecordField::DateON));
    p.qrLblFIO1->setCaption(v(RecordField::FIO1));
    p.qrLblAddress1->setCaption(v(RecordField::Address1));
    p.qrLblPassSer1->setCaption(v(RecordField::PassSer1));
    p.qrLblPassNo1->setCaption(v(RecordField::PassNo1));
    p.qrLblPassGiven1->setCaption(v(RecordField::PassGiven1) + u' ' + v(RecordField::PassDate1));
    p.qrLblFIO3->setCaption(v(RecordField::FIO3));
    p.qrLblAddress2->setCaption(v(RecordField::Address2));
    p.qrLblPassSer2->setCaption(v(RecordField::PassSer2));
    p.qrLblPassNo2->setCaption(v(RecordField::PassNo2));
    p.qrLblPassGiven2->setCaption(v(RecordField::PassGiven2) + u' ' + v(RecordField::PassDate2));
    p.qrLblCarName->setCaption(r->caption());
    p.qrLblCarRegNo->setCaption(v(RecordField::CarRegNo));
    p.qrLblCarEngineNo->setCaption(v(RecordField::CarEngineNo));
    p.qrLblCarBodyNo->setCaption(v(RecordField::CarBodyNo));
    p.qrLblCarSSer->setCaption(v(RecordField::CarSSer));
    p.qrLblCarSNo->setCaption(v(RecordField::CarSNo));
    p.qrLblCarSGiven->setCaption(v(RecordField::CarSGiven) + u' ' + v(RecordField::CarSDate));
    p.qrLblCarPTSSer->setCaption(v(RecordField::CarPTSSer));
    p.qrLblCarPTSNo->setCaption(v(RecordField::CarPTSNo));
    p.qrLblCarPTSGiven->setCaption(v(RecordField::CarPTSDate));
    p.qrLblDate2->setCaption(v(RecordField::DateAge) + QStringLiteral(" до ") + v(RecordField::DateOFF));

    // The preview holds the page as composed now and lives on its own; the
    // main window closes it when the program ends.
    adoptPreview(ReportPreview::open(p.QuickRep->compose()));
}
