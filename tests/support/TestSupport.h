#pragma once

#include "Application.h"

#include <QDir>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <functional>
#include <thread>

class ImageButton;

// Every test program runs on the real application object, with the
// program's title and fonts, under the system locale it was started with.
#define VELSINOR_TEST_MAIN(TestObject)                                                                                 \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        qputenv("QT_QPA_PLATFORM",                                                                                     \
                qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));          \
        Application app(argc, argv);                                                                                   \
        TestSupport::setupApplication();                                                                               \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }

namespace TestSupport
{

void setupApplication();

// Runs `action` on the next modal widget that opens (a message box, a
// dialog), from inside its event loop. Fails the running test when none
// opens within `timeoutMs`.
void whenModal(std::function<void(QWidget *)> action, int timeoutMs = 5000);

// Like whenModal for a top-level window of class T that is not modal.
QWidget *waitForWindow(const char *className, int timeoutMs = 5000);

// Clicks an image button on a point of its face (its white pixels take no clicks).
void clickButton(ImageButton *button);

// Types `text` key by key, Cyrillic letters included.
void typeText(QWidget *w, const QString &text);

// Presses a key on the widget that has the focus in `w`'s window.
void pressKey(QWidget *w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);

// A fresh directory that is the current directory while the object lives.
class WorkDir
{
public:
    WorkDir();
    ~WorkDir();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    void write(const QString &name, const QByteArray &bytes) const;
    QByteArray read(const QString &name) const;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// A FIFO at `path`. Should something open it for reading and block, it is
// fed `text` after `delayMs` and closed, so a wrong open stalls a test for a
// moment instead of hanging it.
class Fifo
{
public:
    Fifo(const QString &path, const QByteArray &text, int delayMs = 2000);
    ~Fifo();
    Fifo(const Fifo &) = delete;
    Fifo &operator=(const Fifo &) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::thread m_feeder;
};

// While it lives the process acts as a user without privileges, so that
// file permissions bind it as they bind a user: as root it hands `paths`
// to the user "nobody" and takes that user's ids; otherwise it changes
// nothing.
class AsPlainUser
{
public:
    explicit AsPlainUser(const QStringList &paths);
    ~AsPlainUser();
    AsPlainUser(const AsPlainUser &) = delete;
    AsPlainUser &operator=(const AsPlainUser &) = delete;

private:
    bool m_switched = false;
};

// The text in the data file's code page (Windows-1251).
QByteArray cp1251(const QString &text);

// Answers the next message box with OK and hands back its text.
void answerErrorBox(QString *text);

// Path of a file in tests/data.
QString dataFile(const QString &name);

} // namespace TestSupport
