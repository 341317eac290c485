/*
 * Converts by way of UTF-8 in both directions; the Lines variants add only the change of line
 * ends.
 */
#include "platform/ui/qt/ScreenText.h"

#include "protocol/Cp932.h"

QString ToScreen(std::string_view sjis)
{
    return QString::fromStdString(cp932::ToUtf8(sjis));
}

std::string FromScreen(const QString& text)
{
    return cp932::FromUtf8(text.toStdString());
}

QString ToScreenLines(std::string_view sjis)
{
    return ToScreen(sjis).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::string FromScreenLines(const QString& text)
{
    // QString::replace works in place, hence the copy; "a\nb" leaves as "a\r\nb".
    QString lines = text;
    return FromScreen(lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

QString AsCp932Will(const QString& text)
{
    return ToScreen(FromScreen(text));
}
