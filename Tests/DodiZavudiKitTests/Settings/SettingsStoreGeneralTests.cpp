/*
 * Checks the store's everyday side: defaults, status rows, simple actions, layout edits, typed
 * profile values and the texts and choices the settings page shows. State comes in through a
 * snapshot, profile, units or layout reply from the fake backend, and the tests then read it back
 * through the store's getters. Edits go the other way: the store compares the new value with what
 * it holds, sends a request only where something has to change, and takes the reply as its new
 * state. Many tests are tables of cases, and the expected request is part of the case.
 */
#include "DecodingTestSupport.h"
#include "SettingsStoreTestFixture.h"

#include "DodiZavudiKit/Dashboard/DashboardLayoutOps.h"

using namespace DodiZavudiKit;
using namespace DecodingTestSupport;
using namespace std::chrono_literals;

namespace {

// Only the listed sources get a status, so a test can tell a source that is not configured from
// one the snapshot does not mention. The appearance is dark and the language de-CH, both different
// from the store's defaults.
SettingsSnapshot withSources(std::initializer_list<std::pair<SourceID, bool>> configured)
{
    SettingsSnapshot loaded = settingsSnapshot(QStringLiteral("de-CH"));
    loaded.settings.appearance = QStringLiteral("dark");
    for (const auto& [source, isConfigured] : configured)
        loaded.sources.sources.insert(
            source, SourceStatus{1, std::nullopt, isConfigured, rawValue(source) + QStringLiteral(" ok")});
    return loaded;
}

// Without a display text the store holds a number but has nothing to show in the input field, a
// case the commit tests treat separately.
ProfileFields profileWith(std::optional<ProfileField<double>> maxHr, std::optional<ProfileDisplay> shown = std::nullopt)
{
    ProfileFields profile;
    profile.maxHr = maxHr;
    if (shown)
        profile.display = QHash<QString, ProfileDisplay>{{QStringLiteral("maxHr"), *shown}};
    return profile;
}

const ProfileField<double> manual180{180, ProfileSource::manual};

} // namespace

TEST_F(SettingsStoreTest, DefaultsBeforeTheFirstSnapshot)
{
    EXPECT_TRUE(store->statusRows().isEmpty());
    // These are the values a page shows while nothing is loaded: hints and extras count as on,
    // heights are in cm, and a unit has no value until the user has chosen one.
    EXPECT_TRUE(store->sourceGapHints());
    EXPECT_TRUE(store->workoutOnlineExtras());
    EXPECT_EQ(store->bestsWindow(), BestsWindowChoice::twelveMonths);
    EXPECT_EQ(store->appearance(), QStringLiteral("system"));
    EXPECT_EQ(store->localePreference(), QStringLiteral("system"));
    EXPECT_FALSE(store->profileCorrupt());
    EXPECT_EQ(store->heightUnit(), HeightUnit::cm);
    EXPECT_FALSE(store->unitValue(UnitDimension::weight));
    EXPECT_EQ(store->unitsDefaultText(), QStringLiteral("health.units.fromMac"));
    EXPECT_FALSE(store->unitsCustom());
    EXPECT_EQ(store->sexChoice(), QString());
}

TEST_F(SettingsStoreTest, StatusRowsListTheFixedSourcesThenTheConfiguredOnes)
{
    using enum SourceID;
    // Apple Health, Withings and Strava get a row although they are not configured, while RunGap,
    // Polar and the others in that state do not. Oura shows because it is configured.
    loadSnapshot(withSources({{apple_health, false},
                              {ultrahuman, true},
                              {withings, false},
                              {rungap, false},
                              {strava, false},
                              {oura, true},
                              {polar, false},
                              {whoop, false},
                              {health_connect, false},
                              {samsung_health, false},
                              {intervals_icu, false}}));
    QList<SourceStatusRow> expected{{apple_health, "Apple Health", "apple_health ok"},
                                    {ultrahuman, "Ultrahuman", "ultrahuman ok"},
                                    {withings, "Withings", "withings ok"},
                                    {strava, "Strava", "strava ok"},
                                    {oura, "Oura", "oura ok"}};
    EXPECT_EQ(store->statusRows(), expected);

    // A source without a status gets no row, so Apple Health and Strava are gone now. Withings
    // still comes first although the snapshot lists it last: the rows follow the store's order,
    // not the order of insertion.
    loadSnapshot(withSources({{rungap, true}, {intervals_icu, true}, {withings, true}}));
    expected = {{withings, "Withings", "withings ok"},
                {rungap, "health.settings.status.rungap", "rungap ok"},
                {intervals_icu, "intervals.icu", "intervals_icu ok"}};
    EXPECT_EQ(store->statusRows(), expected);
}

TEST_F(SettingsStoreTest, SwitchesAndPickersRunTheirActions)
{
    // Lets the reload after an action finish at once, so that answering the action is enough to
    // end the busy state.
    backend->always("snapshot", snapshot());
    // The calls are wrapped in lambdas because a QCoro::Task starts running as soon as it is
    // created. Built directly in the table, all the actions would start together instead of one
    // per case.
    const std::tuple<std::function<QCoro::Task<>()>, const char*, const char*> cases[] = {
        {[&] { return store->sync(); }, R"({"action": "sync"})", "health.settings.busy.sync"},
        {[&] { return store->setBestsWindow(BestsWindowChoice::tenYears); },
         R"({"action": "bestsWindow", "payload": "10y"})", "health.settings.busy.working"},
        {[&] { return store->setSourceGapHints(false); }, R"({"action": "sourceGapHints", "payload": false})",
         "health.settings.busy.working"},
        {[&] { return store->setWorkoutOnlineExtras(true); }, R"({"action": "workoutOnlineExtras", "payload": true})",
         "health.settings.busy.working"},
        {[&] { return store->setAppearance("light"); }, R"({"action": "appearance", "payload": "light"})",
         "health.settings.busy.working"},
    };
    for (const auto& [start, params, busyKey] : cases) {
        SCOPED_TRACE(params);
        backend->clearCalls();
        track(start());
        // An assertion rather than an expectation, because the next lines read call 0. It also
        // shows that the action alone is waiting for an answer.
        ASSERT_EQ(backend->pendingCount(), 1);
        EXPECT_EQ(backend->at(0).params, json(params));
        EXPECT_EQ(store->busy(), QString::fromLatin1(busyKey));
        backend->answer(backend->at(0).label, answer(true));
        EXPECT_FALSE(store->isBusy());
    }
}

TEST_F(SettingsStoreTest, AppearanceIsSentOnlyWhenItChanges)
{
    // The value already in force is not sent again: system is the default before any snapshot, and
    // dark is what the snapshot below loads.
    track(store->setAppearance("system"));
    EXPECT_TRUE(backend->labels().isEmpty());
    loadSnapshot(withSources({}));
    track(store->setAppearance("dark"));
    EXPECT_TRUE(backend->labels().isEmpty());

    EXPECT_EQ(store->appearanceChoices(), (QList<SettingsChoice>{{"system", "health.settings.appearance.system"},
                                                                 {"light", "health.settings.appearance.light"},
                                                                 {"dark", "health.settings.appearance.dark"}}));
    const QList<SettingsChoice> languages = store->localeChoices();
    // The system entry plus six languages. The languages carry their own names, not message keys,
    // so they read the same whatever language is set.
    ASSERT_EQ(languages.size(), 7);
    EXPECT_EQ(languages.first(), (SettingsChoice{"system", "health.settings.language.system"}));
    EXPECT_EQ(languages.last(), (SettingsChoice{"pt-PT", QStringLiteral("Portugu\u00EAs")}));
    EXPECT_EQ(store->localePreference(), QStringLiteral("de-CH"));
}

TEST_F(SettingsStoreTest, OnlineExtrasAreSwitchedOffQuietly)
{
    // Puts a notice in place first. The quiet save has to leave it alone in all three outcomes, so
    // finding this text afterwards proves more than finding no notice.
    track(store->setUnits({}));
    backend->fail("setUnits", RPCError::timeout());
    ASSERT_EQ(store->notice(), QStringLiteral("health.units.saveFailed"));

    // The three outcomes are accepted, refused and no answer at all. The test on ok further down
    // asks whether there is an answer, not whether it is true.
    for (const std::optional<bool> ok : {std::optional(true), std::optional(false), std::optional<bool>()}) {
        backend->clearCalls();
        const auto saving = track(store->saveWorkoutOnlineExtrasOff());
        // Unlike the ordinary switch, this save does not mark the store as busy.
        EXPECT_FALSE(store->isBusy());
        EXPECT_EQ(backend->last("workoutOnlineExtras")->params,
                  json(R"({"action": "workoutOnlineExtras", "payload": false})"));
        EXPECT_EQ(backend->last("workoutOnlineExtras")->limit, std::optional(std::chrono::milliseconds(30s)));
        if (ok)
            backend->answer("workoutOnlineExtras", answer(*ok, QStringLiteral("not shown")));
        else
            backend->fail("workoutOnlineExtras", RPCError::disconnected());
        // The snapshot is loaded again after each outcome, even a lost connection, and the task
        // ends only when it has arrived.
        backend->answer("snapshot", snapshot());
        ASSERT_TRUE(saving.done());
        // No answer counts as not saved, the same as a refusal.
        EXPECT_EQ(saving.result(), ok.value_or(false));
        EXPECT_EQ(store->notice(), QStringLiteral("health.units.saveFailed")) << "the notice is not touched";
    }
}

TEST_F(SettingsStoreTest, SectionTextsAndVisibility)
{
    EXPECT_EQ(store->sectionName(DashboardSectionID::sleep), QStringLiteral("Sleep"));
    EXPECT_EQ(store->sectionText("health.layout.hide", DashboardSectionID::sleep), QStringLiteral("hide Sleep"));
    // With no layout loaded a section counts as visible, and the edits below have nothing to work
    // on, so they end without a request.
    EXPECT_FALSE(store->isSectionHidden(DashboardSectionID::sleep));
    track(store->toggleSection(DashboardSectionID::sleep));
    track(store->moveSections({1}, 3));
    EXPECT_TRUE(backend->labels().isEmpty()) << "nothing to change without a layout";
}

TEST_F(SettingsStoreTest, LayoutEditsSaveOnlyRealMoves)
{
    using enum DashboardSectionID;
    const DashboardLayout standard = DashboardLayoutOps::standard();
    struct Case {
        const char* name;
        std::function<QCoro::Task<>()> edit;
        std::optional<QList<DashboardSectionID>> order; // none: nothing sent
        QList<DashboardSectionID> hidden;
    };
    // The two moves count differently. moveSection takes the final index: training to 2 ends up
    // third, after sleep and body. moveSections takes a gap in the old order: sleep at 1 moved to
    // 4 lands at index 3, just before nutrition, because taking it out shifts the rest up by one.
    const Case cases[] = {
        {"move to its own place", [&] { return store->moveSection(sleep, 1); }, std::nullopt, {}},
        {"move down",
         [&] { return store->moveSection(training, 2); },
         QList{sleep, body, training, activity, nutrition, workoutChart, vitals, dayTable, sources},
         {}},
        {"toggle", [&] { return store->toggleSection(vitals); }, standard.order, {vitals}},
        {"positions {1} to 4",
         [&] { return store->moveSections({1}, 4); },
         QList{training, body, activity, sleep, nutrition, workoutChart, vitals, dayTable, sources},
         {}},
        {"positions {4} to 1",
         [&] { return store->moveSections({4}, 1); },
         QList{training, nutrition, sleep, body, activity, workoutChart, vitals, dayTable, sources},
         {}},
        {"positions {5, 2} move only 2",
         [&] {
             return store->moveSections({5, 2}, 0);
         },
         QList{body, training, sleep, activity, nutrition, workoutChart, vitals, dayTable, sources},
         {}},
        {"empty positions", [&] { return store->moveSections({}, 0); }, std::nullopt, {}},
        {"position past the end", [&] { return store->moveSections({9}, 0); }, std::nullopt, {}},
        {"reset", [&] { return store->resetLayout(); }, standard.order, {}},
    };
    // Each case starts again from the standard layout, confirmed by the core, so the edits do not
    // build on each other.
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        backend->clearCalls();
        track(store->setLayout(standard));
        backend->answer("setLayout", standard);
        backend->clearCalls();

        track(item.edit());

        // No request goes out for a move to the same place, an empty list or position 9, since
        // nine sections end at index 8. A reset is sent even though the layout is already the
        // standard one.
        if (!item.order) {
            EXPECT_TRUE(backend->labels().isEmpty());
            continue;
        }
        const DashboardLayout expected{*item.order, item.hidden};
        EXPECT_EQ(backend->labels(), QStringList{"setLayout"});
        EXPECT_EQ(backend->last("setLayout")->params, expected.encode());
        EXPECT_EQ(store->layout(), expected) << "shown before the core answers";
        // Answers the save so that it is not left waiting when the next case starts.
        backend->answer("setLayout", expected);
    }
}

TEST_F(SettingsStoreTest, CommittingATypedProfileValue)
{
    struct Case {
        const char* name;
        ProfileFields profile;
        QString typed;
        // What the core makes of the typed text. A case has none when the store can decide by
        // itself: the field is locked, or the trimmed text equals the text shown.
        std::optional<ProfileParseResult> parsed; // none: no parse request expected
        ProfileCommitOutcome outcome;
        std::optional<const char*> saved; // the patch sent, none: no save
    };
    const ProfileDisplay shown{QStringLiteral("180"), QStringLiteral("180 bpm")};
    const ProfileField<double> fromPolar{181, ProfileSource::polar};
    // The checks run in steps. " 180 " equals the shown 180 once trimmed, so nothing is parsed.
    // "180.0" differs as text and is parsed, but gives the stored 180, so nothing is saved. An
    // empty text removes a value whose text was shown, yet changes nothing if the field was empty
    // all along. A refusal without a key falls back to the invalidHeight text.
    const Case cases[] = {
        {"locked by a source", profileWith(fromPolar, shown), "170", std::nullopt, ProfileCommitOutcome::done(),
         std::nullopt},
        {"no value, nothing typed", profileWith(std::nullopt), " \n", std::nullopt, ProfileCommitOutcome::done(),
         std::nullopt},
        {"unchanged apart from spaces", profileWith(manual180, shown), " 180 ", std::nullopt,
         ProfileCommitOutcome::done(), std::nullopt},
        {"a value shown as empty is left alone", profileWith(manual180), "", std::nullopt, ProfileCommitOutcome::done(),
         std::nullopt},
        {"emptied: removes the manual value", profileWith(manual180, shown), "", ProfileParseResult{true, {}, {}, {}},
         ProfileCommitOutcome::done(), R"({"maxHr": null})"},
        {"new number", profileWith(manual180, shown), " 175 ", ProfileParseResult{true, 175.0, {}, {}},
         ProfileCommitOutcome::done(), R"({"maxHr": 175})"},
        {"same number", profileWith(manual180, shown), "180.0", ProfileParseResult{true, 180.0, {}, {}},
         ProfileCommitOutcome::done(), std::nullopt},
        {"first value", profileWith(std::nullopt), "170", ProfileParseResult{true, 170.0, {}, {}},
         ProfileCommitOutcome::done(), R"({"maxHr": 170})"},
        {"refused without key", profileWith(std::nullopt), "abc", ProfileParseResult{false, {}, {}, {}},
         ProfileCommitOutcome::invalid("health.profile.invalidHeight"), std::nullopt},
        {"refused with key and values", profileWith(std::nullopt), "999",
         ProfileParseResult{
             false, {}, QStringLiteral("health.profile.from"), QHash<QString, QString>{{"source", "range"}}},
             ProfileCommitOutcome::invalid("from range"),
             std::nullopt},
        };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        backend = std::make_shared<FakeSettingsBackend>();
        store = std::make_unique<SettingsStore>(setup());
        // Serves just the load on the next line; its call is then cleared, so the list below holds
        // only what the commit sends.
        backend->next("profile", item.profile);
        track(store->reloadProfile());
        backend->clearCalls();
        // Replies to a save at once, so a commit that needs one is finished right after the parse
        // answer.
        backend->always("setProfile", item.profile);

        const auto committing = track(store->commitProfile(ProfileNumberField::maxHr, item.typed));
        if (item.parsed) {
            ASSERT_EQ(backend->labels(), QStringList{"parseProfile"});
            // The parser gets the text with its spaces. Trimming serves only the store's own
            // comparison with the text shown.
            EXPECT_EQ(backend->last("parseProfile")->params.ifObject()->value("input"), JSONValue(item.typed));
            backend->answer("parseProfile", *item.parsed);
        }
        ASSERT_TRUE(committing.done());
        EXPECT_EQ(committing.result(), item.outcome);
        if (item.saved) {
            EXPECT_EQ(backend->labels().last(), QStringLiteral("setProfile"));
            EXPECT_EQ(backend->last("setProfile")->params, json(*item.saved));
        } else {
            EXPECT_EQ(backend->count("setProfile"), 0);
        }
    }
}

TEST_F(SettingsStoreTest, ACommitOfAFieldDoesNotOverlapItself)
{
    backend->next("profile", profileWith(std::nullopt));
    track(store->reloadProfile());
    const auto first = track(store->commitProfile(ProfileNumberField::maxHr, "170"));
    // The first commit is still waiting for its parse, so this one ends at once as kept and sends
    // nothing. The guard is per field, which is why restingHr below may go ahead.
    const auto second = track(store->commitProfile(ProfileNumberField::maxHr, "171"));
    EXPECT_EQ(second.result(), ProfileCommitOutcome::kept());
    const auto other = track(store->commitProfile(ProfileNumberField::restingHr, "50"));
    EXPECT_EQ(backend->count("parseProfile"), 2) << "another field commits beside it";

    // Two parse requests are waiting here, and the failure goes to the older one, the maxHr
    // commit.
    backend->fail("parseProfile", RPCError::timeout());
    EXPECT_EQ(first.result(), ProfileCommitOutcome::kept()) << "a failed parse keeps the typed text";
    EXPECT_EQ(store->notice(), QStringLiteral("macos.error.timeout"));
    EXPECT_TRUE(store->noticeIsError());

    // A commit that failed has to release its field; otherwise this call would end at once as kept
    // instead of sending a third request.
    const auto again = track(store->commitProfile(ProfileNumberField::maxHr, "172"));
    EXPECT_FALSE(again.done()) << "the field is free again after the failure";
    EXPECT_EQ(backend->count("parseProfile"), 3);
}

TEST_F(SettingsStoreTest, AFailedSaveKeepsTheTypedText)
{
    backend->next("profile", profileWith(std::nullopt));
    track(store->reloadProfile());
    // A failed save is followed by loading the snapshot and the profile, and the commit ends only
    // after both, so both get a standing reply.
    backend->always("snapshot", snapshot());
    backend->always("profile", profileWith(std::nullopt));
    const auto committing = track(store->commitProfile(ProfileNumberField::maxHr, "170"));
    backend->answer("parseProfile", ProfileParseResult{true, 170.0, {}, {}});
    backend->fail("setProfile", RPCError::timeout());
    ASSERT_TRUE(committing.done());
    EXPECT_EQ(committing.result(), ProfileCommitOutcome::kept());
    EXPECT_TRUE(store->noticeIsError());

    // Not done means that the commit is waiting for its parse, so the failed save has released the
    // field as well.
    const auto again = track(store->commitProfile(ProfileNumberField::maxHr, "170"));
    EXPECT_FALSE(again.done()) << "the field is free for another try";
}

TEST_F(SettingsStoreTest, SexAndRemovalSaveOnePatchField)
{
    backend->always("setProfile", ProfileFields{});
    // An explicit null removes the value. The empty choice asks for that, and a text that is
    // neither female nor male is treated the same way.
    const std::pair<const char*, const char*> cases[] = {{"female", R"({"sex": "female"})"},
                                                         {"male", R"({"sex": "male"})"},
                                                         {"", R"({"sex": null})"},
                                                         {"other", R"({"sex": null})"}};
    for (const auto& [sex, patch] : cases) {
        track(store->setSex(QString::fromLatin1(sex)));
        EXPECT_EQ(backend->last("setProfile")->params, json(patch));
    }
    track(store->removeProfile(ProfileNumberField::ftpW));
    EXPECT_EQ(backend->last("setProfile")->params, json(R"({"ftpW": null})"));
}

TEST_F(SettingsStoreTest, ProfileTexts)
{
    // The four fields cover the forms of the source text: display and source joined by a dot, the
    // manual text, the source alone when there is no display, and no text when there is no value.
    ProfileFields profile =
        profileWith(ProfileField<double>{181, ProfileSource::polar}, ProfileDisplay{"181", "181 bpm"});
    profile.restingHr = ProfileField<double>{50, ProfileSource::manual};
    profile.heightCm = ProfileField<double>{180, ProfileSource::withings};
    profile.sex = ProfileField<HealthSex>{HealthSex::female, ProfileSource::apple_health};
    profile.ftpEstimate = 212.5;
    backend->next("profile", profile);
    track(store->reloadProfile());

    EXPECT_EQ(store->profileSourceText(ProfileNumberField::maxHr), QStringLiteral("181 bpm \u00B7 from Polar"));
    EXPECT_EQ(store->profileSourceText(ProfileNumberField::restingHr), QStringLiteral("health.profile.manual"));
    EXPECT_EQ(store->profileSourceText(ProfileNumberField::heightCm), QStringLiteral("from Withings"));
    EXPECT_FALSE(store->profileSourceText(ProfileNumberField::ftpW));
    EXPECT_EQ(store->sexSourceText(), QStringLiteral("health.profile.sexFemale \u00B7 from Apple Health"));
    EXPECT_TRUE(store->isSexLocked());
    EXPECT_EQ(store->sexChoice(), QStringLiteral("female"));
    // A value from a source locks its field, while a manual one stays editable.
    EXPECT_TRUE(store->isProfileLocked(ProfileNumberField::maxHr));
    EXPECT_FALSE(store->isProfileLocked(ProfileNumberField::restingHr));
    EXPECT_EQ(store->profileInputText(ProfileNumberField::maxHr), QStringLiteral("181"));
    // The resting heart rate is 50, but the profile has no display text for it, so the input stays
    // empty rather than showing the bare number.
    EXPECT_EQ(store->profileInputText(ProfileNumberField::restingHr), QString());
    EXPECT_EQ(store->sexChoices().size(), 3);
    EXPECT_EQ(store->sexChoices().last(), (SettingsChoice{"", "health.profile.sexNone"}));

    // Halves round away from zero, so 212.5 becomes 213 and -0.5 becomes -1. The last estimate is
    // far beyond any integer type, so it gives no prompt.
    const std::pair<double, std::optional<QString>> prompts[] = {
        {212.5, "estimate 213 W"}, {212.4, "estimate 212 W"}, {-0.5, "estimate -1 W"}, {1e300, std::nullopt}};
    for (const auto& [estimate, prompt] : prompts) {
        profile.ftpEstimate = estimate;
        backend->next("profile", profile);
        track(store->reloadProfile());
        EXPECT_EQ(store->profilePrompt(ProfileNumberField::ftpW), prompt) << estimate;
        EXPECT_FALSE(store->profilePrompt(ProfileNumberField::maxHr));
    }

    EXPECT_EQ(store->profileLabel(ProfileNumberField::heightCm), QStringLiteral("health.profile.height"));
    // Only the height label depends on the units, so it has to change with this state while the
    // FTP label stays.
    UnitsState imperial;
    imperial.units.height = HeightUnit::ftin;
    backend->next("units", imperial);
    track(store->reloadUnits());
    EXPECT_EQ(store->profileLabel(ProfileNumberField::heightCm), QStringLiteral("health.profile.heightFtIn"));
    EXPECT_EQ(store->profileLabel(ProfileNumberField::ftpW), QStringLiteral("health.profile.ftp"));
}

TEST_F(SettingsStoreTest, ProfileSectionOpeningIgnoresFailures)
{
    backend->next("profile", profileWith(manual180));
    track(store->reloadProfile());
    // Opening the section tries to load the profile again. If that fails, the loaded values stay
    // and no notice appears, unlike after a failed save.
    backend->alwaysFail("profile", RPCError::timeout());
    track(store->profileSectionOpened());
    EXPECT_EQ(store->profile(), profileWith(manual180));
    EXPECT_FALSE(store->notice());
}

TEST_F(SettingsStoreTest, UnitPickers)
{
    EXPECT_EQ(store->unitChoices(UnitDimension::weight),
              (QList<SettingsChoice>{{"kg", "kg"}, {"lb", "lb"}, {"st", "st + lb"}}));
    EXPECT_EQ(store->unitChoices(UnitDimension::distance).first(),
              (SettingsChoice{"km", QStringLiteral("km \u00B7 min/km")}));
    EXPECT_EQ(store->unitChoices(UnitDimension::temperature).last(), (SettingsChoice{"f", QStringLiteral("\u00B0F")}));
    EXPECT_EQ(store->unitChoices(UnitDimension::volume).last(), (SettingsChoice{"floz", "fl oz (US)"}));
    EXPECT_EQ(store->unitLabel(UnitDimension::height), QStringLiteral("health.units.height"));

    // The choices are what the user picked, and the units are what is in force. Two picks make the
    // state custom, and the default's source only decides which text explains the values not
    // picked.
    UnitsState custom;
    custom.choices.distance = DistanceUnit::mi;
    custom.choices.weight = WeightUnit::lb;
    custom.units.weight = WeightUnit::lb;
    custom.defaultSource = UnitDefaultSource::language;
    backend->next("units", custom);
    track(store->reloadUnits());
    EXPECT_EQ(store->unitValue(UnitDimension::weight), QStringLiteral("lb"));
    EXPECT_TRUE(store->unitsCustom());
    EXPECT_EQ(store->unitsDefaultText(), QStringLiteral("health.units.fromLanguage"));

    backend->always("profile", ProfileFields{});
    // The value for stone is st, so this text matches no choice. The weight pick is dropped, the
    // distance pick is sent along unchanged.
    track(store->setUnit(UnitDimension::weight, "stone"));
    EXPECT_EQ(backend->last("setUnits")->params.ifObject()->value("choices"), json(R"({"distance": "mi"})"));
    // The reply still holds the lb pick and replaces the store's choices, so the next request
    // starts from mi and lb again and adds the temperature.
    backend->answer("setUnits", custom);
    track(store->setUnit(UnitDimension::temperature, "f"));
    EXPECT_EQ(backend->last("setUnits")->params.ifObject()->value("choices"),
              json(R"({"distance": "mi", "weight": "lb", "temperature": "f"})"));
    backend->answer("setUnits", custom);

    // A reset sends no picks at all, and the state stops being custom once the core answers with
    // empty choices.
    track(store->resetUnits());
    EXPECT_EQ(backend->last("setUnits")->params.ifObject()->value("choices"), json("{}"));
    backend->answer("setUnits", UnitsState{});
    EXPECT_FALSE(store->unitsCustom());
}
