/*
 * Turns the core's JSON answers about itself, its settings and its fetching into plain structs,
 * and narrows a settings call to what one requester needs. Every decode wraps the value in an
 * ObjectReader and fills its struct in one braced list, so a required member that is missing or
 * does not fit throws and no half-filled struct gets out. The two coroutines at the end await a
 * settings task handed to them and pass its failure on to whoever awaits theirs.
 */
#include "DodiZavudiKit/Backends/CoreClientModels.h"

namespace DodiZavudiKit {

CoreHello CoreHello::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    // The list fills the fields by position, in the order the struct declares them. Fields of one
    // type sit side by side, so swapping two would still compile but mix up the values. The two
    // flags are false when the answer leaves them out.
    return {reader.required<QString>(
        QStringLiteral("coreVersion")),
        reader.required<QString>(
            QStringLiteral("appName")),
            reader.required<qint64>(
                QStringLiteral("schemaVersion")),
                reader.required<qint64>(
                    QStringLiteral("protocolVersion")),
                    reader.optional<bool>(QStringLiteral("builtinWithings")).value_or(false),
                                          reader.optional<bool>(QStringLiteral("builtinStrava")).value_or(false)};
}

CoreSettingsSnapshot CoreSettingsSnapshot::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    // The last two members stay optional: an answer without lumoAssistantInstalled gives none, not
    // false as the flags of CoreHello do.
    return {reader.required<QString>(
        QStringLiteral("resolvedAppLocale")),
        reader.required<bool>(
            QStringLiteral("welcomed")),
            reader.required<bool>(
                QStringLiteral("hasMeasurements")),
                reader.required<QString>(
                    QStringLiteral("appearance")),
                    reader.required<QString>(
                        QStringLiteral("localePreference")),
                        reader.required<QString>(
                            QStringLiteral("sharedStoreState")),
                            reader.optional<QString>(QStringLiteral("earliestDay")),
                                                     reader.optional<bool>(QStringLiteral("lumoAssistantInstalled"))};
}

LumoOrigin LumoOrigin::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    return {reader.required<bool>(QStringLiteral("fromLumo")),
                                  reader.required<QList<QString>>(QStringLiteral("sources")),
                                                                  reader.optional<QString>(QStringLiteral("since"))};
}

FetchState FetchState::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    return {reader.required<bool>(QStringLiteral("paused")), reader.required<bool>(QStringLiteral("syncing"))};
}

QCoro::Task<WelcomeStatus> welcomeStatusOf(QCoro::Task<CoreSettingsSnapshot> settings)
{
    const CoreSettingsSnapshot snapshot = co_await std::move(settings);
    co_return WelcomeStatus{snapshot.welcomed, snapshot.hasMeasurements};
}

QCoro::Task<QString> resolvedLocaleOf(QCoro::Task<CoreSettingsSnapshot> settings)
{
    co_return (co_await std::move(settings)).resolvedAppLocale;
}

} // namespace DodiZavudiKit
