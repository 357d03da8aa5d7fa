/*
 * Parses internet date-times strictly from left to right and formats instants in UTC. Each part
 * must follow the last without gaps, and the first mismatch ends the parse with no value. The
 * scanner checks only the shape; QDate and QTime then check that the numbers form a real day and
 * time.
 */
#include "BramwickLinkCore/JSON/InternetDateTime.h"

#include <QTimeZone>

namespace BramwickLinkCore {

namespace {

class Scanner {
public:
    explicit Scanner(const QString& text) : m_text(text) {}

    bool atEnd() const { return m_pos == m_text.size(); }
    bool peek(char16_t c) const { return !atEnd() && m_text[m_pos] == c; }
    bool take(char16_t c)
    {
        if (!peek(c))
            return false;
        ++m_pos;
        return true;
    }
    // Takes exactly count ASCII digits. On failure the position stays after those already read, so
    // a caller must give up, unless count is 1, where nothing has been consumed.
    std::optional<int> digits(int count)
    {
        int value = 0;
        for (int i = 0; i < count; ++i, ++m_pos) {
            if (atEnd() || m_text[m_pos] < u'0' || m_text[m_pos] > u'9')
                return std::nullopt;
            value = value * 10 + (m_text[m_pos].unicode() - u'0');
        }
        return value;
    }

private:
    // Only a reference, so the text must outlive the scanner.
    const QString& m_text;
    qsizetype m_pos = 0;
};

} // namespace

std::optional<QDateTime> InternetDateTime::parse(const QString& text, Fraction fraction)
{
    Scanner in(text);
    const auto year = in.digits(4);
    if (!year || !in.take(u'-'))
        return std::nullopt;
    const auto month = in.digits(2);
    if (!month || !in.take(u'-'))
        return std::nullopt;
    const auto day = in.digits(2);
    if (!day || !in.take(u'T'))
        return std::nullopt;
    const auto hour = in.digits(2);
    if (!hour || !in.take(u':'))
        return std::nullopt;
    const auto minute = in.digits(2);
    if (!minute || !in.take(u':'))
        return std::nullopt;
    const auto second = in.digits(2);
    if (!second)
        return std::nullopt;
    int millis = 0;
    if (in.take(u'.')) {
        if (fraction == Fraction::refused)
            return std::nullopt;
        int count = 0;
        // The loop tests whether a digit was found, not its value, so a 0 does not end it. Digits
        // after the third are consumed but cut off, not rounded.
        while (const auto digit = in.digits(1)) {
            if (count < 3)
                millis = millis * 10 + *digit;
            ++count;
        }
        if (count == 0)
            return std::nullopt;
        // Pads short fractions to milliseconds: ".5" gives 5, then 50, then 500.
        for (int i = count; i < 3; ++i)
            millis *= 10;
    }
    int offsetSeconds = 0;
    if (!in.take(u'Z')) {
        // The sign has to be peeked at before take consumes it.
        const bool negative = in.peek(u'-');
        if (!in.take(u'+') && !in.take(u'-'))
            return std::nullopt;
        const auto offsetHours = in.digits(2);
        if (!offsetHours || *offsetHours > 23 || !in.take(u':'))
            return std::nullopt;
        const auto offsetMinutes = in.digits(2);
        if (!offsetMinutes || *offsetMinutes > 59)
            return std::nullopt;
        // "+02:30" gives 9000 seconds, so 12:00 with that offset is 09:30 UTC.
        offsetSeconds = (*offsetHours * 3600 + *offsetMinutes * 60) * (negative ? -1 : 1);
    }
    // Refuses trailing text after a complete date-time.
    if (!in.atEnd())
        return std::nullopt;
    const QDate date(*year, *month, *day);
    const QTime time(*hour, *minute, *second, millis);
    // QTime refuses hour 24 and second 60, so a leap second is not accepted.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // An offset can carry the instant out of the years that four digits hold, where it could not be
    // written back.
    const QDateTime instant = QDateTime(date, time, Qt::OffsetFromUTC, offsetSeconds).toUTC();
    // Half past eleven on the last evening of year 9999 with offset -01:00 falls into year 10000
    // and is refused.
    if (instant.date().year() < 1 || instant.date().year() > 9999)
        return std::nullopt;
    return instant;
}

QString InternetDateTime::format(const QDateTime& instant)
{
    // Converted to UTC first, because the appended Z claims it. Milliseconds are dropped, so
    // parsing the result can give a slightly earlier instant.
    return instant.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + u'Z';
}

} // namespace BramwickLinkCore
