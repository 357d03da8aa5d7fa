/*
 * Runs the settings store's units, profile, layout and language changes against a fake backend
 * that notes each request and replies when the test tells it to. A test starts a store task
 * through track(), checks the request that went out, then answers or fails it by label, which lets
 * the store send its next one. Shown values and the notice are compared along the way. The
 * language test instead sets its replies up beforehand, so the whole switch runs through in one
 * go.
 */
#include "SettingsStoreTestFixture.h"

using namespace DodiZavudiKit;
using namespace std::chrono_literals;

namespace {

UnitsState unitsWithHeight(HeightUnit height)
{
    UnitsState units;
    units.units.height = height;
    return units;
}

ProfileFields profileWithMaxHr(double value)
{
    ProfileFields profile;
    profile.maxHr = ProfileField<double>{value, ProfileSource::manual};
    return profile;
}

} // namespace

TEST_F(SettingsStoreTest, SavingUnitsTakesTheAnswerAndReloadsTheProfile)
{
    UnitChoices choices;
    choices.weight = WeightUnit::st;
    const auto saving = track(store->setUnits(choices));
    EXPECT_EQ(backend->last("setUnits")->params,
              JSONValue(JSONValue::Object{{"mac", setup().macUnits().encode()}, {"choices", choices.encode()}}));
    backend->answer("setUnits", unitsWithHeight(HeightUnit::ftin));
    EXPECT_EQ(store->units(), unitsWithHeight(HeightUnit::ftin));
    // The new units already show, but the task ends only with the profile's answer, so a caller
    // waiting on it finds both up to date.
    EXPECT_FALSE(saving.done());
    backend->answer("profile", profileWithMaxHr(180));
    EXPECT_TRUE(saving.done());
    EXPECT_FALSE(store->notice());
}

TEST_F(SettingsStoreTest, AFailedUnitsSaveKeepsTheUnitsAndStillReloadsTheProfile)
{
    // Loads units first, so the check after the failed save compares with a state the core has
    // sent.
    track(store->reloadUnits());
    backend->answer("units", unitsWithHeight(HeightUnit::cm));
    track(store->setUnits({}));
    backend->fail("setUnits", RPCError::timeout());
    EXPECT_EQ(store->units(), unitsWithHeight(HeightUnit::cm));
    EXPECT_EQ(store->notice(), QStringLiteral("health.units.saveFailed"));
    EXPECT_TRUE(store->noticeIsError());
    EXPECT_EQ(backend->labels().last(), QStringLiteral("profile"));
}

TEST_F(SettingsStoreTest, AFailedProfileSaveShowsTheFreshSharedStoreStateText)
{
    struct Case {
        const char* name;
        SharedStoreState state;
        RPCError error;
        QString notice;
    };
    // The notice follows the state in the snapshot fetched after the failure, not the error: the
    // same SharedStoreReadOnlyError gives the readOnly text while the state is newer and the plain
    // note while it is ok.
    const Case cases[] = {
        {"shared store newer", SharedStoreState::newer, RPCError(-32000, "SharedStoreReadOnlyError"),
         "health.settings.shared.readOnly"},
        {"shared store corrupt, any failure", SharedStoreState::profileCorrupt, RPCError::timeout(),
         "health.settings.shared.profileCorrupt"},
        {"store ok, time-out", SharedStoreState::ok, RPCError::timeout(), "health.settings.shared.note"},
        {"store ok, refused", SharedStoreState::ok, RPCError(-32000, "SharedStoreReadOnlyError"),
         "health.settings.shared.note"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        // A new store starts without the previous case's notice. The backend stays, so its calls
        // are cleared for the exact list compared at the end.
        store = std::make_unique<SettingsStore>(setup());
        backend->clearCalls();
        ManualProfilePatch patch;
        patch.maxHr = std::optional<double>(190);
        const auto saving = track(store->setProfile(patch));
        EXPECT_EQ(backend->last("setProfile")->params, JSONValue::parse(R"({"maxHr": 190})"));
        backend->fail("setProfile", item.error);
        SettingsSnapshot fresh = snapshot();
        fresh.sharedStoreState = item.state;
        backend->answer("snapshot", fresh);
        EXPECT_EQ(store->notice(), item.notice);
        EXPECT_TRUE(store->noticeIsError());
        // The stored 170 replaces whatever the failed patch of 190 wanted to show. The notice was
        // set before this answer, from the snapshot alone.
        backend->answer("profile", profileWithMaxHr(170));
        EXPECT_TRUE(saving.done());
        EXPECT_EQ(store->profile(), profileWithMaxHr(170));
        EXPECT_EQ(backend->labels(), QStringList({"setProfile", "snapshot", "profile"}));
    }
}

TEST_F(SettingsStoreTest, ParsingSendsTheInputUnchangedWithTheHeightUnit)
{
    // No units are loaded yet, so the height unit sent is the default cm. The outer spaces and the
    // foot mark go to the parser as typed.
    const auto before = track(store->parseProfile(ProfileNumberField::heightCm, " 5'11 "));
    EXPECT_EQ(backend->last("parseProfile")->params,
              JSONValue::parse(R"({"field": "heightCm", "input": " 5'11 ", "heightUnit": "cm"})"));
    backend->answer("parseProfile", ProfileParseResult{true, 180.3, {}, {}});
    EXPECT_EQ(before.result().value, 180.3);

    track(store->reloadUnits());
    backend->answer("units", unitsWithHeight(HeightUnit::ftin));
    track(store->parseProfile(ProfileNumberField::heightCm, "6"));
    EXPECT_EQ(backend->last("parseProfile")->params.ifObject()->value("heightUnit"), JSONValue(u"ftin"));
}

TEST_F(SettingsStoreTest, LayoutSavingShowsAtOnceAndFallsBackToTheCoresLayout)
{
    const DashboardLayout mine{{DashboardSectionID::sleep, DashboardSectionID::body}, {}};
    const DashboardLayout cores{{DashboardSectionID::body}, {DashboardSectionID::sleep}};

    track(store->setLayout(mine));
    EXPECT_EQ(store->layout(), mine);
    backend->answer("setLayout", cores);
    EXPECT_EQ(store->layout(), cores);

    track(store->setLayout(mine));
    backend->fail("setLayout", RPCError::disconnected());
    EXPECT_EQ(store->notice(), QStringLiteral("macos.error.disconnected"));
    backend->answer("layout", cores);
    EXPECT_EQ(store->layout(), cores);

    // The store shows the core's layout at this point, so finding the new one afterwards proves
    // that the early display survives when both the save and the reload fail.
    track(store->setLayout(mine));
    backend->fail("setLayout", RPCError::disconnected());
    backend->fail("layout", RPCError::disconnected());
    EXPECT_EQ(store->layout(), mine) << "with no answer at all the new layout stays";
}

TEST_F(SettingsStoreTest, SwitchingTheLanguage)
{
    struct Case {
        const char* name;
        bool localeFails;
        bool textsFail;
        std::optional<QString> notice;
        QStringList calls;
    };
    const QStringList reloads{"units", "snapshot", "guide", "profile"};
    // The four reloads run in all three cases; a refused preference just leaves out the messages
    // request.
    const Case cases[] = {
        {"success", false, false, std::nullopt, QStringList{"setLocale", "messages"} + reloads},
        {"texts fail", false, true,
         QStringLiteral("macos.error.timeout"), QStringList{"setLocale", "messages"} + reloads},
         {"preference refused", true, false, QStringLiteral("macos.error.timeout"), QStringList{"setLocale"} + reloads},
        };
    const Messages french(QStringLiteral("fr-FR"), {{QStringLiteral("x"), QStringLiteral("y")}});
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        backend = std::make_shared<FakeSettingsBackend>();
        store = std::make_unique<SettingsStore>(setup());
        QStringList callbacks;
        // Notes the calls made up to the callback. The expected text ends with setLocale,messages,
        // so listeners get the new texts before the first reload goes out.
        store->setOnMessagesChanged([&](const Messages& messages) {
            callbacks.append(messages.locale() + QStringLiteral(" before ") + backend->labels().join(u','));
        });
        // The reloads fail as disconnected, yet the expected notices are none or a time-out: a
        // failed reload must not write its own error.
        for (const QString& label : reloads)
            backend->alwaysFail(label, RPCError::disconnected());
        if (item.localeFails)
            backend->alwaysFail("setLocale", RPCError::timeout());
        else
            backend->always("setLocale", LocaleResult{"fr-FR", "fr"});
        if (item.textsFail)
            backend->alwaysFail("messages", RPCError::timeout());
        else
            backend->always("messages", french);

        const auto switching = track(store->setLocale("fr"));

        EXPECT_TRUE(switching.done());
        EXPECT_EQ(backend->labels(), item.calls);
        EXPECT_EQ(store->notice(), item.notice);
        const bool switched = !item.localeFails && !item.textsFail;
        EXPECT_EQ(store->messages(), switched ? french : table());
        EXPECT_EQ(callbacks, switched ? QStringList{"fr-FR before setLocale,messages"} : QStringList());
        if (!item.localeFails) {
            // The texts are requested by the locale from the answer, fr-FR, not by the fr passed
            // to setLocale.
            EXPECT_EQ(backend->last("messages")->params, JSONValue(JSONValue::Object{{"locale", u"fr-FR"}}));
        }
    }
}
