/*
 * Answers what the settings pages ask about a data source from one constant table, and builds the
 * payload and text keys of a manual fetch. The lookups use the number of the SourceID case as the
 * table index. No connection state is held here: a row names the SecretsStatus flag to look at,
 * and the caller passes in the secrets. A range offered by fetchRanges is then handed to the
 * payload and key functions.
 */
#include "DodiZavudiKit/Models/Settings/SettingsSourceRules.h"

namespace DodiZavudiKit {

namespace {

using Flag = bool SecretsStatus::*;

// The fixed traits of one source. The flags are pointers to members, so a constant row can name a
// flag that is read later from whichever SecretsStatus is passed in.
struct SourceRow {
    SourceID source;
    std::u16string_view name;
    Flag connected; // none: never connected
    Flag ownClient; // none: no own client
    bool preview;
    bool usesKey;
};

// Rows stand in SourceID case order. Reordering them would give sources each other's names and
// flags.
constexpr std::array<SourceRow, 11> rows{{
    {SourceID::apple_health, u"Apple Health", nullptr, nullptr, false, false},
    {SourceID::ultrahuman, u"Ultrahuman", &SecretsStatus::ultrahuman, nullptr, false, true},
    {SourceID::withings, u"Withings", &SecretsStatus::withings, &SecretsStatus::withingsOwn, false, false},
    {SourceID::rungap, u"RunGap", nullptr, nullptr, false, false},
    {SourceID::strava, u"Strava", &SecretsStatus::strava, &SecretsStatus::stravaOwn, false, false},
    {SourceID::oura, u"Oura", &SecretsStatus::oura, &SecretsStatus::ouraOwn, true, false},
    {SourceID::polar, u"Polar", &SecretsStatus::polar, &SecretsStatus::polarOwn, true, false},
    {SourceID::whoop, u"WHOOP", &SecretsStatus::whoop, &SecretsStatus::whoopOwn, true, false},
    {SourceID::health_connect, u"Health Connect", nullptr, nullptr, true, false},
    {SourceID::samsung_health, u"Samsung Health", nullptr, nullptr, true, false},
    {SourceID::intervals_icu, u"intervals.icu", &SecretsStatus::intervals, nullptr, true, true},
}};

// The index is not checked, so the case numbers must run from 0 without gaps.
const SourceRow& row(SourceID source) { return rows[std::size_t(source)]; }

// With eleven rows, intervals_icu must be number 10. Only the last case is compared with the
// length, so the order of the rows before it has to be kept by hand.
static_assert(std::size_t(SourceID::intervals_icu) == rows.size() - 1, "one row per source, in case order");

} // namespace

QString SettingsSourceRules::name(SourceID source)
{
    const std::u16string_view name = row(source).name;
    // The length is passed along because a string view promises no terminating zero.
    return QString::fromUtf16(name.data(), qsizetype(name.size()));
}

bool SettingsSourceRules::isPreview(SourceID source) { return row(source).preview; }

bool SettingsSourceRules::usesKey(SourceID source) { return row(source).usesKey; }

bool SettingsSourceRules::isConnected(const SecretsStatus& secrets, SourceID source)
{
    const Flag flag = row(source).connected;
    // A null pointer means the source has no such flag, and testing it first keeps it from being
    // dereferenced. Apple Health is therefore never connected, whatever the secrets say.
    return flag && secrets.*flag;
}

bool SettingsSourceRules::hasOwnClient(const SecretsStatus& secrets, SourceID source)
{
    const Flag flag = row(source).ownClient;
    // Ultrahuman names no own client flag, so the answer is false even while its key is stored.
    return flag && secrets.*flag;
}

QList<FetchRange> SettingsSourceRules::fetchRanges(SourceID source)
{
    // The full fetch is not offered for intervals.icu; the other sources get every range in case
    // order.
    if (source == SourceID::intervals_icu)
        return {FetchRange::week, FetchRange::quarter};
    return allCases<FetchRange>();
}

JSONValue SettingsSourceRules::fetchPayload(SourceID source, FetchRange range)
{
    ObjectWriter payload;
    payload.always(QStringLiteral("source"), source);
    // Writes either a number of days or "all", never both: Withings with quarter gives source
    // "withings" and days 90, with all it gives source "withings" and all true.
    switch (range) {
    case FetchRange::week:
        payload.always(QStringLiteral("days"), qint64(7));
        break;
    case FetchRange::quarter:
        payload.always(QStringLiteral("days"), qint64(90));
        break;
    case FetchRange::all:
        payload.always(QStringLiteral("all"), true);
        break;
    }
    return payload.value();
}

QString SettingsSourceRules::fetchBusyKey(SourceID source, FetchRange range)
{
    // Withings and intervals.icu have one text for all ranges and Ultrahuman has one for each.
    // Other sources build the key from their raw text, so Strava gives "health.strava.busy".
    switch (source) {
    case SourceID::intervals_icu:
        return QStringLiteral("health.intervals.busy");
    case SourceID::withings:
        return QStringLiteral("health.settings.busy.withings");
    case SourceID::ultrahuman:
        switch (range) {
        case FetchRange::week:
            return QStringLiteral("health.settings.busy.ultrahuman7");
        case FetchRange::quarter:
            return QStringLiteral("health.settings.busy.ultrahuman");
        case FetchRange::all:
            return QStringLiteral("health.settings.busy.ultrahumanAll");
        }
        break;
    default:
        break;
    }
    return QStringLiteral("health.") + rawValue(source) + QStringLiteral(".busy");
}

QString SettingsSourceRules::fetchLabelKey(SourceID source, FetchRange range)
{
    // The longer ranges share the Withings keys for every source, and only the week depends on the
    // source. Strava gets "health.withings.fetch90" for a quarter and "health.sync" for a week.
    switch (range) {
    case FetchRange::quarter:
        return QStringLiteral("health.withings.fetch90");
    case FetchRange::all:
        return QStringLiteral("health.withings.fetchAll");
    case FetchRange::week:
        break;
    }
    if (source == SourceID::withings)
        return QStringLiteral("health.withings.fetch");
    if (source == SourceID::ultrahuman)
        return QStringLiteral("health.ultrahuman.fetch");
    return QStringLiteral("health.sync");
}

} // namespace DodiZavudiKit
