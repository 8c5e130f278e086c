#pragma once

#include "Main/AttorneyRecord.h"
#include "TestSupport.h"

#include <QStringList>
#include <array>
#include <memory>

class AttorneyList;
class TfmMain;

namespace TestSupport
{

using Values = std::array<QString, kRecordFieldCount>;

// The captions of the list, in its order.
QStringList captions(const AttorneyList &list);
QStringList captions(const TfmMain &form);

// Adds a record to the main window's list, as the editor would.
AttorneyRecord *addRecord(TfmMain &form, const QString &caption, const Values &values = Values());

// The main window on a fresh current directory, shown; with `ini` (in the
// file's code page) as the data file it starts with, when given.
struct MainWindow {
    WorkDir dir;
    std::unique_ptr<TfmMain> form;

    explicit MainWindow(const QString &ini = QString());
    ~MainWindow();
    MainWindow(const MainWindow &) = delete;
    MainWindow &operator=(const MainWindow &) = delete;
};

} // namespace TestSupport
