#include "TestSupport.h"

#include "CodePages.h"
#include "ImageButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TestSupport
{

void setupApplication()
{
    Application::setTitle(QStringLiteral("Velsinor"));
    Application::setupEnvironment();
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

// Returns at once; the polling timer fires later, inside the modal window's own event loop.
void whenModal(std::function<void(QWidget *)> action, int timeoutMs)
{
    // A modal window that is open already doesn't count as the new one.
    QWidget *before = QApplication::activeModalWidget();
    auto *timer = new QTimer;
    // On the heap, because the timer outlives this call.
    auto *elapsed = new int(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget *modal = QApplication::activeModalWidget();
        *elapsed += 10;
        if (modal && modal != before && modal->isVisible()) {
            // Stopped before the action runs: the action may spin an event loop, and another tick
            // would use the deleted counter.
            timer->stop();
            timer->deleteLater();
            delete elapsed;
            action(modal);
            return;
        }
        if (*elapsed > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            delete elapsed;
            QTest::qFail("no modal window opened", __FILE__, __LINE__);
        }
    });
    timer->start();
}

// Looks at least once, even with a timeout of 0, and returns null on timeout without failing the
// test.
QWidget *waitForWindow(const char *className, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    do {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->inherits(className))
                return w;
        }
        QTest::qWait(10);
    } while (clock.elapsed() < timeoutMs);
    return nullptr;
}

// Searches outwards from the centre in a cross and clicks the first opaque point.
void clickButton(ImageButton *b)
{
    const QPoint c = b->rect().center();
    for (int d = 0; d < b->width() / 2; ++d) {
        for (const QPoint p : {c + QPoint(d, 0), c - QPoint(d, 0), c + QPoint(0, d), c - QPoint(0, d)}) {
            if (b->isOpaqueAt(p)) {
                QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, p);
                return;
            }
        }
    }
    QTest::qFail("the button has no face to click", __FILE__, __LINE__);
}

void typeText(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void pressKey(QWidget *w, Qt::Key key, Qt::KeyboardModifiers mods)
{
    QWidget *target = w->window()->focusWidget() ? w->window()->focusWidget() : w;
    QTest::keyClick(target, key, mods);
}

WorkDir::WorkDir() : m_previous(QDir::currentPath())
{
    QDir::setCurrent(m_dir.path());
}

WorkDir::~WorkDir()
{
    // Runs before the members are destroyed, so the temporary directory is no longer current when
    // it is removed.
    QDir::setCurrent(m_previous);
}

void WorkDir::write(const QString &name, const QByteArray &bytes) const
{
    QFile f(file(name));
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write test file");
    f.write(bytes);
}

// A file that can't be opened reads as empty.
QByteArray WorkDir::read(const QString &name) const
{
    QFile f(file(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

Fifo::Fifo(const QString &path, const QByteArray &text, int delayMs)
{
    if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
        qFatal("cannot make a FIFO");
    m_feeder = std::thread([this, name = QFile::encodeName(path), text, delayMs] {
        const auto tick = std::chrono::milliseconds(20);
        for (int waited = 0; waited < delayMs && !m_stop; waited += 20)
            std::this_thread::sleep_for(tick);
        // Opening for writing without blocking succeeds only while a
        // reader has it open.
        while (!m_stop) {
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                [[maybe_unused]] const ssize_t n = ::write(fd, text.constData(), size_t(text.size()));
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(tick);
        }
    });
}

Fifo::~Fifo()
{
    m_stop = true;
    m_feeder.join();
}

AsPlainUser::AsPlainUser(const QStringList &paths)
{
    if (::geteuid() != 0)
        return;
    constexpr uid_t kNobody = 65534;
    for (const QString &p : paths) {
        if (::lchown(QFile::encodeName(p).constData(), kNobody, kNobody) != 0)
            qFatal("cannot hand a test file over");
    }
    if (::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0)
        qFatal("cannot drop privileges");
    m_switched = true;
}

AsPlainUser::~AsPlainUser()
{
    if (m_switched && (::seteuid(0) != 0 || ::setegid(0) != 0))
        qFatal("cannot take privileges back");
}

QString dataFile(const QString &name)
{
    return QStringLiteral(VELSINOR_TEST_DATA "/") + name;
}

QByteArray cp1251(const QString &text)
{
    QByteArray out;
    CodePages::encodeAppend(out, text);
    return out;
}

void answerErrorBox(QString *text)
{
    whenModal([text](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            *text = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
}

} // namespace TestSupport
