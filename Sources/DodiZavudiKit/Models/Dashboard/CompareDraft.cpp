/*
 * Holds the state of a comparison being edited and converts between day texts and local dates. The
 * constructor fills the draft from the running request and the offered options, pick() and the two
 * edit methods change it, and request() turns it back into a CompareRequest. The days stay texts
 * throughout and request() does not check them, so isInvalid() has to be asked first.
 */
#include "DodiZavudiKit/Models/Dashboard/CompareDraft.h"

#include <QStringList>
#include <QTimeZone>

#include <algorithm>

namespace DodiZavudiKit {

// A sign and ASCII digits only: QString::toInt would also take surrounding blanks.
static std::optional<int> decimal(QStringView piece)
{
    const QStringView digits = piece.startsWith(u'+') || piece.startsWith(u'-') ? piece.sliced(1) : piece;
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return piece.toInt();
}

std::optional<QDateTime> IsoDay::date(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('-'));
    if (parts.size() != 3 || parts[0].size() != 4 || parts[1].size() != 2 || parts[2].size() != 2)
        return std::nullopt;
    int numbers[3];
    for (int i = 0; i < 3; ++i) {
        const std::optional<int> number = decimal(parts[i]);
        if (!number)
            return std::nullopt;
        numbers[i] = *number;
    }
    // Like the calendar's own conversion, months and days beyond their range roll over.
    const QDate day = QDate(numbers[0], 1, 1).addMonths(numbers[1] - 1).addDays(numbers[2] - 1);
    // 2024-02-30 has already become 1 March by now; a year 0000 is refused here, because QDate has
    // no such year.
    if (!day.isValid())
        return std::nullopt;
    return day.startOfDay();
}

QString IsoDay::string(const QDateTime& date)
{
    const QDate day = date.toLocalTime().date();
    return QString::asprintf("%04d-%02d-%02d", day.year(), day.month(), day.day());
}

CompareDraft::CompareDraft(const DashboardCompare::Dialog& dialog, const std::optional<CompareRequest>& current)
    : options(dialog.options)
{
    if (current) {
        kind = current->kind;
    } else {
        // Without a running request the draft starts at previous, or at custom when previous is
        // offered but disabled.
        const auto* previous = firstOption(CompareKind::previous);
        kind = previous && previous->disabled ? CompareKind::custom : CompareKind::previous;
    }
    const auto* option = firstOption(kind);
    // Each day is chosen on its own: the request's, else the option's, else the live one. kind has
    // to be set before this, as it selects the option.
    const auto day = [&](auto requested, auto offered, const QString& live) {
        if (current && (*current).*requested)
            return *((*current).*requested);
        if (option && option->*offered)
            return *(option->*offered);
        return live;
    };
    fromDay = day(&CompareRequest::fromDay, &DashboardCompare::Dialog::Option::fromDay, dialog.liveFrom);
    toDay = day(&CompareRequest::toDay, &DashboardCompare::Dialog::Option::toDay, dialog.liveTo);
}

const DashboardCompare::Dialog::Option* CompareDraft::firstOption(CompareKind wanted) const
{
    // The first match wins over duplicates. The pointer leads into options itself, which
    // neighbor() relies on to work out its index.
    for (const auto& option : options)
        if (option.kind == wanted)
            return &option;
    return nullptr;
}

void CompareDraft::pick(CompareKind picked)
{
    kind = picked;
    const auto* option = firstOption(picked);
    // The days are replaced as a pair; an option lacking one of them leaves the present texts in
    // place.
    if (option && option->fromDay && option->toDay) {
        fromDay = *option->fromDay;
        toDay = *option->toDay;
    }
}

bool CompareDraft::isSelectable(CompareKind candidate) const
{
    const auto* option = firstOption(candidate);
    return option && !option->disabled;
}

std::optional<CompareKind> CompareDraft::neighbor(qint64 step) const
{
    const auto* current = firstOption(kind);
    if (!current)
        return std::nullopt;
    const qint64 n = options.size();
    const qint64 i = current - options.data();
    if (step == 0)
        return current->disabled ? std::nullopt : std::optional<CompareKind>(kind);
    const qint64 direction = step > 0 ? 1 : -1;
    for (qint64 j = 1; j < n; ++j) {
        // Adding n keeps the index from going negative: with three options, i = 0 and direction -1
        // give -1, then 2. As j stays below n, the current option is not tried again.
        const auto& option = options[((i + direction * j) % n + n) % n];
        if (!option.disabled)
            return option.kind;
    }
    return std::nullopt;
}

void CompareDraft::editFrom(const QString& day)
{
    kind = CompareKind::custom;
    fromDay = day;
}

void CompareDraft::editTo(const QString& day)
{
    kind = CompareKind::custom;
    toDay = day;
}

// Text order equals day order for zero-padded days: 2024-09-30 < 2024-10-01. A blank day is
// invalid here, but showsError() stays silent about it.
bool CompareDraft::isInvalid() const { return fromDay.isEmpty() || toDay.isEmpty() || toDay < fromDay; }

bool CompareDraft::showsError() const { return !fromDay.isEmpty() && !toDay.isEmpty() && toDay < fromDay; }

CompareRequest CompareDraft::request() const
{
    if (kind == CompareKind::custom)
        return {kind, fromDay, toDay};
    return {kind, std::nullopt, std::nullopt};
}

} // namespace DodiZavudiKit
