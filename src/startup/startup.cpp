#include "Application.h"
#include "Main/Main.h"
#include "ShutdownSignals.h"

int main(int argc, char **argv)
{
    Application app(argc, argv);
    Application::setTitle(QStringLiteral("Velsinor"));
    Application::setupEnvironment();
    QGuiApplication::setQuitOnLastWindowClosed(false);

    auto *form = new TfmMain;
    // SIGTERM, SIGHUP, SIGINT and the end of the desktop session close the
    // main window like Exit does, so the data file is written.
    ShutdownSignals::install([form] { form->close(); });

    form->show();
    const int rc = Application::exec();
    delete form;
    return rc;
}
