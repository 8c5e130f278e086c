#include "MainWindow.h"

#include "Main/Main.h"

namespace TestSupport
{

QStringList captions(const AttorneyList &list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out.append(list.at(i)->caption());
    return out;
}

QStringList captions(const TfmMain &form)
{
    return captions(*form.records());
}

AttorneyRecord *addRecord(TfmMain &form, const QString &caption, const Values &values)
{
    AttorneyList *list = form.records();
    AttorneyRecord *r = list->add();
    list->setCaption(r, caption);
    for (int f = 0; f < kRecordFieldCount; ++f)
        list->setValue(r, RecordField(f), values[size_t(f)]);
    return r;
}

MainWindow::MainWindow(const QString &ini)
{
    if (!ini.isEmpty())
        dir.write(QStringLiteral("Velsinor.ini"), cp1251(ini));
    form = std::make_unique<TfmMain>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        qFatal("main window not shown");
}

MainWindow::~MainWindow() = default;

} // namespace TestSupport
