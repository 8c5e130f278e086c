/*
 * Supplies the maker's addresses and Russian texts as inline functions, each returning a QString
 * made from literals and, for a page link, the caller's path. The web links share one host and the
 * mail link reuses the bare address, so changing either in its one place changes each link built
 * from it. Nothing here keeps state, and the functions can be called in any order.
 */
#pragma once

#include <QString>

// Everything the about box says about the maker, and where its links go.
// The domain is a reserved one, so no link reaches a real site.
namespace Maker
{

// Host name alone: webUrl and pageUrl put the scheme in front, and the path brings its own slash,
// so neither belongs here.
inline QString webHost()
{
    return QStringLiteral("www.drubelko.example");
}

// The web site, without a path.
inline QString webUrl()
{
    return QStringLiteral("http://") + webHost();
}

// A page of the web site; `path` starts with "/".
inline QString pageUrl(const QString &path)
{
    return QStringLiteral("http://") + webHost() + path;
}

// Bare address, fit to be shown as text; mailTo adds the scheme for a link.
inline QString email()
{
    return QStringLiteral("info@drubelko.example");
}

inline QString mailTo()
{
    return QStringLiteral("mailto:") + email();
}

inline QString companyLine()
{
    return QStringLiteral("Компания \"Drubelko\", г. Вологда");
}

inline QString rightsNotice()
{
    return QStringLiteral("© 1999–2000 Drubelko. Все права защищены.");
}

// The company page.

inline QString businessText()
{
    // Adjacent literals join into one string, so only "\n" breaks a line of the text; a tab opens
    // each paragraph.
    return QStringLiteral("\tКомпания \"Drubelko\" с 1996 года пишет программы для небольших предприятий, "
                          "контор и частных лиц: учёт, бланки, договоры и отчёты. Наши программы просты в работе, "
                          "не требуют долгого обучения и дорогих компьютеров и идут под Windows 95, 98 и NT.\n"
                          "\n"
                          "\tКроме Velsinor, мы выпускаем систему складского учёта \"Pellomar\", систему расчёта "
                          "заработной платы \"Quistal\" и систему учёта договоров страхования \"Ombrisk\". Каждую "
                          "программу мы сопровождаем: бесплатно исправляем найденные ошибки, выпускаем новые версии "
                          "вслед за изменениями законов и отвечаем на вопросы по телефону и электронной почте.");
}

inline QString invitationText()
{
    return QStringLiteral("Приглашаем к сотрудничеству региональных представителей!");
}

inline QString termsText()
{
    // The pieces holding only "\n" make the blank lines before and after the list.
    return QStringLiteral("Представителям в регионах мы предлагаем:\n"
                          "\n"
                          "- продажу наших программ со скидкой до 40% от розничной цены;\n"
                          "- бесплатные демонстрационные версии, буклеты и рекламные материалы;\n"
                          "- обучение ваших сотрудников и техническую поддержку;\n"
                          "- закрепление за вами региона при стабильных продажах.\n"
                          "\n"
                          "С предложениями обращайтесь в компанию \"Drubelko\" по телефону или электронной почте.");
}

inline QString productsLine()
{
    // The sentence has no full stop and stays open for the site address to follow.
    return QStringLiteral("С полным перечнем наших программ вы можете познакомиться на сайте");
}

inline QString greetingLine()
{
    // Open-ended in the same way, for the mail address.
    return QStringLiteral("Будем рады вашим письмам и предложениям! Пишите нам по адресу");
}

} // namespace Maker
