#include "ShutdownSignals.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ShutdownSignals
{
namespace
{

int g_pipe[2] = {-1, -1};

void onSignal(int)
{
    const char c = 1;
    // Only async-signal-safe work here; the GUI thread does the rest.
    [[maybe_unused]] ssize_t n = ::write(g_pipe[0], &c, 1);
}

} // namespace

void install(std::function<void()> onShutdown)
{
    if (g_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) == 0) {
        ::fcntl(g_pipe[0], F_SETFL, O_NONBLOCK);
        auto *notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, qApp);
        QObject::connect(notifier, &QSocketNotifier::activated, qApp, [onShutdown] {
            char buf[64];
            [[maybe_unused]] ssize_t n = ::read(g_pipe[1], buf, sizeof buf);
            onShutdown();
        });
        struct sigaction sa = {};
        sa.sa_handler = onSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        for (int sig : {SIGTERM, SIGHUP, SIGINT})
            ::sigaction(sig, &sa, nullptr);
    }
    QObject::connect(
        qApp, &QGuiApplication::commitDataRequest, qApp, [onShutdown](QSessionManager &) { onShutdown(); },
        Qt::DirectConnection);
}

void endOnNextSignal()
{
    if (g_pipe[0] < 0)
        return;
    struct sigaction sa = {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(sig, &sa, nullptr);
}

} // namespace ShutdownSignals
