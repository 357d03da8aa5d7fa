/*
 * Reads the settings snapshot from JSON and derives what a page shows from it: colour scheme,
 * surface, bests window and import share. SettingsSnapshot::decode is the top of the tree and asks
 * its reader for the nested structs. AppSettings keeps appearance and bests window as raw text,
 * and only the accessors map them to cases, so an unknown text falls back to a default there.
 */
#include "DodiZavudiKit/Models/Settings/SettingsSnapshot.h"

#include <algorithm>
#include <cmath>

namespace DodiZavudiKit {

ResolvedAppearance resolvedAppearance(const QString& appearance)
{
    if (appearance == u"system")
        return ResolvedAppearance::system;
    if (appearance == u"light")
        return ResolvedAppearance::light;
    // The surface names "neutral", "graphite" and "clear" also end here, so they resolve to the
    // dark scheme just as an unknown text does.
    return ResolvedAppearance::dark;
}

BestsWindowChoice AppSettings::bestsWindowChoice() const
{
    // There are two fallbacks: a missing setting is looked up as an empty text, and a text that no
    // case has gives twelveMonths.
    return fromRaw<BestsWindowChoice>(bestsWindow.value_or(QString())).value_or(BestsWindowChoice::twelveMonths);
}

SurfaceChoice AppSettings::surfaceChoice() const
{
    // "system" is not a surface name, so it gives dark here, while resolvedAppearance reports
    // system for the same text.
    return fromRaw<SurfaceChoice>(appearance).value_or(SurfaceChoice::dark);
}

AppSettings AppSettings::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    return {reader.optional<QString>(
        QStringLiteral("healthInboxFolder")),
        reader.optional<QString>(
            QStringLiteral("healthWorkoutFolder")),
            reader.optional<bool>(
                QStringLiteral("healthSourceGapHints")),
                reader.optional<bool>(
                    QStringLiteral("healthWorkoutOnlineExtras")),
                    reader.optional<QString>(
                        QStringLiteral("bestsWindow")),
                        reader.required<QString>(QStringLiteral("appearance")),
                                                 reader.required<QString>(QStringLiteral("localePreference"))};
}

SecretsStatus SecretsStatus::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    const auto flag = [&](const char* key) { return reader.required<bool>(QString::fromLatin1(key)); };
    // The list must follow the member order. Twelve neighbouring bools would accept any swap
    // without a compile error.
    return {flag("ultrahuman"),
            flag("withings"),
            flag("withingsOwn"),
            flag("strava"),
            flag("stravaOwn"),
            flag("oura"),
            flag("ouraOwn"),
            flag("polar"),
            flag("polarOwn"),
            flag("whoop"),
            flag("whoopOwn"),
            flag("intervals"),
            reader.required<QString>(QStringLiteral("stravaOwnClientId"))};
}

SourceStatus SourceStatus::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    return {reader.required<qint64>(
        QStringLiteral("rows")),
        reader.optional<QString>(QStringLiteral("lastDay")),
                                 reader.required<bool>(QStringLiteral("configured")),
                                                       reader.required<QString>(QStringLiteral("text"))};
}

LiveStatus LiveStatus::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    LiveStatus status;
    // Each source is read from the top level under its raw text, beside the three time keys. A
    // case added to SourceID therefore becomes a required key of the answer.
    for (const SourceID source : allCases<SourceID>())
        status.sources.insert(source, reader.required<SourceStatus>(rawValue(source)));
    status.lastInboxSyncAt = reader.optional<QString>(QStringLiteral("lastInboxSyncAt"));
    status.lastApiSyncAt = reader.optional<QString>(QStringLiteral("lastApiSyncAt"));
    status.lastWorkoutSyncAt = reader.optional<QString>(QStringLiteral("lastWorkoutSyncAt"));
    return status;
}

std::optional<double> ImportProgress::fraction() const
{
    // Tested before the total, so a finished import shows 1 even when its size was never known.
    if (phase == ImportPhase::done)
        return 1.0;
    // Without a total of at least one byte there is no share to tell, and the division below must
    // not see a zero.
    if (!totalBytes || *totalBytes < 1)
        return std::nullopt;
    const double share = double(readBytes) / double(*totalBytes);
    if (!std::isfinite(share))
        return std::nullopt;
    // Keeps an unfinished import below 1: 995 of 1000 bytes is 0.995 and comes out as 0.99, while
    // 250 of 1000 stays 0.25.
    return std::clamp(share, 0.0, 0.99);
}

ImportProgress ImportProgress::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    return {reader.required<ImportPhase>(
        QStringLiteral("phase")),
        reader.required<ImportInputKind>(
            QStringLiteral("inputKind")),
            reader.required<qint64>(QStringLiteral("readBytes")),
                                    reader.optional<qint64>(QStringLiteral("totalBytes")),
                                                            reader.required<bool>(QStringLiteral("largeFile"))};
}

SettingsSnapshot SettingsSnapshot::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    // Taken as plain text and mapped with fromRaw below, so a reason that no case has becomes none
    // and the rest of the snapshot is still read.
    const std::optional<JSONString> lockReason = reader.member(QStringLiteral("sharedLockReason")).ifString();
    return {reader.required<AppSettings>(
        QStringLiteral("settings")),
        reader.required<SecretsStatus>(
            QStringLiteral("secrets")),
            reader.required<LiveStatus>(
                QStringLiteral("sources")),
                reader.optional<ImportProgress>(
                    QStringLiteral("importProgress")),
                    reader.required<bool>(
                        QStringLiteral("hasImportDiagnostic")),
                        reader.required<SharedStoreState>(
                            QStringLiteral("sharedStoreState")),
                            lockReason ? fromRaw<SharedLockReason>(*lockReason) : std::nullopt,
                            reader.optional<bool>(QStringLiteral("lumoAssistantInstalled")).value_or(false)};
}

} // namespace DodiZavudiKit
