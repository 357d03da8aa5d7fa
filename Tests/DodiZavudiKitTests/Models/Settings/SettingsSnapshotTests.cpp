/*
 * Checks how the settings answer is decoded and what is derived from it afterwards. The decoding
 * tests start from the complete snapshotJSON() fixture and change a single member by path, which
 * ties a refusal or a fallback to that member alone. The remaining tests build ImportProgress and
 * AppSettings directly and check their computed values: the import fraction, the appearance with
 * its surface, and the bests window. Required parts refuse the whole snapshot when broken, while a
 * few named members fall back quietly.
 */
#include "SettingsSnapshotFixture.h"

#include "DodiZavudiKit/Models/Settings/SettingsSnapshot.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace DecodingTestSupport;

TEST(SettingsSnapshotTest, ReadsTheWholeAnswer)
{
    // The expected values below are those of the shared fixture, so a change there has to be
    // carried over here.
    const SettingsSnapshot snapshot = SettingsSnapshot::decode(snapshotJSON());
    EXPECT_EQ(snapshot.settings.healthInboxFolder, QStringLiteral("/inbox"));
    EXPECT_EQ(snapshot.settings.healthWorkoutFolder, std::nullopt);
    EXPECT_EQ(snapshot.settings.appearance, QStringLiteral("neutral"));
    EXPECT_FALSE(snapshot.settings.sourceGapHintsEnabled());
    EXPECT_TRUE(snapshot.settings.workoutOnlineExtrasEnabled());
    EXPECT_EQ(snapshot.settings.bestsWindowChoice(), BestsWindowChoice::fiveYears);
    EXPECT_TRUE(snapshot.secrets.strava && snapshot.secrets.stravaOwn && snapshot.secrets.intervals);
    EXPECT_FALSE(snapshot.secrets.withings);
    EXPECT_EQ(snapshot.secrets.stravaOwnClientId, QStringLiteral("4711"));
    // The count matters because each missing source is meant to be noticed: the next test takes
    // out intervals_icu and expects a refusal, whereas an additional source is ignored.
    EXPECT_EQ(snapshot.sources.sources.size(), 11);
    EXPECT_EQ(snapshot.sources.sources.value(SourceID::whoop),
              (SourceStatus{12, QStringLiteral("2026-03-01"), true, QStringLiteral("ok")}));
    EXPECT_EQ(snapshot.sources.lastApiSyncAt, QStringLiteral("2026-03-01T10:00:00Z"));
    EXPECT_EQ(snapshot.sources.lastInboxSyncAt, std::nullopt);
    // The total is spelled qint64(200) because the member is an optional 64-bit size; these
    // numbers, 50 of 200, would give a fraction of 0.25.
    EXPECT_EQ(snapshot.importProgress,
              (ImportProgress{ImportPhase::running, ImportInputKind::zip, 50, qint64(200), false}));
    EXPECT_EQ(snapshot.sharedStoreState, SharedStoreState::locked);
    EXPECT_EQ(snapshot.sharedLockReason, SharedLockReason::wrongKey);
    EXPECT_TRUE(snapshot.lumoAssistantInstalled);
}

TEST(SettingsSnapshotTest, RefusesTheWholeAnswerForAnyBrokenRequiredPart)
{
    // Each row names a path, the value put there and whether the snapshot must still decode.
    // std::nullopt removes the member and JSONValue() sets it to null, which is not the same
    // thing: importProgress accepts both, but a missing store state is refused. Enum texts are
    // matched exactly, so "LOCKED" fails. sharedLockReason is the lenient one, taking even a
    // number or an object without an error.
    const Variation variations[] = {
        {"source missing", {"sources", "intervals_icu"}, std::nullopt, false},
        {"extra source member", {"sources", "garmin"}, json("{}"), true},
        {"sync time not text", {"sources", "lastApiSyncAt"}, JSONValue(3), false},
        {"rows fractional", {"sources", "oura", "rows"}, JSONValue(1.5), false},
        {"configured as number", {"sources", "oura", "configured"}, JSONValue(1), false},
        {"status text missing", {"sources", "oura", "text"}, std::nullopt, false},
        {"store state in capitals", {"sharedStoreState"}, JSONValue(QStringLiteral("LOCKED")), false},
         {"store state missing", {"sharedStoreState"}, std::nullopt, false},
         {"lock reason unknown", {"sharedLockReason"}, JSONValue(QStringLiteral("WrongKey")), true},
          {"lock reason a number", {"sharedLockReason"}, JSONValue(3), true},
          {"lock reason an object", {"sharedLockReason"}, json("{}"), true},
          {"assistant flag as text", {"lumoAssistantInstalled"}, JSONValue(QStringLiteral("yes")), false},
           {"import progress null", {"importProgress"}, JSONValue(), true},
           {"import progress absent", {"importProgress"}, std::nullopt, true},
           {"import phase unknown", {"importProgress", "phase"}, JSONValue(QStringLiteral("paused")), false},
            {"import size absent", {"importProgress", "totalBytes"}, std::nullopt, true},
            {"diagnostic flag missing", {"hasImportDiagnostic"}, std::nullopt, false},
            {"locale preference missing", {"settings", "localePreference"}, std::nullopt, false},
            {"inbox folder null", {"settings", "healthInboxFolder"}, JSONValue(), true},
            {"gap hints as text", {"settings", "healthSourceGapHints"}, JSONValue(QStringLiteral("on")), false},
             {"client id missing", {"secrets", "stravaOwnClientId"}, std::nullopt, false},
             {"secret flag null", {"secrets", "whoopOwn"}, JSONValue(), false},
             {"settings missing", {"settings"}, std::nullopt, false},
           };
    for (const Variation& v : variations) {
        // The assertions below carry no message of their own, so the trace is what names the
        // failing row.
        SCOPED_TRACE(v.name);
        // A fresh fixture is changed for each row, so no change leaks into the next one.
        const JSONValue answer = withMember(snapshotJSON(), v.path, v.value);
        if (v.readable)
            EXPECT_NO_THROW(SettingsSnapshot::decode(answer));
        else
            EXPECT_THROW(SettingsSnapshot::decode(answer), DecodingError);
    }
}

TEST(SettingsSnapshotTest, LenientAndDefaultedMembers)
{
    // Returns the decoded snapshot for one changed member, so that the value it falls back to can
    // be compared and not just the absence of an error.
    const auto read = [](QStringList path, std::optional<JSONValue> value) {
        return SettingsSnapshot::decode(withMember(snapshotJSON(), path, value));
    };
    // Wrong spelling, wrong type and absence all end as no reason, and the rest of the snapshot
    // stays usable.
    EXPECT_EQ(read({"sharedLockReason"}, JSONValue(QStringLiteral("WrongKey"))).sharedLockReason, std::nullopt);
    EXPECT_EQ(read({"sharedLockReason"}, JSONValue(3)).sharedLockReason, std::nullopt);
    EXPECT_EQ(read({"sharedLockReason"}, std::nullopt).sharedLockReason, std::nullopt);
    // Absent and null both mean not installed, but text in this place is refused by the test
    // above.
    EXPECT_FALSE(read({"lumoAssistantInstalled"}, std::nullopt).lumoAssistantInstalled);
    EXPECT_FALSE(read({"lumoAssistantInstalled"}, JSONValue()).lumoAssistantInstalled);
    EXPECT_EQ(read({"importProgress"}, JSONValue()).importProgress, std::nullopt);
}

TEST(SettingsSnapshotTest, ImportFractionNeverShowsDoneBeforeTheEnd)
{
    struct Case {
        ImportPhase phase;
        qint64 read;
        std::optional<qint64> total;
        std::optional<double> fraction;
    };
    // The phase is looked at first: done gives 1.0 even with no total. Otherwise it is read
    // divided by total, held between 0 and 0.99. So 50 of 200 gives 0.25, 200 of 200 would be 1
    // but gives 0.99, 500 of 200 is cut to 0.99 as well, and -5 becomes 0. A total that is zero or
    // unknown gives no fraction, which also avoids dividing by zero.
    const Case cases[] = {
        {ImportPhase::done, 0, std::nullopt, 1.0},
        {ImportPhase::running, 50, 200, 0.25},
        {ImportPhase::running, 200, 200, 0.99},
        {ImportPhase::failed, 500, 200, 0.99},
        {ImportPhase::running, -5, 200, 0.0},
        {ImportPhase::running, 5, 0, std::nullopt},
        {ImportPhase::cancelled, 5, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ((ImportProgress{c.phase, ImportInputKind::xml, c.read, c.total, false}.fraction()), c.fraction)
            << c.read;
}

TEST(SettingsSnapshotTest, AppearanceAndBestsWindowAreDerivedFromTheirTexts)
{
    struct Case {
        const char* appearance;
        ResolvedAppearance resolved;
        SurfaceChoice surface;
    };
    // One text feeds two independent answers. "neutral" and "clear" resolve to dark but keep their
    // own surface, while "system" resolves to system and takes the dark surface. The match is
    // case-sensitive, so "Light" falls back to dark for both, just like an empty text.
    const Case cases[] = {
        {"neutral", ResolvedAppearance::dark, SurfaceChoice::neutral},
        {"system", ResolvedAppearance::system, SurfaceChoice::dark},
        {"light", ResolvedAppearance::light, SurfaceChoice::light},
        {"Light", ResolvedAppearance::dark, SurfaceChoice::dark},
        {"clear", ResolvedAppearance::dark, SurfaceChoice::clear},
        {"", ResolvedAppearance::dark, SurfaceChoice::dark},
    };
    for (const Case& c : cases) {
        AppSettings settings;
        settings.appearance = QString::fromUtf8(c.appearance);
        EXPECT_EQ(settings.resolvedAppearance(), c.resolved) << c.appearance;
        EXPECT_EQ(settings.surfaceChoice(), c.surface) << c.appearance;
    }

    // Only the exact texts "5y" and "all" lead away from twelve months; a missing, empty, unknown
    // or capitalised text takes that default instead of failing.
    const std::pair<std::optional<QString>, BestsWindowChoice> windows[] = {
        {std::nullopt, BestsWindowChoice::twelveMonths},
        {QString(), BestsWindowChoice::twelveMonths},
        {QStringLiteral("3y"), BestsWindowChoice::twelveMonths},
         {QStringLiteral("5Y"), BestsWindowChoice::twelveMonths},
          {QStringLiteral("5y"), BestsWindowChoice::fiveYears},
           {QStringLiteral("all"), BestsWindowChoice::all},
          };
    for (const auto& [text, choice] : windows) {
        AppSettings settings;
        settings.bestsWindow = text;
        EXPECT_EQ(settings.bestsWindowChoice(), choice);
    }
}
