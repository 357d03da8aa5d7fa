/*
 * Gathers the health data of a selection and tells what an export of it would hold. Reading asks
 * the source for one window, and the constructor keeps only what the chosen groups cover; the
 * other methods work on that content without changing it. The counts filter by selected day, while
 * the export records and the size estimate take in all that was kept. Emptiness is derived from
 * the counts, and the estimate from the XML of each record.
 */
#include "DodiZavudiKit/HealthImport/Slice/SliceContent.h"

#include "DodiZavudiKit/HealthImport/AppleRecordMapper.h"
#include "DodiZavudiKit/HealthImport/HealthReadFailure.h"
#include "DodiZavudiKit/HealthImport/Slice/ExportXMLWriter.h"

#include <QHash>

#include <algorithm>
#include <map>

namespace DodiZavudiKit {

namespace {

QSet<QString> catalogIdentifiers(const SliceGroups& groups)
{
    QSet<QString> ids;
    for (SliceGroup group : groups)
        for (const QString& identifier : SliceGroupTypes::catalogIdentifiers(group))
            ids.insert(identifier);
    return ids;
}

} // namespace

SliceContent::SliceContent(SliceSelection selection, const QList<HealthSampleSnapshot>& samples,
                           const QList<HealthWorkoutSnapshot>& workouts)
    : m_selection(std::move(selection))
{
    const QSet<QString> ids = catalogIdentifiers(m_selection.groups);
    // Filtering here, not only in the read, holds the content to the chosen groups even when a
    // source returns other types or a caller passes its own lists.
    for (const HealthSampleSnapshot& sample : samples)
        if (ids.contains(sample.type))
            m_samples.append(sample);
    if (m_selection.groups.contains(SliceGroup::workouts))
        m_workouts = workouts;
}

// The source and the token are not copied, so both must outlive the task; the selection and the
// plan live in the coroutine itself.
QCoro::Task<SliceContent> SliceContent::read(SliceSelection selection, SliceSource& source, HealthDayPlan plan,
                                             const HealthImportToken* cancellation)
{
    const HealthDayPlan::Interval window = selection.readWindow(plan);
    QList<HealthSampleSnapshot> samples;
    // When the groups name no sample types, the source is not asked for samples at all.
    if (!catalogIdentifiers(selection.groups).isEmpty()) {
        QCoro::Task<QList<HealthSampleSnapshot>> reading = source.samples(window);
        samples = co_await std::move(reading);
    }
    QList<HealthWorkoutSnapshot> workouts;
    if (selection.groups.contains(SliceGroup::workouts)) {
        QCoro::Task<QList<HealthWorkoutSnapshot>> reading = source.workouts(window);
        workouts = co_await std::move(reading);
    }
    // Checked once, after both reads and before the content is built; with a null token the check
    // is skipped.
    if (cancellation)
        cancellation->check();
    co_return SliceContent(std::move(selection), samples, workouts);
}

QList<AppleRecord> SliceContent::records(const QTimeZone& timeZone) const
{
    const AppleRecordMapper mapper(timeZone);
    QList<HealthSampleSnapshot> samples = m_samples;
    // Sorts a copy, since the method is const and equality compares the stored order. Samples
    // equal in all three keys keep the order the source gave them.
    std::stable_sort(samples.begin(), samples.end(), [](const HealthSampleSnapshot& a, const HealthSampleSnapshot& b) {
        return std::tie(a.start, a.type, a.end) < std::tie(b.start, b.type, b.end);
    });
    QList<HealthWorkoutSnapshot> workouts = m_workouts;
    std::stable_sort(workouts.begin(), workouts.end(),
                     [](const HealthWorkoutSnapshot& a, const HealthWorkoutSnapshot& b) { return a.start < b.start; });
    return mapper.records(samples, workouts);
}

QList<SliceContent::GroupCount> SliceContent::preview(const HealthDayPlan& plan) const
{
    std::map<SliceGroup, qint64> entries;
    std::map<SliceGroup, QSet<QString>> days;
    for (const HealthSampleSnapshot& sample : m_samples) {
        const std::optional<SliceGroup> group = SliceGroupTypes::group(sample.type);
        if (!group)
            continue;
        const std::optional<HealthKitCatalog::Entry> entry = HealthKitCatalog::entry(sample.type);
        // A night counts for the day on which it ends.
        const QSet<QString> touched = entry && entry->kind == HealthKitCatalog::Kind::sleep
                                          ? QSet<QString>{plan.day(sample.end)}
                                          : plan.days(sample);
        QSet<QString> kept;
        for (const QString& day : touched)
            if (m_selection.contains(day))
                kept.insert(day);
        if (kept.isEmpty())
            continue;
        // A sample counts once however many selected days it touches: one that spans two of them
        // adds 1 to the entries and puts both days into the set.
        ++entries[*group];
        days[*group].unite(kept);
    }
    for (const HealthWorkoutSnapshot& workout : m_workouts) {
        const QString day = plan.day(workout.start);
        if (!m_selection.contains(day))
            continue;
        ++entries[SliceGroup::workouts];
        days[SliceGroup::workouts].insert(day);
    }
    QList<GroupCount> lines;
    // Goes by the chosen groups, not by the groups found, so one without data still gets a line;
    // the map's operator[] supplies its zero and its empty set.
    for (SliceGroup group : m_selection.groups)
        lines.append({group, entries[group], qint64(days[group].size())});
    return lines;
}

bool SliceContent::isEmpty(const HealthDayPlan& plan) const
{
    // Samples that touch no selected day do not count, so the stored lists can hold data while
    // this returns true. A selection without groups is empty too.
    const QList<GroupCount> lines = preview(plan);
    return std::all_of(lines.begin(), lines.end(), [](const GroupCount& line) { return line.entries == 0; });
}

qint64 SliceContent::estimateFromElementBytes(qint64 total)
{
    // One sixteenth of the padded total, but at least 1024. The branches meet without a jump: a
    // total of 15784 gives 16384 / 16 = 1024, and 159400 gives 160000 / 16 = 10000.
    const qint64 x = total + 600;
    return x >= 16384 ? x / 16 : 1024;
}

qint64 SliceContent::estimatedZipBytes(const QTimeZone& timeZone) const
{
    qint64 total = 0;
    // Maps, sorts and writes out the whole content on each call, so the cost grows with the data.
    // Sizes are in UTF-8 bytes, where a letter such as ä counts 2.
    for (const AppleRecord& record : records(timeZone))
        total += ExportXMLWriter::element(record).toUtf8().size();
    return estimateFromElementBytes(total);
}

} // namespace DodiZavudiKit
