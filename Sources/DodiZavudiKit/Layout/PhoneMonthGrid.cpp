/*
 * Builds a month as a list of day texts with the blanks before a Monday-first week, steps between
 * months within given bounds, and writes the month's title in a locale. The ways to get a grid end
 * in make(), which refuses a month that QDate does not accept. Stepping treats a month as one
 * running number, so year changes need no special case.
 */
#include "DodiZavudiKit/Layout/PhoneMonthGrid.h"

#include "DodiZavudiKit/Foundation/ICULocale.h"

#include <QDate>

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace DodiZavudiKit {

namespace {

QString dayText(int year, int month, int day) { return QString::asprintf("%04d-%02d-%02d", year, month, day); }

// The range check comes before the casts, since QDate takes int. Year 0 passes it but is refused
// by isValid(), as QDate has no such year.
std::optional<QDate> firstDay(qint64 year, qint64 month)
{
    if (month < 1 || month > 12 || year < std::numeric_limits<int>::min() || year > std::numeric_limits<int>::max())
        return std::nullopt;
    const QDate date(int(year), int(month), 1);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

// Floor division, so that month numbers before year 0 still give months 1…12.
qint64 floorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

QString fromICU(const icu::UnicodeString& text)
{
    // The constructor copies the text, so the result outlives the ICU string.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

} // namespace

std::optional<PhoneMonthGrid> PhoneMonthGrid::make(qint64 year, qint64 month)
{
    const std::optional<QDate> first = firstDay(year, month);
    if (!first)
        return std::nullopt;
    PhoneMonthGrid grid;
    grid.year = year;
    grid.month = month;
    // A month that starts on a Wednesday gets 2 blanks, one that starts on a Monday none.
    grid.leadingBlanks = first->dayOfWeek() - 1; // Qt counts Monday as 1
    for (int day = 1; day <= first->daysInMonth(); ++day)
        grid.days.append(dayText(first->year(), first->month(), day));
    return grid;
}

std::optional<PhoneMonthGrid> PhoneMonthGrid::containing(const QString& day)
{
    const QStringList pieces = day.split(u'-', Qt::SkipEmptyParts);
    // The day piece has to be there but is not read; only the year and month decide the grid.
    if (pieces.size() != 3)
        return std::nullopt;
    bool yearOK = false;
    bool monthOK = false;
    const qint64 year = pieces[0].toLongLong(&yearOK);
    const qint64 month = pieces[1].toLongLong(&monthOK);
    if (!yearOK || !monthOK)
        return std::nullopt;
    return make(year, month);
}

std::optional<PhoneMonthGrid> PhoneMonthGrid::shifted(qint64 by, const QString& first, const QString& last) const
{
    const std::optional<PhoneMonthGrid> lower = containing(first);
    const std::optional<PhoneMonthGrid> upper = containing(last);
    const qint64 target = key() + by;
    // Both bounds are inclusive, and a bound that cannot be read refuses the move.
    if (!lower || !upper || target < lower->key() || target > upper->key())
        return std::nullopt;
    // Splits the running number, year * 12 + month - 1, again. One month back from January 2024 is
    // 24288 - 1 = 24287, which gives year 2023 and 24287 - 24276 + 1 = month 12.
    const qint64 targetYear = floorDiv(target, 12);
    return make(targetYear, target - targetYear * 12 + 1);
}

QString PhoneMonthGrid::title(const QLocale& locale) const
{
    const std::optional<QDate> first = firstDay(year, month);
    if (!first)
        return {};
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale where = icuLocale(locale);
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(where, status));
    if (U_FAILURE(status))
        return {};
    // The skeleton asks for a full standalone month name and a year; the generator returns them in
    // the order and with the wording the locale uses.
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(u"LLLLyyyy"), status);
    icu::SimpleDateFormat format(pattern, where, status);
    if (U_FAILURE(status))
        return {};
    // The Gregorian calendar throughout, with no switch to the Julian one.
    auto calendar = std::make_unique<icu::GregorianCalendar>(icu::TimeZone::getGMT()->clone(), where, status);
    calendar->setGregorianChange(-std::numeric_limits<double>::max(), status);
    // Without this the fields of the current time would stay in the calendar beside the date set
    // next.
    calendar->clear();
    // ICU counts months from 0, hence the - 1. A day in mid-month keeps well clear of the
    // neighbouring months.
    calendar->set(int32_t(year), int32_t(month - 1), 15);
    const UDate fifteenth = calendar->getTime(status);
    if (U_FAILURE(status))
        return {};
    // The formatter takes ownership, hence release(). It must have this calendar before
    // formatting, so that the date is read back in the same zone and calendar it was made in.
    format.adoptCalendar(calendar.release());
    icu::UnicodeString text;
    format.format(fifteenth, text);
    return fromICU(text);
}

} // namespace DodiZavudiKit
