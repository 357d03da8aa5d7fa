/*
 * Converts day entries and their open targets to JSON and back, and prepares entries for sending.
 * sanitized passes each entry through cleaned, ranks the survivors when there are too many, and
 * returns them by start. toJSON does no cleaning and throws on an instant that cleaned would have
 * dropped, so cleaning belongs before encoding. forSibling and clipped return changed copies and
 * leave the entry itself alone. Wire names and sibling titles both come from one table of kinds.
 */
#include "BramwickLinkCore/Day/LinkDayEntry.h"

#include "BramwickLinkCore/Family/LinkSearchText.h"
#include "BramwickLinkCore/JSON/JSONDecoding.h"

#include <algorithm>
#include <numeric>

namespace BramwickLinkCore {

using namespace JSONDecoding;

namespace {

struct KindRow {
    LinkDayEntry::Kind kind;
    const char* raw;
    const char* siblingTitle;
};

// Needs one row for each Kind: row() dereferences its search result without a test for the end of
// the table. A new Kind therefore needs a row here and a larger array size.
constexpr std::array<KindRow, 6> kindTable{{
    {LinkDayEntry::Kind::span, "span", "Arbeit"},
    {LinkDayEntry::Kind::meeting, "meeting", "Meeting"},
    {LinkDayEntry::Kind::recording, "recording", "Aufnahme"},
    {LinkDayEntry::Kind::sleep, "sleep", "Schlaf"},
    {LinkDayEntry::Kind::payment, "payment", "Abbuchung"},
    {LinkDayEntry::Kind::marker, "marker", "Moment"},
}};

const KindRow& row(LinkDayEntry::Kind kind)
{
    return *std::find_if(kindTable.begin(), kindTable.end(), [kind](const KindRow& r) { return r.kind == kind; });
}

// The wire carries whole milliseconds of a magnitude below 9e15.
std::optional<qint64> milliseconds(const QDateTime& instant)
{
    // Gives nothing for an invalid date as well as for one out of range, so toJSON and cleaned
    // reject both through this one test.
    if (!instant.isValid())
        return std::nullopt;
    const qint64 ms = instant.toMSecsSinceEpoch();
    constexpr qint64 limit = 9'000'000'000'000'000;
    return ms > -limit && ms < limit ? std::optional(ms) : std::nullopt;
}

QDateTime instant(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC); }

} // namespace

QString rawValue(LinkDayEntry::Kind kind) { return QString::fromLatin1(row(kind).raw); }

// The match is exact, including case; an unknown name gives nothing rather than a default kind.
template <> std::optional<LinkDayEntry::Kind> fromRaw<LinkDayEntry::Kind>(const QString& text)
{
    for (const KindRow& r : kindTable)
        if (text == QLatin1String(r.raw))
            return r.kind;
    return std::nullopt;
}

QString siblingTitle(LinkDayEntry::Kind kind) { return QString::fromUtf8(row(kind).siblingTitle); }

bool LinkOpenTarget::isValid() const
{
    return LinkSearchText::isStrictKey(view, maxViewBytes) && LinkSearchText::isStrictKey(id, maxIdBytes);
}

JSONValue LinkOpenTarget::toJSON() const
{
    return JSONValue::Object{{QStringLiteral("view"), view}, {QStringLiteral("id"), id}};
}

LinkOpenTarget LinkOpenTarget::fromJSON(const JSONValue& value)
{
    const auto& members = object(value);
    return {requiredString(members, QStringLiteral("view")), requiredString(members, QStringLiteral("id"))};
}

// Dividing by 1000.0 keeps the fraction: 1500 ms gives 1.5 s. The result is negative when the end
// precedes the start, a case cleaned drops.
double LinkDayEntry::duration() const { return end ? start.msecsTo(*end) / 1000.0 : 0.0; }

JSONValue LinkDayEntry::toJSON() const
{
    // Both instants are checked before they are written, and the exception names the member at
    // fault.
    const std::optional<qint64> startMs = milliseconds(start);
    if (!startMs)
        throw JSONEncodeError(QStringLiteral("start"));
    JSONValue::Object members{{QStringLiteral("start"), *startMs}, {QStringLiteral("kind"), rawValue(kind)},
                                                                    {QStringLiteral("title"), title}};
    if (end) {
        const std::optional<qint64> endMs = milliseconds(*end);
        if (!endMs)
            throw JSONEncodeError(QStringLiteral("end"));
        members.emplace(QStringLiteral("end"), *endMs);
    }
    insertIfPresent(members, QStringLiteral("id"), id);
    insertIfPresent(members, QStringLiteral("detail"), detail);
    if (open)
        members.emplace(QStringLiteral("open"), open->toJSON());
    return members;
}

LinkDayEntry LinkDayEntry::fromJSON(const JSONValue& value)
{
    const auto& members = object(value);
    LinkDayEntry entry;
    entry.id = optionalString(members, QStringLiteral("id"));
    entry.start = instant(requiredInt64(members, QStringLiteral("start")));
    if (const auto endMs = optionalInt64(members, QStringLiteral("end")))
        entry.end = instant(*endMs);
    entry.kind = requiredRaw<Kind>(members, QStringLiteral("kind"));
    entry.title = requiredString(members, QStringLiteral("title"));
    entry.detail = optionalString(members, QStringLiteral("detail"));
    // Only the target as a whole is optional. Once the member is there, LinkOpenTarget::fromJSON
    // requires both its view and its id.
    if (const JSONValue* open = optionalMember(members, QStringLiteral("open")))
        entry.open = LinkOpenTarget::fromJSON(*open);
    return entry;
}

std::optional<LinkDayEntry> LinkDayEntry::cleaned(const LinkDayEntry& entry)
{
    if (!milliseconds(entry.start))
        return std::nullopt;
    // An end equal to the start is allowed and counts as a moment; only an end before the start
    // drops the entry.
    if (entry.end && (!milliseconds(*entry.end) || *entry.end < entry.start))
        return std::nullopt;
    LinkDayEntry out = entry;
    // The blank test has to follow the cut: a title of 60 spaces and then a word is not blank as
    // given, but nothing visible is left of it after cutting.
    out.title = LinkSearchText::bounded(entry.title, maxTitleLength, maxTitleBytes);
    if (LinkSearchText::isBlank(out.title))
        return std::nullopt;
    if (entry.detail) {
        out.detail = LinkSearchText::bounded(*entry.detail, maxDetailLength, maxDetailBytes);
        if (LinkSearchText::isBlank(*out.detail))
            out.detail.reset();
    }
    // A broken id or target costs only that field, since the entry can still be shown without it.
    // Keys are removed whole and never shortened, as a cut key would name something else.
    if (out.id && !LinkSearchText::isStrictKey(*out.id, maxIdBytes))
        out.id.reset();
    if (out.open && !out.open->isValid())
        out.open.reset();
    return out;
}

QList<LinkDayEntry> LinkDayEntry::sanitized(const QList<LinkDayEntry>& entries, const QDateTime& now, qsizetype limit)
{
    QList<LinkDayEntry> kept;
    for (const LinkDayEntry& entry : entries)
        if (auto clean = cleaned(entry))
            kept.append(std::move(*clean));

    // Ranking happens only when something must go. With limit 1 at 10:00, an entry from 9:45 to
    // 10:15 beats one from 8:00 to 9:00, although it is shorter, because it is still running.
    if (limit < kept.size()) {
        // Still running or to come first, then the longer, then the earlier in the input.
        auto ongoing = [&](const LinkDayEntry& e) { return e.end && *e.end >= now; };
        // Stability matters here: entries equal in both tests keep their input order, which is the
        // third criterion.
        std::stable_sort(kept.begin(), kept.end(), [&](const LinkDayEntry& a, const LinkDayEntry& b) {
            if (ongoing(a) != ongoing(b))
                return ongoing(a);
            return a.duration() > b.duration();
        });
        // A negative limit ends up here too, as it is below any size, and is treated as 0.
        kept.resize(std::max<qsizetype>(limit, 0));
    }
    // Puts the priority order back into time order. Entries with the same start stay in the order
    // they had before this sort.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const LinkDayEntry& a, const LinkDayEntry& b) { return a.start < b.start; });
    return kept;
}

LinkDayEntry LinkDayEntry::forSibling() const
{
    // Built from scratch instead of blanking a copy, so id, detail and open cannot slip through.
    // The values follow the order of the struct's fields; a sleep entry gets the title "Schlaf"
    // whatever its own was.
    return {std::nullopt, start, end, kind, siblingTitle(kind), std::nullopt, std::nullopt};
}

std::optional<LinkDayEntry> LinkDayEntry::clipped(const DateInterval& interval) const
{
    // Moments need their own test: one exactly at interval.start would fail the overlap test
    // below. The interval's end is excluded, so a moment on the border of two adjoining intervals
    // belongs to the later one only.
    if (!end || *end == start) {
        if (interval.start <= start && start < interval.end)
            return *this;
        return std::nullopt;
    }
    // Merely touching the interval is not overlap. An entry from 23:00 to 01:00, clipped to a day
    // that starts at 00:00, becomes 00:00 to 01:00; one that ends at 00:00 gives nothing.
    if (!(*end > interval.start && start < interval.end))
        return std::nullopt;
    LinkDayEntry out = *this;
    out.start = std::max(start, interval.start);
    out.end = std::min(*end, interval.end);
    return out;
}

} // namespace BramwickLinkCore
