#include "Main.h"

#include "About/About.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <memory>

// The about box.

void TfmMain::LMDMMButton4Click()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<TfmAbout> box;
    {
        // Back to the default cursor, not to whatever was set before; also
        // when building the box fails, so the hourglass doesn't stay.
        const auto restore = qScopeGuard([&box] {
            while (QGuiApplication::overrideCursor())
                QGuiApplication::restoreOverrideCursor();
            if (!box)
                fmAbout = nullptr;
        });
        box = std::make_unique<TfmAbout>();
    }
    box->exec();
}
