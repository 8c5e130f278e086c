#pragma once

#include "Report.h"

#include <QObject>

// The printed power of attorney: the report and its one band of fixed
// texts, the framed legal note, the rules and the 22 value labels that the
// print flow fills from a record. Never shown itself; its report is
// previewed.
class TfmPrint : public QObject
{
    Q_OBJECT
public:
    explicit TfmPrint(QObject *owner = nullptr);
    ~TfmPrint() override;

    Report *QuickRep = nullptr;
    ReportBand *TitleBand1 = nullptr;

    ReportItem *qrLblDate1 = nullptr;
    ReportItem *qrLblFIO1 = nullptr;
    ReportItem *qrLblAddress1 = nullptr;
    ReportItem *qrLblPassSer1 = nullptr;
    ReportItem *qrLblPassNo1 = nullptr;
    ReportItem *qrLblPassGiven1 = nullptr;
    ReportItem *qrLblFIO3 = nullptr;
    ReportItem *qrLblAddress2 = nullptr;
    ReportItem *qrLblPassSer2 = nullptr;
    ReportItem *qrLblPassNo2 = nullptr;
    ReportItem *qrLblPassGiven2 = nullptr;
    ReportItem *qrLblCarName = nullptr;
    ReportItem *qrLblCarRegNo = nullptr;
    ReportItem *qrLblCarEngineNo = nullptr;
    ReportItem *qrLblCarBodyNo = nullptr;
    ReportItem *qrLblCarSSer = nullptr;
    ReportItem *qrLblCarSNo = nullptr;
    ReportItem *qrLblCarSGiven = nullptr;
    ReportItem *qrLblCarPTSSer = nullptr;
    ReportItem *qrLblCarPTSNo = nullptr;
    ReportItem *qrLblCarPTSGiven = nullptr;
    ReportItem *qrLblDate2 = nullptr;
};

// The report form created last.
extern TfmPrint *fmPrint;
