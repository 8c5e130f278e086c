#include "Application.h"
#include "Main/Main.h"
#include "ShutdownSignals.h"

#include <cstdlib>

int main(int argc, char **argv)
{
    Application app(argc, argv);
    Application::setTitle(QStringLiteral("Velsinor"));
    Application::setupEnvironment();
    QGuiApplication::setQuitOnLastWindowClosed(false);

    auto *form = new TfmMain;
    if (form->startFailed()) {
        delete form;
        return 1;
    }
    // SIGTERM, SIGHUP, SIGINT and the end of the desktop session close the
    // main window like Exit does, so the data file is written.
    ShutdownSignals::install([form] { form->close(); });

    form->show();
    // Qt ends the program through exit() when the display connection is
    // lost; the records are still there and get written then. Registered
    // late, so that it runs before the clean-up of what the run set up.
    std::atexit([] {
        if (fmMain)
            fmMain->saveAtExit();
    });
    const int rc = Application::exec();
    delete form;
    return rc;
}
