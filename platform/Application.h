#pragma once

#include <QApplication>
#include <functional>

// The application object: title, fonts and Qt's Russian texts, and the
// application-wide error handler that shows what an event handler threw and
// keeps the program running.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    // The title is the caption of every error box.
    static void setTitle(const QString &title);
    static QString title();

    // Fonts of the original Windows faces map onto metric-compatible ones,
    // and Qt's own dialogs speak Russian. Called once, before any window.
    static void setupEnvironment();

    // Shows an error message the way the whole program reports failures:
    // title as caption, error icon, OK, a full stop appended when missing.
    static void showException(const QString &message);
    // The text showException() puts in the box.
    static QString exceptionText(const QString &message);

    // Runs `handler`, reporting any exception it throws through
    // showException(). Returns false when it threw.
    static bool guard(const std::function<void()> &handler);

    bool notify(QObject *receiver, QEvent *event) override;
};
