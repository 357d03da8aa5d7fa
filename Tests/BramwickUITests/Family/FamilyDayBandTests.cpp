/*
 * Drives a day band widget through its loads by hand: a source records each request and holds it
 * at a gate until the test answers, while a manual clock decides when a minute turns. Because
 * answers arrive when the test chooses, it can hide, switch or destroy the band in between. The
 * same fixture checks the mode kept in the preferences file and the layout of the overlay that
 * carries the band.
 */
#include "BramwickUI/ClickableControl.h"
#include "BramwickUI/Family/DayBand.h"
#include "BramwickUI/Family/FamilyDayBand.h"
#include "BramwickUI/Family/FamilyDayBandOverlay.h"
#include "Gate.h"
#include "KitTestSupport.h"
#include "Platform/Defaults.h"
#include "TestSupport/AccessibleLookup.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/Zurich.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace BramwickUI;
using namespace std::chrono_literals;
using BramwickTokens::FamilyApp;
using BramwickUICore::DayBandKind;
using BramwickUICore::LinkDayChoice;

namespace {

// Each load asks `own` once; the test answers the loads one by one, in any order.
struct Loads {
    QList<LinkDayChoice> asked;
    QList<std::shared_ptr<Gate>> gates;

    DayBandSource source()
    {
        DayBandSource source;
        source.own = [this](LinkDayChoice day) -> QCoro::Task<QList<DayBandEntry>> {
            asked.append(day);
            // The list and the suspended coroutine both hold the gate, so a load can still be
            // answered after its band has been destroyed.
            auto gate = std::make_shared<Gate>();
            gates.append(gate);
            // Taken before the wait, as later loads make the list grow. Titles count from one and
            // answer() from zero: answer(0) delivers "load 1".
            const qsizetype number = gates.size();
            // Past this point the coroutine uses its parameter and locals, not the captured
            // pointer, so it does not depend on the lambda still existing.
            co_await gate->wait();
            const QDateTime start(QDate(2026, 6, day == LinkDayChoice::today ? 10 : 9), QTime(8, 0), zurich);
            co_return QList<DayBandEntry>{{std::nullopt, FamilyApp::dodiZavudi, DayBandKind::span, start,
                                           start.addSecs(600), QStringLiteral("load %1").arg(number)}};
        };
        return source;
    }
    void answer(qsizetype load)
    {
        gates.at(load)->release();
        QCoreApplication::processEvents(); // the gathering resumes on the next turn
    }
};

class FamilyDayBandTest : public KitTest::KitFixture {
protected:
    QTemporaryDir folder;
    Platform::Defaults suite{folder.filePath(QStringLiteral("family.json"))};
    Platform::ManualClock clock;
    Loads loads;
    // Declared last, so it goes first on teardown, while the loads, clock and defaults it was made
    // with still exist.
    std::unique_ptr<FamilyDayBand> band;

    void SetUp() override
    {
        KitTest::KitFixture::SetUp();
        clock.setCurrentDateTime(QDateTime(QDate(2026, 6, 10), QTime(12, 34, 56), zurich));
    }
    void make()
    {
        band = std::make_unique<FamilyDayBand>(loads.source(), DayBandStrings::german(), nullptr, suite, clock, zurich);
    }
    // The timeline the family band shows.
    DayBand* timeline() const { return band->findChild<DayBand*>(); }
    // Needs a band from make() that is still held here; the pointer is null after a reset or
    // release.
    QStringList titles() const
    {
        QStringList shown;
        for (const DayBandEntry& entry : timeline()->entries())
            shown.append(entry.title);
        return shown;
    }
    // Takes whole seconds; a test that needs milliseconds calls clock.advance itself.
    void advance(std::chrono::seconds by)
    {
        clock.advance(by);
        clock.setCurrentDateTime(clock.currentDateTime().addSecs(by.count()));
    }
};

TEST_F(FamilyDayBandTest, LoadsOnlyWhileVisibleThenAtEveryTurnOfTheMinute)
{
    make();
    EXPECT_TRUE(loads.asked.isEmpty());
    band->setWindowVisible(true);
    ASSERT_EQ(loads.asked.size(), 1);
    loads.answer(0);
    EXPECT_EQ(titles(), QStringList{"load 1"});
    // 12:34:56 waits 4 s for 12:35.
    advance(3s);
    EXPECT_EQ(loads.asked.size(), 1);
    advance(1s);
    ASSERT_EQ(loads.asked.size(), 2);
    loads.answer(1);
    EXPECT_EQ(titles(), QStringList{"load 2"});

    band->setWindowVisible(false);
    // Two turns of the minute pass while hidden, and neither may load.
    advance(120s);
    EXPECT_EQ(loads.asked.size(), 2);
    band->setWindowVisible(true);
    EXPECT_EQ(loads.asked.size(), 3); // at once on showing again
}

TEST_F(FamilyDayBandTest, ALoadThatEndsRightAtTheMinuteWaitsAtLeastOneSecond)
{
    // 200 ms remain until 12:35, but the next load comes after a full second: 999 ms bring
    // nothing, one more brings the second load.
    clock.setCurrentDateTime(QDateTime(QDate(2026, 6, 10), QTime(12, 34, 59, 800), zurich));
    make();
    band->setWindowVisible(true);
    loads.answer(0);
    clock.advance(999ms);
    EXPECT_EQ(loads.asked.size(), 1);
    clock.advance(1ms);
    EXPECT_EQ(loads.asked.size(), 2);
}

TEST_F(FamilyDayBandTest, ResultsOfAnOldKeyAreDropped)
{
    make();
    band->setWindowVisible(true);
    // Hidden during the load: its answer no longer counts.
    band->setWindowVisible(false);
    loads.answer(0);
    EXPECT_TRUE(titles().isEmpty());

    band->setWindowVisible(true);
    loads.answer(1);
    EXPECT_EQ(titles(), QStringList{"load 2"});
    // Switching the day empties the band at once and asks for yesterday; today's late answer is dropped.
    advance(4s);
    // The clock still stood at 12:34:56, so four seconds reach 12:35 and start a third load, which
    // stays open across the switch.
    ASSERT_EQ(loads.asked.size(), 3);
    auto* showYesterday =
        TestSupport::widgetNamed<ClickableControl>(band.get(), QStringLiteral("Gestern zeigen"), QAccessible::Button);
    ASSERT_TRUE(showYesterday);
    showYesterday->click();
    EXPECT_TRUE(titles().isEmpty());
    ASSERT_EQ(loads.asked.size(), 4);
    EXPECT_EQ(loads.asked.last(), LinkDayChoice::yesterday);
    loads.answer(2);
    EXPECT_TRUE(titles().isEmpty());
    loads.answer(3);
    EXPECT_EQ(titles(), QStringList{"load 4"});
    EXPECT_EQ(timeline()->day(), LinkDayChoice::yesterday);
    EXPECT_EQ(TestSupport::AccessibleLookup::nameOf(timeline()), QStringLiteral("Gestern"));
}

TEST_F(FamilyDayBandTest, ABandGoneDuringTheSleepOrTheLoadLeavesNothingBehind)
{
    make();
    band->setWindowVisible(true);
    loads.answer(0);
    band.reset();
    advance(10s); // the sleep ends and finds the band gone
    make();
    band->setWindowVisible(true);
    band.reset();
    // This load belonged to the second band; two requests in total means one for each band and
    // none after its end.
    loads.answer(1);
    EXPECT_EQ(loads.asked.size(), 2);
}

TEST_F(FamilyDayBandTest, OffLoadsNothingAndAWriteByAnotherInstanceSwitchesTheMode)
{
    suite.setString(FamilyPreferences::dayBandKey, QStringLiteral("off"));
    make();
    band->setWindowVisible(true);
    EXPECT_EQ(band->mode(), DayBandMode::off);
    EXPECT_EQ(band->height(), 0);
    EXPECT_TRUE(loads.asked.isEmpty());

    Platform::Defaults other(folder.filePath(QStringLiteral("family.json")));
    other.setString(FamilyPreferences::dayBandKey, QStringLiteral("slim"));
    // The change comes from a second object on the same file, so the event loop has to run until
    // it is noticed, for five seconds at most.
    EXPECT_TRUE(QTest::qWaitFor([this] { return band->mode() == DayBandMode::slim; }, 5000));
    EXPECT_EQ(band->height(), 8);
    // The window already counts as visible, so leaving the off mode starts a load by itself.
    EXPECT_EQ(loads.asked.size(), 1);
}

TEST_F(FamilyDayBandTest, OverlayReservesTheLineAndHidesTheHeaderItemsWhileOpen)
{
    make();
    QWidget header;
    auto* item = new QLabel(QStringLiteral("Teilen"), &header);
    auto* content = new QWidget;
    // The overlay gets the raw pointer, so the fixture gives up the band; `band` is null from here
    // on.
    FamilyDayBand* shown = band.release();
    FamilyDayBandOverlay overlay(content, shown, true, &header);
    overlay.resize(800, 400);
    overlay.show();
    // Eight of the 400 rows go to the slim line, leaving 392 from y = 8.
    EXPECT_EQ(content->geometry(), QRect(0, 8, 800, 392));
    EXPECT_EQ(shown->geometry().top(), 0);
    auto* timeline = shown->findChild<DayBand*>();
    KitTest::enter(timeline, {10, 4});
    QCoreApplication::processEvents();
    EXPECT_TRUE(item->isHidden());
    KitTest::leave(timeline);
    QCoreApplication::processEvents();
    EXPECT_FALSE(item->isHidden());

    suite.setString(FamilyPreferences::dayBandKey, QStringLiteral("off"));
    EXPECT_TRUE(QTest::qWaitFor([shown] { return shown->mode() == DayBandMode::off; }, 5000));
    EXPECT_EQ(content->geometry(), QRect(0, 0, 800, 400));
    EXPECT_EQ(FamilyDayBandOverlay::topReserve(false, DayBandMode::slim), 0);
}

} // namespace
