#include "Application.h"

#include "Exception.h"
#include "MessageDlg.h"

#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace
{
QString g_title;
}

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
}

void Application::setTitle(const QString &title)
{
    g_title = title;
    // Only the application name: a display name would be appended to
    // every window's caption on X11.
    QCoreApplication::setApplicationName(title);
}

QString Application::title()
{
    return g_title.isEmpty() ? QCoreApplication::applicationName() : g_title;
}

void Application::setupEnvironment()
{
    // Faces the forms were drawn with, and their metric-compatible stand-ins.
    static const char *const substitutes[][2] = {
        {"MS Sans Serif", "Liberation Sans"},    {"Arial", "Liberation Sans"},
        {"Tahoma", "Liberation Sans"},           {"Verdana", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"},
    };
    for (const auto &s : substitutes)
        QFont::insertSubstitution(QString::fromLatin1(s[0]), QString::fromLatin1(s[1]));

    static bool translated = false;
    if (!translated) {
        translated = true;
        const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        auto *qt = new QTranslator(qApp);
        if (qt->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"), dir))
            QCoreApplication::installTranslator(qt);
        else
            delete qt;
    }
}

QString Application::exceptionText(const QString &message)
{
    // A full stop unless the text already ends in one or in a character
    // that sorts before it.
    if (!message.isEmpty() && message.back().unicode() <= u'.')
        return message;
    // An empty message becomes a lone full stop, and "Why?" becomes "Why?.", since the question
    // mark sorts after the full stop.
    return message + u'.';
}

void Application::showException(const QString &message)
{
    MessageDlg::show(title(), exceptionText(message), MessageDlg::Kind::Error, QMessageBox::Ok);
}

// Types other than Exception and std::exception are not caught and pass on to the caller.
bool Application::guard(const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const Exception &e) {
        showException(e.message());
    } catch (const std::exception &e) {
        showException(QString::fromUtf8(e.what()));
    }
    return false;
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    bool result = false;
    // If delivery throws, result stays false.
    guard([&] { result = QApplication::notify(receiver, event); });
    return result;
}
