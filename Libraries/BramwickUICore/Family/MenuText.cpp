/*
 * Fills placeholders in a format and percent-encodes text, each in one pass from left to right. A
 * filled-in value goes straight to the result and is not scanned again.
 */
#include "BramwickUICore/Family/MenuText.h"

namespace BramwickUICore::MenuText {

QString fill(const QString& format, const QStringList& values)
{
    QString result;
    result.reserve(format.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] != u'%' || i + 1 >= format.size()) {
            result += format[i];
            continue;
        }
        if (format[i + 1] == u'@') {
            // value() yields an empty string once the list has run out. Numbered placeholders do
            // not advance this counter.
            result += values.value(next++);
            ++i;
            continue;
        }
        // "%<n>$@": the n-th value, counted from 1.
        qsizetype end = i + 1;
        while (end < format.size() && format[end].isDigit())
            ++end;
        // For "%12$@" at i = 0, end stops at 3, the number is 12 and i moves on to 4, the "@",
        // which the loop then steps past.
        if (end > i + 1 && end + 1 < format.size() && format[end] == u'$' && format[end + 1] == u'@') {
            const int number = format.mid(i + 1, end - i - 1).toInt();
            result += values.value(number - 1);
            i = end + 1;
            continue;
        }
        result += format[i];
    }
    return result;
}

QString encode(const QString& text)
{
    static const QByteArray kept = QByteArrayLiteral("-_.!~*'()");
    QString result;
    for (const char byte : text.toUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        const bool alphanumeric = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        // A space becomes "%20", a line feed "%0A" thanks to the padding, and "é", two bytes in
        // UTF-8, "%C3%A9".
        if (alphanumeric || kept.contains(char(c)))
            result += QChar(c);
        else
            result += u'%' + QString::number(c, 16).toUpper().rightJustified(2, u'0');
    }
    return result;
}

} // namespace BramwickUICore::MenuText
