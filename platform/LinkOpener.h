#pragma once

#include <QUrl>
#include <functional>

// Hands web and mail links to the desktop: the user's browser or mail
// program opens them. The handler can be replaced (tests do, so that no
// browser starts).
namespace LinkOpener
{

using Handler = std::function<bool(const QUrl &url)>;

// Opens `target` ("http://...", "mailto:..."). A link that cannot be
// opened is dropped without a word.
void open(const QString &target);

// Installs `handler` and returns the one it replaces; an empty handler
// brings back the desktop's.
Handler setHandler(Handler handler);

} // namespace LinkOpener
