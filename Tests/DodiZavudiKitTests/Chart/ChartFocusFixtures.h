/*
 * Builds JSON answers for the chart focus calls and a fixture that plays them to a
 * ChartFocusStore. The small builders nest: a workout focus is a general focus with workouts and
 * sport added, and the workouts contain a detail. A test opens a section through the fixture,
 * which starts the load and answers the pending backend call with such a text.
 */
#pragma once

#include "DashboardFixtures.h"
#include "TestSupport/FakeDashboardBackend.h"

#include "DodiZavudiKit/Chart/ChartFocusStore.h"

#include "TestSupport/ManualClock.h"

#include <gtest/gtest.h>

// Focus answers and a store over the fake backend and a manual clock.
namespace ChartFocusFixtures {

// Days count from 1 and are padded, so days(2) gives 2025-03-01 and 2025-03-02. Above 31 the dates
// would no longer exist.
inline QStringList days(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QStringLiteral("2025-03-%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    return list;
}

inline QString stats(const QString& range) { return QStringLiteral(R"({"range":"%1"})").arg(range); }

inline QString detail(const QString& start, const QString& extrasKey = QString())
{
    // Without a key the member is left out altogether, not sent as an empty string.
    const QString key = extrasKey.isEmpty() ? QString() : QStringLiteral(R"(,"extrasKey":"%1")").arg(extrasKey);
    return QStringLiteral(R"({"start":"%1","title":"Lauf %1","line":"5 km"%2})").arg(start, key);
}

// Workouts w1 (day 1, first) and w2 (day 2), showing the detail of `shown`.
inline QString workouts(const QString& shown = QStringLiteral("w1"), const QString& extrasKey = QString())
{
    // Both values are passed in one arg() call, so a percent sign within the inserted detail is
    // not taken for another placeholder.
    return QStringLiteral(R"({"meta":"m","kpis":[],"foot":[],"list":[],"dayOf":{"w1":"2025-03-01","w2":"2025-03-02"},)"
                          R"("firstByDay":{"2025-03-01":"w1","2025-03-02":"w2"},"first":"w1","selected":"%1",)"
                          R"("detail":%2})")
                              .arg(shown, detail(shown, extrasKey));
}

inline const QString sport =
    QStringLiteral(
    R"({"tabsLabel":"Sport","tabs":[{"id":"all","label":"Alle"},{"id":"run","label":"Laufen"},)"
    R"({"id":"swim","label":"Schwimmen"}],"all":[],"sports":{}})");

inline QString calendar(const QString& sportId)
{
    // Holds only w2 on day 2, whatever the sport, so w1 and its day are missing compared with the
    // full workout list.
    return QStringLiteral(R"({"sport":"%1","heatmap":{"tone":"g","weekdayLabels":[],"months":[],"tabs":{}},)"
                          R"("dayOf":{"w2":"2025-03-02"},"firstByDay":{"2025-03-02":"w2"},"first":"w2"})")
                              .arg(sportId);
}

// `extra` adds members, each starting with a comma.
inline QString focus(const QString& section, const QString& tab, int points, const QString& statsRange,
                     const QString& extra = QString())
{
    // The tab and the stats go in unquoted because they are JSON objects already. `extra` lands
    // just before the closing brace, hence its leading comma.
    return QStringLiteral(R"({"section":"%1","title":"T","tabs":[{"id":"a","label":"A"},{"id":"b","label":"B"}],)"
                          R"("tab":%2,"tools":{},"zoomable":true,"keysHint":"k","stats":%3%4})")
                              .arg(section, DashboardFixtures::chartTab(tab, days(points)), stats(statsRange), extra);
}

inline QString workoutFocus(const QString& shown = QStringLiteral("w1"), const QString& extrasKey = QString())
{
    // Always tab a with seven points and stats for the whole range; only the shown workout and its
    // extras key vary.
    return focus(QStringLiteral("workoutChart"), QStringLiteral("a"), 7,
                                        QStringLiteral("all"), QStringLiteral(R"(,"workouts":%1,"sport":%2)").arg(
                                                                   workouts(shown, extrasKey), sport));
}

} // namespace ChartFocusFixtures

class ChartFocusStoreTest : public ::testing::Test {
protected:
    using Fake = TestSupport::FakeDashboardBackend;
    using Store = DodiZavudiKit::ChartFocusStore;

    Fake::CallRef last(const QString& method) { return backend.last(method); }

    // Opens the section and answers its load.
    void openWith(DodiZavudiKit::ChartSectionID section, const QString& answer)
    {
        // The load has to be started first, since last() can only find a chart.focus call that has
        // been made. The task is kept until the answer has been given.
        auto task = store->open(section, QStringLiteral("a"));
        Fake::answerJSON(last(QStringLiteral("chart.focus")), answer);
    }

    void openSleep(int points = 10)
    {
        openWith(
            DodiZavudiKit::ChartSectionID::sleep,
            ChartFocusFixtures::focus(QStringLiteral("sleep"), QStringLiteral("a"), points, QStringLiteral("all")));
    }

    // The store is built on the backend, the clock and `consent`, so it stays below them: members
    // are created in this order and destroyed in reverse.
    Fake backend;
    Platform::ManualClock clock;
    // Read through the store's callback at each query, so a test can change it after the store has
    // been made.
    bool consent = true;
    std::unique_ptr<Store> store = std::make_unique<Store>(
        backend, std::chrono::milliseconds(150), [this] { return consent; }, clock);
};
