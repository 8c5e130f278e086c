/*
 * Parses a link strictly and passes it to one process-wide, replaceable handler.
 */
#include "LinkOpener.h"

#include <QDesktopServices>

namespace LinkOpener
{
namespace
{

bool openOnDesktop(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

Handler &current()
{
    static Handler h = openOnDesktop;
    return h;
}

} // namespace

void open(const QString &target)
{
    const QUrl url(target, QUrl::StrictMode);
    if (!url.isValid())
        return;
    // Called through a copy, so a handler that calls setHandler() does not destroy itself while
    // running.
    const Handler handler = current();
    (void)handler(url);
}

Handler setHandler(Handler handler)
{
    Handler previous = std::move(current());
    current() = handler ? std::move(handler) : Handler(openOnDesktop);
    return previous;
}

} // namespace LinkOpener
