/*
 * Checks how day band entries are gathered from this app and its siblings, ordered and cut to one
 * day, and how their texts are built. The source gets its data through two callbacks, own and
 * sibling, which the tests fill with small coroutines. In the gathering test these wait on gates,
 * so the test decides who finishes first. The current time is passed in as an argument, with 10
 * June 2026 as today, so the results do not depend on the real date.
 */
#include "BramwickUI/Family/DayBandSource.h"
#include "BramwickUI/Family/DayBandStrings.h"
#include "Gate.h"
#include "TestSupport/RunTask.h"
#include "TestSupport/Zurich.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace BramwickUI;
using BramwickTokens::FamilyApp;
using BramwickUICore::DayBandKind;
using BramwickUICore::LinkDayChoice;

namespace {

// The day is a day of June 2026: at(10, 15) is 10 June, 15:00 in Zurich.
QDateTime at(int day, int hour, int minute = 0) { return QDateTime(QDate(2026, 6, day), QTime(hour, minute), zurich); }

// Leaves the first and last fields empty, which is also how a sibling's entry is expected to look
// after gathering.
DayBandEntry entry(FamilyApp app, DayBandKind kind, QString title, QDateTime start,
                   std::optional<QDateTime> end = std::nullopt, std::optional<QString> detail = std::nullopt)
{
    return {std::nullopt, app, kind, start, end, title, detail, std::nullopt};
}

// For meetings and payments a detail takes the place of the title; for a span it follows the
// title. An empty detail adds no separator, and a meeting without a detail falls back to its
// title, giving "Termin · Horalind".
TEST(DayBandEntry, TipLeadsWithTheDetailOfMeetingsAndPayments)
{
    struct Case {
        DayBandKind kind;
        std::optional<QString> detail;
        QString tip;
    };
    const Case cases[] = {
        {DayBandKind::meeting, "Raum 3", "Raum 3 · Horalind"},
        {DayBandKind::payment, "CHF 12", "CHF 12 · Horalind"},
        {DayBandKind::span, "Raum 3", "Termin · Raum 3 · Horalind"},
        {DayBandKind::span, "", "Termin · Horalind"},
        {DayBandKind::meeting, std::nullopt, "Termin · Horalind"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entry(FamilyApp::horalind, c.kind, "Termin", at(10, 9), at(10, 10), c.detail).tip("Horalind"), c.tip);
}

TEST(DayBandStrings, AppNameFallsBackToTheIdentifierWord)
{
    DayBandStrings strings = DayBandStrings::german();
    EXPECT_EQ(strings.appName(FamilyApp::backTrail), "Backtrail");
    EXPECT_EQ(DayBandStrings::defaultAppNames().size(), 11);
    // With the name gone from the map, the lookup yields the raw word "fennow" instead of an empty
    // text.
    strings.appNames.remove(FamilyApp::fennow);
    EXPECT_EQ(strings.appName(FamilyApp::fennow), "fennow");
}

TEST(DayBandSource, GathersEveryAnswerInTheOrderTheyFinishThenSortsAndClips)
{
    // Looking up a gate creates it, so the size of the hash tells how many apps have been asked so
    // far.
    auto gates = std::make_shared<QHash<FamilyApp, Gate>>();
    DayBandSource source;
    source.siblings = {FamilyApp::fennow, FamilyApp::ledra, FamilyApp::glimra};
    int ownCalls = 0;
    source.own = [&ownCalls, gates](LinkDayChoice) -> QCoro::Task<QList<DayBandEntry>> {
        ++ownCalls;
        co_await (*gates)[FamilyApp::dodiZavudi].wait();
        co_return QList<DayBandEntry>{entry(FamilyApp::dodiZavudi, DayBandKind::sleep, "Schlaf", at(9, 23), at(10, 7))};
    };
    source.sibling = [gates](FamilyApp app, LinkDayChoice) -> QCoro::Task<std::optional<QList<DayBandEntry>>> {
        co_await (*gates)[app].wait();
        // No answer at all, unlike an empty list. It must neither add an entry nor hold up the
        // others.
        if (app == FamilyApp::glimra)
            co_return std::nullopt;
        // Claims to come from lumoChat and fills every optional field except the end. The result
        // must carry the app that was asked and keep neither the first field, the detail nor the
        // target. The title holds the asked app's word, so the entry can still be traced.
        DayBandEntry lied{"secret",     FamilyApp::lumoChat, DayBandKind::marker, at(10, 12),
                          std::nullopt, rawValue(app),       "private",           DayBandOpenTarget{"view", "1"}};
        co_return QList<DayBandEntry>{lied};
    };

    // The task runs up to its first wait as soon as it is called, so the calls can be counted
    // before any gate opens.
    QCoro::Task<QList<DayBandEntry>> gathering = source.entries(LinkDayChoice::today, at(10, 15), zurich);
    EXPECT_EQ(ownCalls, 1);
    EXPECT_EQ(gates->size(), 4); // everybody was asked at once
    // The timers fire only once an event loop runs. Here ledra is released before fennow although
    // the siblings list names fennow first, which tells order of finishing from order of asking.
    for (FamilyApp app : {FamilyApp::ledra, FamilyApp::glimra, FamilyApp::dodiZavudi, FamilyApp::fennow})
        QTimer::singleShot(0, [gates, app] { (*gates)[app].release(); });
    const QList<DayBandEntry> entries = TestSupport::runTask(std::move(gathering));

    const QList<DayBandEntry> expected{
        entry(FamilyApp::dodiZavudi, DayBandKind::sleep, "Schlaf", at(10, 0), at(10, 7)),
        // Equal start and kind: the order of finishing holds, ledra before fennow.
        entry(FamilyApp::ledra, DayBandKind::marker, "ledra", at(10, 12)),
        entry(FamilyApp::fennow, DayBandKind::marker, "fennow", at(10, 12)),
    };
    EXPECT_EQ(entries, expected);
}

// With now at 10:00, the recording without an end that began at 07:00 is closed at 10:00, while a
// marker without an end stays a single point. At 08:00 the marker sorts before the span. The
// payment on 11 June is dropped, but the meeting at 20:00 stays, since later today still belongs
// to the day.
TEST(DayBandSource, ClipSortsByStartThenKindAndDropsWhatLiesOutsideTheDay)
{
    const QList<DayBandEntry> input{
        entry(FamilyApp::fennow, DayBandKind::span, "span", at(10, 8), at(10, 9)),
        entry(FamilyApp::fennow, DayBandKind::marker, "marker", at(10, 8)),
        entry(FamilyApp::fennow, DayBandKind::recording, "running", at(10, 7)),
        entry(FamilyApp::fennow, DayBandKind::payment, "tomorrow", at(11, 1)),
        entry(FamilyApp::fennow, DayBandKind::meeting, "planned", at(10, 20), at(10, 21)),
    };
    const QList<DayBandEntry> expected{
        entry(FamilyApp::fennow, DayBandKind::recording, "running", at(10, 7), at(10, 10)),
        entry(FamilyApp::fennow, DayBandKind::marker, "marker", at(10, 8)),
        entry(FamilyApp::fennow, DayBandKind::span, "span", at(10, 8), at(10, 9)),
        entry(FamilyApp::fennow, DayBandKind::meeting, "planned", at(10, 20), at(10, 21)),
    };
    EXPECT_EQ(DayBandSource::clip(input, LinkDayChoice::today, at(10, 10), zurich), expected);
}

TEST(DayBandSource, WithoutSiblingsOnlyTheOwnEntriesCount)
{
    DayBandSource source;
    source.own = [](LinkDayChoice day) -> QCoro::Task<QList<DayBandEntry>> {
        // The entry always lies on 9 June and carries the requested day as its title. Asking for
        // today therefore clips it away, and asking for yesterday shows that the choice reached
        // the callback.
        co_return QList<DayBandEntry>{
            entry(FamilyApp::dodiZavudi, DayBandKind::span, rawValue(day), at(9, 10), at(9, 11))};
    };
    EXPECT_TRUE(TestSupport::runTask(source.entries(LinkDayChoice::today, at(10, 10), zurich)).isEmpty());
    const QList<DayBandEntry> yesterday =
        TestSupport::runTask(source.entries(LinkDayChoice::yesterday, at(10, 10), zurich));
    ASSERT_EQ(yesterday.size(), 1);
    EXPECT_EQ(yesterday[0].title, "yesterday");
}

} // namespace
