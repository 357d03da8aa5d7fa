/*
 * Covers how the store loads its view and what makes it load again: events, a changed period, a
 * comparison, and errors. A load asks for the units first if they are not known, then sends
 * dashboard.view, and its result counts only while no newer load has started. The tests hold
 * several loads open and answer them in chosen orders to check this. Later tests read the request
 * parameters and the state derived from an answer, such as banners and notices.
 */
#include "DashboardStoreFixture.h"

#include <QSignalSpy>

using namespace DodiZavudiKit;
using namespace DashboardFixtures;
using namespace Qt::StringLiterals;

TEST_F(DashboardStoreTest, OnlyTheLatestLoadPublishes)
{
    // The spy shows that the epoch signal is sent once per published view, not once per answer.
    QSignalSpy epochs(store.get(), &DashboardStore::viewEpochChanged);
    auto first = store->load();
    backend.settleAll(); // the units answer arrives before the second load
    auto second = store->load();
    EXPECT_EQ(backend.methods(), (QStringList{u"units.get"_s, u"dashboard.view"_s, u"dashboard.view"_s}));

    // The titles differ so that the view tells which answer was published; index 1 is the newer
    // load.
    Fake::answerJSON(backend.call(u"dashboard.view"_s, 1), answer().replace(u"Übersicht"_s, u"zweite"_s));
    EXPECT_FALSE(store->loading());
    Fake::answerJSON(backend.call(u"dashboard.view"_s, 0), answer().replace(u"Übersicht"_s, u"erste"_s));
    EXPECT_EQ(store->view()->title, u"zweite"_s);
    EXPECT_EQ(store->viewEpoch(), 1);
    EXPECT_EQ(epochs.count(), 1);

    // Reversed again: the older answer first leaves loading on.
    auto third = store->load();
    auto fourth = store->load();
    Fake::answerJSON(backend.call(u"dashboard.view"_s, 2), answer());
    // The older answer is dropped and the newer load is still open, so loading has to stay on.
    EXPECT_TRUE(store->loading());
    EXPECT_EQ(store->view()->title, u"zweite"_s);
    Fake::answerJSON(backend.call(u"dashboard.view"_s, 3), answer());
    EXPECT_FALSE(store->loading());
    EXPECT_EQ(store->viewEpoch(), 2);
    // Four loads shared one units request, as the units stay known after a successful answer.
    EXPECT_EQ(backend.count(u"units.get"_s), 1);
}

TEST_F(DashboardStoreTest, SupersededFailuresChangeNothing)
{
    loadWith(answer());
    // The opening load took index 0, so these two are 1 and 2.
    auto first = store->load();
    auto second = store->load();
    // The newer load fails first; the older one's later failure changes nothing.
    Fake::fail(backend.call(u"dashboard.view"_s, 2), RPCError::timeout());
    EXPECT_FALSE(store->loading());
    EXPECT_EQ(store->loadError(), u"Zeit um"_s);
    // A failed reload keeps the view that was already there.
    ASSERT_TRUE(store->view());

    Fake::fail(backend.call(u"dashboard.view"_s, 1), RPCError(-1, u"Gone"_s));
    EXPECT_EQ(store->loadError(), u"Zeit um"_s);
    EXPECT_FALSE(store->loading());

    // A newer answer clears the error; the superseded load failing afterwards leaves it cleared.
    auto third = store->load();
    auto fourth = store->load();
    Fake::answerJSON(backend.call(u"dashboard.view"_s, 4), answer());
    Fake::fail(backend.call(u"dashboard.view"_s, 3), RPCError::disconnected());
    EXPECT_EQ(store->loadError(), std::nullopt);
    EXPECT_FALSE(store->loading());
}

// The system's unit defaults travel as texts of their own; each is released once after the call.
TEST_F(DashboardStoreTest, UnitDefaultsWithTextsOutliveTheirCall)
{
    backend.clearCalls();
    // Ends the standing answer to units.get, so that each request can be answered by hand.
    backend.stopAlways(u"units.get"_s);
    const QString region = QString::fromLatin1("US").repeated(2).left(2); // a text on the heap, not a literal
    store = makeStore([region] { return MacUnitDefaults{u"Inches"_s.repeated(1), true, std::nullopt, region}; });
    for (int load = 0; load < 3; ++load) {
        auto loading = store->load();
        Fake::answer(backend.call(u"units.get"_s, load), UnitsState());
        Fake::answerJSON(backend.call(u"dashboard.view"_s, load), answer());
        // A restart makes the units unknown again, so each round sends a new units.get and the
        // call index matches the round.
        store->coreRestarted();
    }
    const JSONValue::Object& params = *backend.call(u"units.get"_s, 2)->params.ifObject();
    // The region text still reads correctly in the third request, after the earlier rounds have
    // released theirs.
    EXPECT_EQ(params.value(u"mac"_s).ifObject()->value(u"regionCode"_s), JSONValue(u"US"_s));
}

TEST_F(DashboardStoreTest, UnitsAreRefreshedAfterARestartOrAFailure)
{
    backend.clearCalls();
    backend.stopAlways(u"units.get"_s);
    store = makeStore();
    auto first = store->load();
    // Units that fail do not stop the load: the view is requested anyway, and the next load asks
    // for the units again.
    Fake::fail(backend.call(u"units.get"_s), RPCError::timeout());
    Fake::answerJSON(backend.call(u"dashboard.view"_s), answer());
    auto second = store->load();
    Fake::answer(backend.call(u"units.get"_s, 1), UnitsState());
    Fake::answerJSON(backend.call(u"dashboard.view"_s, 1), answer());
    auto third = store->load();
    store->coreRestarted();
    auto fourth = store->load();
    // The third load goes straight to the view because the units are known. The fourth ends the
    // list with units.get, since its view request waits for an answer that is not given here.
    EXPECT_EQ(backend.methods(), (QStringList{u"units.get"_s, u"dashboard.view"_s, u"units.get"_s, u"dashboard.view"_s,
                                              u"dashboard.view"_s, u"units.get"_s}));
}

TEST_F(DashboardStoreTest, EventsReloadByTheirRules)
{
    int told = 0;
    store->setOnHealthDataChanged([&told] { ++told; });
    struct Case {
        QString name;
        QString data;
        QStringList methods;
        int told;
    };
    // A change of settings can affect the units, so they are fetched again before the view. A
    // profile change reloads the view alone, while an appearance change, a kind that is not a
    // text, and unrelated events send nothing.
    const Case cases[] = {
        {u"health.dataChanged"_s, u"null"_s, {u"dashboard.view"_s}, 1},
        {u"layout.changed"_s, uR"({"order":[],"hidden":[]})"_s, {u"dashboard.view"_s}, 0},
        {u"settings.changed"_s, uR"({"kind":"settings"})"_s, {u"units.get"_s, u"dashboard.view"_s}, 0},
        {u"settings.changed"_s, uR"({"kind":"profile"})"_s, {u"dashboard.view"_s}, 0},
        {u"settings.changed"_s, uR"({"kind":"appearance"})"_s, {}, 0},
        {u"settings.changed"_s, uR"({"kind":3})"_s, {}, 0},
        {u"startup.progress"_s, u"{}"_s, {}, 0},
        {u"widgets.layout.changed"_s, uR"({"layout":{"version":1,"pages":{}},"origin":"x"})"_s, {}, 0},
    };
    loadWith(answer());
    for (const Case& c : cases) {
        const qsizetype before = backend.calls().size();
        told = 0;
        auto task = store->handle(c.name, JSONValue::parse(c.data.toUtf8()));
        // Cutting off the earlier calls leaves those caused by this event.
        QStringList sent = backend.methods().mid(before);
        EXPECT_EQ(sent, c.methods) << c.name.toStdString() << c.data.toStdString();
        EXPECT_EQ(told, c.told) << c.name.toStdString();
        // The load is finished before the next event, so that cases do not overlap.
        if (!sent.isEmpty())
            Fake::answerJSON(lastCall(u"dashboard.view"_s), answer());
    }
    // Demo data changed by the core itself is nothing to tell the link peers.
    loadWith(answer().replace(u"\"demo\":false"_s, u"\"demo\":true"_s));
    told = 0;
    auto task = store->handle(u"health.dataChanged"_s, JSONValue());
    EXPECT_EQ(told, 0);
}

TEST_F(DashboardStoreTest, PeriodSnapsToTheOfferedRanges)
{
    struct Case {
        qint64 requested;
        qint64 chosen;
    };
    // 20 is nearer to 14. 22 is eight days away from both 14 and 30 and goes to the smaller. 0 and
    // -1 are no day counts to snap and pass unchanged.
    for (const Case& c : {Case{20, 14}, Case{22, 14}, Case{0, 0}, Case{-1, -1}}) {
        auto task = store->selectDays(c.requested);
        EXPECT_EQ(store->days(), c.chosen) << c.requested;
        EXPECT_EQ(lastCall(u"dashboard.view"_s)->params,
                  JSONValue::parse(QStringLiteral(
                                                             R"({"days":%1,"compare":null})").arg(c.chosen).toUtf8()));
    }
    // With an answer its ranges are the options.
    Fake::answerJSON(lastCall(u"dashboard.view"_s), answer());
    // 60 is 32 days from 28 but 31 from 91, so the larger range wins. Without a positive range to
    // choose from, the request stays as it is.
    EXPECT_EQ(DashboardStore::nearestRange(60, {7, 28, 91}), 91);
    EXPECT_EQ(DashboardStore::nearestRange(5, {-1, 0}), 5);

    const qsizetype before = backend.calls().size();
    // Preselecting snaps like a normal choice, 100 to 30, but sends no request.
    store->preselect(100);
    EXPECT_EQ(store->days(), 30);
    EXPECT_EQ(backend.calls().size(), before);
}

TEST_F(DashboardStoreTest, ComparisonTravelsInItsCoreFormAndFollowsTheAnswer)
{
    auto apply = store->applyCompare({CompareKind::lastYear, u"2024-01-01"_s, u"2024-01-14"_s});
    // The days given with lastYear are left out of the request; the custom kind below does send
    // them.
    EXPECT_EQ(lastCall(u"dashboard.view"_s)->params, JSONValue::parse(R"({"days":14,"compare":{"kind":"lastYear"}})"));
    EXPECT_FALSE(store->canEditCompare());
    Fake::answerJSON(lastCall(u"dashboard.view"_s), answer());
    // The answer names no active comparison, so the store gives up the one it asked for.
    EXPECT_EQ(store->compare(), std::nullopt);
    EXPECT_TRUE(store->canEditCompare());

    auto custom = store->applyCompare({CompareKind::custom, u"2024-01-01"_s, u"2024-01-14"_s});
    EXPECT_EQ(
        lastCall(u"dashboard.view"_s)->params,
        JSONValue::parse(R"({"days":14,"compare":{"kind":"custom","fromDay":"2024-01-01","toDay":"2024-01-14"}})"));
    Fake::answerJSON(lastCall(u"dashboard.view"_s),
                     answer({}, uR"(,"compare":{"active":{"kind":"custom","fromDay":"a","toDay":"b","chip":"c"},)"
                                uR"("dialog":{"live":"l","liveFrom":"f","liveTo":"t","locale":"de","options":[]}})"_s));
    // The days come from the answer, not from the request, so the store shows what the core really
    // compared.
    EXPECT_EQ(store->compare(), (CompareRequest{CompareKind::custom, u"a"_s, u"b"_s}));

    auto cleared = store->clearCompare();
    EXPECT_EQ(lastCall(u"dashboard.view"_s)->params, JSONValue::parse(R"({"days":14,"compare":null})"));
}

TEST_F(DashboardStoreTest, DismissedBannersStayHiddenForTheirKey)
{
    const QString banner = uR"(,"eveningTension":{"dismissKey":"%1","title":"t","body":"b","nights":[],"note":"n",)"
                           uR"("dismissLabel":"d"})"_s;
    // Without a banner there is no key to remember, so nothing may be stored.
    store->dismiss(DashboardBanner::eveningTension);
    EXPECT_FALSE(defaults.contains(u"dashboard.dismissed.eveningTension"_s));

    loadWith(answer({}, banner.arg(u"k1"_s)));
    ASSERT_TRUE(store->visibleEveningTension());
    store->dismiss(DashboardBanner::eveningTension);
    EXPECT_FALSE(store->visibleEveningTension());
    EXPECT_EQ(defaults.string(u"dashboard.dismissed.eveningTension"_s), u"k1"_s);

    // A new store finds the key in the same defaults and keeps the banner hidden.
    store = makeStore();
    loadWith(answer({}, banner.arg(u"k1"_s)));
    EXPECT_TRUE(store->isDismissed(DashboardBanner::eveningTension));
    // A different key means a new occasion, so the banner appears again.
    loadWith(answer({}, banner.arg(u"k2"_s)));
    EXPECT_TRUE(store->visibleEveningTension());
    EXPECT_FALSE(store->isDismissed(DashboardBanner::sourceGap));
}

TEST_F(DashboardStoreTest, NoticesAndErrorTexts)
{
    loadWith(answer(uR"({"id":"emptyCharts","text":"Leer"})"_s,
                    uR"(,"emptyPeriod":{"text":"Keine Daten"},"allHidden":{"text":"a","linkLabel":"l"})"_s));
    // Both hints are present, and the one for hidden sections takes precedence over the empty
    // period.
    EXPECT_TRUE(std::holds_alternative<AllHiddenHint>(*store->notice()));
    loadWith(answer(uR"({"id":"emptyCharts","text":"Leer"})"_s, uR"(,"emptyPeriod":{"text":"Keine Daten"})"_s));
    EXPECT_TRUE(std::holds_alternative<EmptyPeriodHint>(*store->notice()));
    // The answer has an emptyCharts section here, so the hint is not repeated for the page.
    // Without that section, below, the page shows it.
    EXPECT_EQ(store->pageNotice(), std::nullopt);
    loadWith(answer({}, uR"(,"emptyPeriod":{"text":"Keine Daten"})"_s));
    EXPECT_TRUE(store->pageNotice());

    EXPECT_EQ(store->errorText(RPCError(-1, u"Broken"_s)), u"Fehler"_s);
    // The message decides, not the code: the same -32000 with another message gives the general
    // text.
    EXPECT_EQ(store->errorText(RPCError(-32000, u"FileLockTimeoutError"_s)), u"main.shared.busy"_s);
    EXPECT_EQ(store->errorText(RPCError(-32000, u"Whatever"_s)), u"Fehler"_s);
    EXPECT_EQ(store->errorText(std::runtime_error("x")), u"Fehler"_s);
}
