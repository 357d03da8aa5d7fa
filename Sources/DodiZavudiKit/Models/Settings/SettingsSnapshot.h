/*
 * Defines the state the settings pages work on: stored settings, credential flags, the status of
 * each source, import progress and the state of the shared store, gathered in SettingsSnapshot.
 * The structs are plain values with a decode from JSON and a memberwise comparison. Most decoders
 * fill them by position, so moving a member here means moving its read as well. The RawTexts
 * tables tie the enum cases to the texts used in JSON.
 */
#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"
#include "DodiZavudiKit/Foundation/SourceID.h"
#include "DodiZavudiKit/Models/Settings/DashboardLayoutModels.h"
#include "DodiZavudiKit/Models/Settings/SurfaceChoice.h"

#include <QMap>

namespace DodiZavudiKit {

// The colour scheme an appearance text asks for: "system" and "light" as named, anything else dark.
enum class ResolvedAppearance { system, light, dark };

// Works on any appearance text; the AppSettings member of the same name passes its stored one.
ResolvedAppearance resolvedAppearance(const QString& appearance);

// The settings as stored. Optional members keep "never set" distinct from a set value, and the
// accessors supply the defaults, so callers should ask those rather than the members.
struct AppSettings {
    std::optional<QString> healthInboxFolder;
    std::optional<QString> healthWorkoutFolder;
    std::optional<bool> healthSourceGapHints;
    std::optional<bool> healthWorkoutOnlineExtras;
    // Raw text; bestsWindowChoice gives twelveMonths when it is missing or unknown.
    std::optional<QString> bestsWindow;
    // One text with two readings, the colour scheme and the surface. "graphite" gives the dark
    // scheme and the graphite surface; "system" gives the system scheme and the dark surface.
    QString appearance;
    QString localePreference;

    // On unless the setting is stored as false; the same holds for the online extras.
    bool sourceGapHintsEnabled() const { return healthSourceGapHints.value_or(true); }
    bool workoutOnlineExtrasEnabled() const { return healthWorkoutOnlineExtras.value_or(true); }
    BestsWindowChoice bestsWindowChoice() const;
    // The namespace is spelled out because the member hides the free function of the same name;
    // without it the call would not compile.
    ResolvedAppearance resolvedAppearance() const { return DodiZavudiKit::resolvedAppearance(appearance); }
    SurfaceChoice surfaceChoice() const;

    static AppSettings decode(const JSONValue& value);
    bool operator==(const AppSettings&) const = default;
};

// Which credentials the core holds; flags only. "…Own" flags tell that the user's own client is set up.
struct SecretsStatus {
    bool ultrahuman = false;
    bool withings = false;
    bool withingsOwn = false;
    bool strava = false;
    bool stravaOwn = false;
    bool oura = false;
    bool ouraOwn = false;
    bool polar = false;
    bool polarOwn = false;
    bool whoop = false;
    bool whoopOwn = false;
    bool intervals = false;
    QString stravaOwnClientId;

    static SecretsStatus decode(const JSONValue& value);
    bool operator==(const SecretsStatus&) const = default;
};

// The status of one source, as LiveStatus reads it from under that source's raw text.
struct SourceStatus {
    qint64 rows = 0;
    std::optional<QString> lastDay;
    bool configured = false;
    QString text;

    static SourceStatus decode(const JSONValue& value);
    bool operator==(const SourceStatus&) const = default;
};

// Every source's status (all eleven) beside the last synchronisation times, as the core wrote them.
struct LiveStatus {
    // Decoding inserts an entry for each SourceID case. A default-built LiveStatus has an empty
    // map, so a lookup there must cope with a missing source.
    QMap<SourceID, SourceStatus> sources;
    std::optional<QString> lastInboxSyncAt;
    std::optional<QString> lastApiSyncAt;
    std::optional<QString> lastWorkoutSyncAt;

    static LiveStatus decode(const JSONValue& value);
    bool operator==(const LiveStatus&) const = default;
};

// Only done lets the share reach 1. A cancelled or failed import goes through the same sum as a
// running one and stays at 0.99 or below.
enum class ImportPhase { running, done, cancelled, failed };
enum class ImportInputKind { xml, zip, json };

template <> struct RawTexts<ImportPhase> {
    static constexpr std::array<std::pair<ImportPhase, std::u16string_view>, 4> table{{
        {ImportPhase::running, u"running"},
        {ImportPhase::done, u"done"},
        {ImportPhase::cancelled, u"cancelled"},
        {ImportPhase::failed, u"failed"},
    }};
};

template <> struct RawTexts<ImportInputKind> {
    static constexpr std::array<std::pair<ImportInputKind, std::u16string_view>, 3> table{{
        {ImportInputKind::xml, u"xml"},
        {ImportInputKind::zip, u"zip"},
        {ImportInputKind::json, u"json"},
    }};
};

struct ImportProgress {
    ImportPhase phase = ImportPhase::running;
    ImportInputKind inputKind = ImportInputKind::xml;
    qint64 readBytes = 0;
    // None when the size is unknown; fraction then gives none too, unless the phase is done.
    std::optional<qint64> totalBytes;
    bool largeFile = false;

    // The share done for a progress display: 1 only once done, otherwise at most 0.99.
    std::optional<double> fraction() const;

    static ImportProgress decode(const JSONValue& value);
    bool operator==(const ImportProgress&) const = default;
};

// The case names are also the raw texts in the table below. A new case needs a row there, and the
// array size has to grow with it.
enum class SharedStoreState {
    ok,
    newer,
    locked,
    manifestCorrupt,
    secretsCorrupt,
    settingsCorrupt,
    profileCorrupt,
    monthCorrupt
};

template <> struct RawTexts<SharedStoreState> {
    static constexpr std::array<std::pair<SharedStoreState, std::u16string_view>, 8> table{{
        {SharedStoreState::ok, u"ok"},
        {SharedStoreState::newer, u"newer"},
        {SharedStoreState::locked, u"locked"},
        {SharedStoreState::manifestCorrupt, u"manifestCorrupt"},
        {SharedStoreState::secretsCorrupt, u"secretsCorrupt"},
        {SharedStoreState::settingsCorrupt, u"settingsCorrupt"},
        {SharedStoreState::profileCorrupt, u"profileCorrupt"},
        {SharedStoreState::monthCorrupt, u"monthCorrupt"},
    }};
};

// Held apart from the state, because a snapshot can carry a state without any reason.
enum class SharedLockReason { noKey, wrongKey, unavailable };

template <> struct RawTexts<SharedLockReason> {
    static constexpr std::array<std::pair<SharedLockReason, std::u16string_view>, 3> table{{
        {SharedLockReason::noKey, u"noKey"},
        {SharedLockReason::wrongKey, u"wrongKey"},
        {SharedLockReason::unavailable, u"unavailable"},
    }};
};

// The answer of the "snapshot" settings action.
struct SettingsSnapshot {
    AppSettings settings;
    SecretsStatus secrets;
    LiveStatus sources;
    // None when the answer carries no import.
    std::optional<ImportProgress> importProgress;
    bool hasImportDiagnostic = false;
    SharedStoreState sharedStoreState = SharedStoreState::ok;
    std::optional<SharedLockReason> sharedLockReason; // read leniently: never refuses the answer
    // Also false when the answer leaves the key out.
    bool lumoAssistantInstalled = false;

    static SettingsSnapshot decode(const JSONValue& value);
    bool operator==(const SettingsSnapshot&) const = default;
};

} // namespace DodiZavudiKit
