#include "TestSupport/RunTask.h"
#include "TestSupport/StandInCore.h"

#include "DodiZavudiKit/Core/Client/CoreClient.h"
#include "DodiZavudiKit/HealthImport/AppleRecordMapper.h"
#include "DodiZavudiKit/HealthImport/Slice/SliceDemoSource.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

struct MappedDays {
    QStringList days;
    QList<AppleRecord> records;
    QHash<QString, qint64> asleepMinutes; // by the day a night ends on
};

// The phone's demo data of the last `count` days, mapped as the importer maps it.
MappedDays mappedDemoDays(int count)
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDate today = QDate::currentDate();
    // The window runs from local midnight to local midnight. With a count of 30 it starts 29 days
    // before today and ends at the start of tomorrow, so today is included whole.
    const HealthDayPlan::Interval window{today.addDays(1 - count).startOfDay(zone), today.addDays(1).startOfDay(zone)};
    const SliceDemoSource source(zone);
    const AppleRecordMapper mapper(zone);
    MappedDays mapped;
    // Counting down puts the oldest day first, which the test relies on when it takes the last
    // entry as today.
    for (int back = count - 1; back >= 0; --back)
        mapped.days.append(today.addDays(-back).toString(u"yyyy-MM-dd"_s));
    for (const HealthSampleSnapshot& sample : source.samplesIn(window)) {
        // The mapper gives no record for samples it does not accept, so there may be fewer records
        // than samples.
        if (const std::optional<AppleRecord> record = mapper.record(sample))
            mapped.records.append(*record);
        // A span from 23:00 to 06:00 counts in full for the day of the morning. Seconds beyond
        // whole minutes are dropped per sample, not from the night's sum.
        if (sample.category && sample.category->startsWith(u"asleep"_s))
            mapped.asleepMinutes[sample.end.toTimeZone(zone).date().toString(u"yyyy-MM-dd"_s)] +=
                sample.start.secsTo(sample.end) / 60;
    }
    for (const HealthWorkoutSnapshot& workout : source.workoutsIn(window))
        mapped.records.append(mapper.record(workout));
    return mapped;
}

// The pointer leads into the view's own list, so the view must outlive it; null means that no
// entry has this id.
const DashboardKPI* kpi(const DashboardView& view, const QString& id)
{
    const auto found =
        std::find_if(view.kpis.begin(), view.kpis.end(), [&](const DashboardKPI& k) { return k.id == id; });
    return found == view.kpis.end() ? nullptr : &*found;
}

} // namespace

// Mapped records go through the real core channel into the stand-in, which then draws its dashboard from them.
TEST(AppleImportStandInTest, ImportedDaysReplaceTheDemoAndComeBackInTheDashboard)
{
    if (!TestSupport::StandInCore::bundled())
        GTEST_SKIP() << "the stand-in core is not bundled";
    // Declared before the client, the core is destroyed after it.
    TestSupport::StandInCore core;
    const CoreClient client(core.start());
    TestSupport::runTask(core.backend->startDemo(std::chrono::milliseconds(30s)), 120s);

    const MappedDays mapped = mappedDemoDays(30);
    // Without records the later checks would say nothing about the import.
    ASSERT_FALSE(mapped.records.isEmpty());
    const AppleImportResult first =
        TestSupport::runTask(client.importAppleDays(mapped.days, mapped.records,
                                                    QString::fromUtf8(QTimeZone::systemTimeZone().id()), true, 60s),
                             90s);
    EXPECT_EQ(first.days, 30);
    EXPECT_GT(first.written, 0);
    EXPECT_LE(first.written, mapped.records.size()); // records of days not asked for are not kept
    EXPECT_EQ(first.removed, 0);

    const DashboardView view = TestSupport::runTask(client.dashboard(30, std::nullopt, false, 60s), 90s);
    EXPECT_FALSE(view.demo);
    EXPECT_TRUE(view.hasData);
    for (const QString& id : {u"steps"_s, u"sleep"_s, u"restingHr"_s, u"weight"_s}) {
        SCOPED_TRACE(id.toStdString());
        const DashboardKPI* found = kpi(view, id);
        ASSERT_NE(found, nullptr);
        EXPECT_FALSE(found->value.isEmpty());
    }

    const QString lastNight = mapped.days.last();
    const QList<HealthSleepSpan> nights = TestSupport::runTask(client.daySleep(lastNight), 30s);
    ASSERT_EQ(nights.size(), 1);
    // The total must match the minutes summed from the samples, so a span credited to the wrong
    // day shows up here.
    EXPECT_EQ(nights.first().minutes, mapped.asleepMinutes.value(lastNight));

    // The same days again replace what the first import stored.
    const AppleImportResult again =
        TestSupport::runTask(client.importAppleDays(mapped.days, mapped.records,
                                                    QString::fromUtf8(QTimeZone::systemTimeZone().id()), false, 60s),
                             90s);
    EXPECT_EQ(again.written, first.written);
    // As many records are removed as the first import wrote, so nothing of it stays behind as a
    // duplicate.
    EXPECT_EQ(again.removed, first.written);
}
