#pragma once

#include "DodiZavudiKit/App/Feedback/FeedbackMail.h"
#include "DodiZavudiKit/Foundation/Decoding.h"

#include <QCoro/QCoroTask>

namespace DodiZavudiKit {

// The answer of "core.hello".
struct CoreHello {
    QString coreVersion;
    QString appName;
    qint64 schemaVersion = 0;
    qint64 protocolVersion = 0;
    bool builtinWithings = false;
    bool builtinStrava = false;

    static CoreHello decode(const JSONValue& value);
    bool operator==(const CoreHello&) const = default;
};

// The settings summary of "settings.get", needed before the stores exist.
struct CoreSettingsSnapshot {
    QString resolvedAppLocale;
    bool welcomed = false;
    bool hasMeasurements = false;
    QString appearance;
    QString localePreference;
    QString sharedStoreState; // the core's state word, e.g. "locked"
    std::optional<QString> earliestDay;
    std::optional<bool> lumoAssistantInstalled;

    static CoreSettingsSnapshot decode(const JSONValue& value);
    bool operator==(const CoreSettingsSnapshot&) const = default;
};

// Whether the data in the store came from the family's assistant app, from which sources and since when.
struct LumoOrigin {
    bool fromLumo = false;
    QList<QString> sources;
    std::optional<QString> since;

    static LumoOrigin decode(const JSONValue& value);
    bool operator==(const LumoOrigin&) const = default;
};

// Whether the core's fetching is paused and whether a fetch runs.
struct FetchState {
    bool paused = false;
    bool syncing = false;

    static FetchState decode(const JSONValue& value);
    bool operator==(const FetchState&) const = default;
};

struct WelcomeStatus {
    bool welcomed = false;
    bool hasMeasurements = false;

    bool operator==(const WelcomeStatus&) const = default;
};

// What a full sync reports: the action's ok and the newest of the snapshot's sync times.
struct SyncOutcome {
    bool ok = false;
    std::optional<QString> lastSyncAt;

    bool operator==(const SyncOutcome&) const = default;
};

// The two answers the application reads from the settings summary.
QCoro::Task<WelcomeStatus> welcomeStatusOf(QCoro::Task<CoreSettingsSnapshot> settings);
QCoro::Task<QString> resolvedLocaleOf(QCoro::Task<CoreSettingsSnapshot> settings);

} // namespace DodiZavudiKit
