#pragma once

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

namespace DodiZavudiKit {

// One month of a calendar whose weeks start on Monday, computed in the Gregorian calendar in UTC.
struct PhoneMonthGrid {
    qint64 year = 0;
    qint64 month = 1;         // 1…12
    qint64 leadingBlanks = 0; // empty cells before the first day: 0 for a Monday … 6 for a Sunday
    QList<QString> days;      // "yyyy-MM-dd", first to last day

    // A running month number that orders months.
    qint64 key() const { return year * 12 + month - 1; }

    // Nothing for a month outside 1…12 or a date the calendar cannot form.
    static std::optional<PhoneMonthGrid> make(qint64 year, qint64 month);
    // The month of a day text; its day piece is not read.
    static std::optional<PhoneMonthGrid> containing(const QString& day);

    // The grid k months away, nothing when it leaves the months of first…last.
    std::optional<PhoneMonthGrid> shifted(qint64 by, const QString& first, const QString& last) const;
    // Stand-alone month name and year in the locale's order ("LLLLyyyy"); empty when unformable.
    QString title(const QLocale& locale) const;

    bool operator==(const PhoneMonthGrid&) const = default;
};

} // namespace DodiZavudiKit
