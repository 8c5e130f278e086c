#pragma once

#include <QString>
#include <exception>

// The error type of the program and its platform. Whatever escapes an event
// handler ends in Application's handler, which shows `message()` in a box.
class Exception : public std::exception
{
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
