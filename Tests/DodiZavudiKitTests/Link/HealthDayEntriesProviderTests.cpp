/*
 * Tests how sleep spans become day entries for the link and which calendar day the provider asks
 * the core about. A fake source records the requested days and returns fixed spans or fails, while
 * the clock and time zone are passed in. Conversion is checked directly first, then through the
 * provider. A missing or failing source must end in an empty list and not in an error.
 */
#include "DodiZavudiKit/Link/HealthDayEntriesProvider.h"

#include "DodiZavudiKit/Backends/RPCError.h"

#include "TestSupport/RunTask.h"
#include "TestSupport/Zurich.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using BramwickLinkCore::LinkDay;
using BramwickLinkCore::LinkDayEntry;
using BramwickLinkCore::LinkOpenTarget;

namespace {

// Stands in for the core. The day is noted before a failure is thrown, so a test can tell a failed
// request from one that was never made; the list is mutable because daySleep is const.
class FakeSleep : public HealthDaySleepSource {
public:
    QCoro::Task<QList<HealthSleepSpan>> daySleep(QString day) const override
    {
        asked.append(day);
        if (fail)
            throw RPCError::timeout();
        co_return spans;
    }
    QList<HealthSleepSpan> spans;
    bool fail = false;
    mutable QStringList asked;
};

} // namespace

TEST(HealthDayEntriesProvider, SpansBecomeSleepEntries)
{
    const qint64 end = QDateTime(QDate(2026, 3, 2), QTime(6, 13), zurich).toMSecsSinceEpoch();
    const qint64 start = QDateTime(QDate(2026, 3, 1), QTime(22, 41), zurich).toMSecsSinceEpoch();
    struct Case {
        qint64 minutes;
        QString detail;
    };
    // The text comes from the minutes field and not from the distance between start and end: 22:41
    // to 06:13 is 452 minutes, or 7h32, but the same span with 45 minutes must read 0h45. Minutes
    // are padded to two digits, hours are not.
    for (const Case& c :
         {Case{452, QStringLiteral("7h32")}, Case{45, QStringLiteral("0h45")}, Case{600, QStringLiteral("10h00")}}) {
        const QList<LinkDayEntry> entries = HealthDayEntriesProvider::entries({{start, end, c.minutes}});
        ASSERT_EQ(entries.size(), 1);
        EXPECT_EQ(entries[0].detail, c.detail);
        EXPECT_EQ(entries[0].id, QStringLiteral("sleep:") + QString::number(end));
        EXPECT_EQ(entries[0].title, QStringLiteral("Schlaf"));
        EXPECT_EQ(entries[0].open, (LinkOpenTarget{QStringLiteral("dashboard"), QStringLiteral("days:7")}));
    }
    // Dropped are a span with zero minutes, one that ends where it starts and one that ends before
    // it starts.
    EXPECT_TRUE(HealthDayEntriesProvider::entries({{start, end, 0}, {end, end, 30}, {end, start, 30}}).isEmpty());
    // The id is built from the end alone, so these two spans share it although their starts differ
    // by a millisecond.
    EXPECT_EQ(HealthDayEntriesProvider::entries({{start, end, 30}, {start - 1, end, 40}}).size(),
              2); // same id twice stays
}

TEST(HealthDayEntriesProvider, YesterdayIsTheCalendarDayBeforeEvenAcrossDaylightSaving)
{
    auto source = std::make_shared<FakeSleep>();
    // Half past midnight after the night the clocks went forward: 24 h back is still 28 March.
    const QDateTime now(QDate(2026, 3, 30), QTime(0, 30), zurich);
    HealthDayEntriesProvider provider(
        QStringLiteral("health"),
                       QStringLiteral("1.0"),
                                      [source]() -> QCoro::Task<std::shared_ptr<const HealthDaySleepSource>> {
                                          co_return source;
                                      },
                                      [now] { return now; }, zurich);
    TestSupport::runTask(provider.dayEntries(LinkDay::yesterday));
    TestSupport::runTask(provider.dayEntries(LinkDay::today));
    // Counting back 24 hours from 00:30 summer time crosses the 23-hour day and lands at 23:30
    // winter time, two dates back. Stepping by calendar date gives the expected day.
    EXPECT_EQ(source->asked, (QStringList{QStringLiteral("2026-03-29"), QStringLiteral("2026-03-30")}));
}

TEST(HealthDayEntriesProvider, NoCoreOrAFailingCoreGivesNoEntries)
{
    auto source = std::make_shared<FakeSleep>();
    // A span that would pass the conversion, one minute long with minutes set to 1, so an empty
    // result must come from the failure.
    source->spans = {{0, 60'000, 1}};
    source->fail = true;
    // Captured by reference and switched on later, which shows that the provider asks for its
    // source on each call and does not remember that there was none.
    bool haveCore = false;
    HealthDayEntriesProvider provider(
        QStringLiteral("health"),
                       QStringLiteral("1.0"),
                                      [source,
                                       &haveCore]() -> QCoro::Task<std::shared_ptr<const HealthDaySleepSource>> {
                                          co_return haveCore ? source : std::shared_ptr<const HealthDaySleepSource>();
                                      },
                                      [] { return QDateTime::currentDateTimeUtc(); }, zurich);
    EXPECT_TRUE(TestSupport::runTask(provider.dayEntries(LinkDay::today)).isEmpty());
    EXPECT_TRUE(source->asked.isEmpty());
    haveCore = true;
    EXPECT_TRUE(TestSupport::runTask(provider.dayEntries(LinkDay::today)).isEmpty());
    EXPECT_EQ(source->asked.size(), 1);
}
