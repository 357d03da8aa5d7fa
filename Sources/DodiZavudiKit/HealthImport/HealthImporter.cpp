/*
 * Runs the import as one coroutine job at a time: `exclusive` starts a job or joins the running
 * one, and `runJob` records how it ended. A job picks runs of days, and `importChunk` reads, maps
 * and hands over each run. Progress goes to the state file after each step of the first import, so
 * an interrupted one resumes. Steps can interleave at every co_await, so the state is loaded again
 * just before it is changed and saved. Anchors for later refreshes take effect only once the days
 * they cover have been imported.
 */
#include "DodiZavudiKit/HealthImport/HealthImporter.h"

#include "DodiZavudiKit/App/Identity/AppIdentity.h"

#include "Platform/SystemLog.h"

#include <QCoro/QCoroFuture>
#include <QElapsedTimer>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

const Platform::Logger& importLog()
{
    static const Platform::Logger logger(AppIdentity::current().logSubsystem() + u".ios"_s, u"import"_s);
    return logger;
}

Platform::LogArg seconds(const QElapsedTimer& timer)
{
    return Platform::pub(QString::number(double(timer.nsecsElapsed()) / 1e9, 'f', 6));
}

qint64 dayCount(const QList<QStringList>& runs)
{
    qint64 count = 0;
    for (const QStringList& run : runs)
        count += run.size();
    return count;
}

} // namespace

HealthImporter::HealthImporter(std::shared_ptr<HealthSampleSource> source, AppleRecordMapper mapper, HealthDayPlan plan,
                               QString stateFile, Operations operations, QObject* parent)
    : QObject(parent), m_source(std::move(source)), m_mapper(std::move(mapper)), m_plan(std::move(plan)),
      m_stateFile(std::move(stateFile)), m_operations(std::move(operations))
{
}

HealthImporter::~HealthImporter() { cancel(); }

QCoro::Task<void> HealthImporter::runFirstImport() { return exclusive(&HealthImporter::firstImportJob); }

QCoro::Task<void> HealthImporter::refresh() { return exclusive(&HealthImporter::refreshJob); }

// Only raises the flag; the job ends when it next reaches a `check` on its token.
void HealthImporter::cancel()
{
    if (m_running)
        m_running->token.cancel();
}

QCoro::Task<void> HealthImporter::cancelAndWait()
{
    // The local reference keeps the job alive during the wait, even when `runJob` clears
    // m_running.
    const std::shared_ptr<HealthImportJob> job = m_running;
    if (!job)
        co_return;
    job->token.cancel();
    try {
        QCoro::Task<void> ending = HealthImportJob::outcome(job);
        co_await std::move(ending);
    } catch (...) {
        // The job's end is all that matters here.
    }
    // Another caller may have started a new job during the wait; that one must stay registered.
    if (m_running == job)
        m_running.reset();
}

QCoro::Task<void> HealthImporter::reset()
{
    // The job has to be over before the fresh state is written, or one of its later saves could
    // bring old progress back.
    QCoro::Task<void> stopping = cancelAndWait();
    co_await std::move(stopping);
    m_stateFile.reset();
}

QCoro::Task<void> HealthImporter::exclusive(Body body)
{
    std::shared_ptr<HealthImportJob> job = m_running;
    if (!job) {
        job = HealthImportJob::make();
        // Registered before the coroutine is created, because a QCoro task starts running at once:
        // calls made from inside it must find this job, and `runJob` compares itself with
        // m_running.
        m_running = job;
        job->task.emplace(runJob(job.get(), body));
    }
    QCoro::Task<void> ending = HealthImportJob::outcome(job);
    co_await std::move(ending);
}

QCoro::Task<void> HealthImporter::runJob(HealthImportJob* job, Body body)
{
    std::exception_ptr failure;
    try {
        QCoro::Task<void> running = (this->*body)(job->token);
        co_await std::move(running);
    } catch (...) {
        // Cancellation arrives here as an exception too, so it is also reported as failed.
        failure = std::current_exception();
        report(HealthImportProgress::Phase::failed, 0, 0);
    }
    // Cleared before `end`, so that a woken waiter can start a new job. Dropping this reference
    // cannot destroy the job on the spot, as its deleter is deleteLater, so the raw pointer still
    // holds for the call below.
    if (m_running.get() == job)
        m_running.reset();
    job->end(failure);
}

QCoro::Task<void> HealthImporter::firstImportJob(const HealthImportToken& token) { return firstImportBody(token); }

QCoro::Task<void> HealthImporter::refreshJob(const HealthImportToken& token) { return refreshBody(true, token); }

QCoro::Task<void> HealthImporter::sendProfile()
{
    try {
        QCoro::Task<HealthProfileSnapshot> reading = m_source->profile();
        const HealthProfileSnapshot profile = co_await std::move(reading);
        QCoro::Task<void> sending = m_operations.importProfile(profile);
        co_await std::move(sending);
    } catch (...) {
        // The profile is a courtesy; the import goes on without it.
    }
}

// Wraps one of two parallel steps so that awaiting it does not throw. The first error is kept and
// stops the sibling through the group token; the cancellation this causes in the sibling comes
// second and is dropped.
QCoro::Task<void> HealthImporter::groupStep(QCoro::Task<void> step, HealthImportToken& group,
                                            std::exception_ptr& firstError)
{
    try {
        co_await std::move(step);
    } catch (...) {
        if (!firstError)
            firstError = std::current_exception();
        group.cancel();
    }
}

QCoro::Task<void> HealthImporter::firstImportBody(const HealthImportToken& token)
{
    if (load().firstImportComplete) {
        QCoro::Task<void> refreshing = refreshBody(true, token);
        co_await std::move(refreshing);
        co_return;
    }
    QElapsedTimer timer;
    timer.start();

    HealthImportState state = load();
    // The day the import began is kept in the state. A run resumed on a later day then cuts the
    // same chunks, which the stored progress depends on.
    if (!state.firstImportToday) {
        state.firstImportToday = m_operations.today();
        state.firstImportDoneThrough.reset();
    }
    save(state);
    const QString firstToday = *state.firstImportToday;

    // Anchors saved by an earlier, interrupted run are kept, and the listener is told again that
    // this step is done.
    const bool anchorsKnown = load().pendingAnchors.has_value();
    if (anchorsKnown)
        call(m_operations.anchorsDone);

    QCoro::Task<void> profile = sendProfile();
    co_await std::move(profile);

    // The anchors and the chunks are read side by side; the first error stops the other.
    HealthImportToken group(&token);
    std::exception_ptr firstError;
    std::optional<QCoro::Task<void>> anchors;
    if (!anchorsKnown)
        anchors.emplace(groupStep(fetchFirstImportAnchors(group), group, firstError));
    // Both tasks are already running here. Both must be awaited before leaving, even after an
    // error, since they refer to the local `group` and `firstError`.
    QCoro::Task<void> chunks = groupStep(readFirstImportChunks(firstToday, group), group, firstError);
    if (anchors)
        co_await std::move(*anchors);
    co_await std::move(chunks);
    if (firstError)
        std::rethrow_exception(firstError);

    token.check();
    // Catches up on days that have passed or may have changed since the chunks were read, possibly
    // in an earlier run. Only the last run asks for a notification.
    const QList<QStringList> reread = m_plan.chunks(rereadDays(firstToday, m_operations.today()), 7);
    for (qsizetype i = 0; i < reread.size(); ++i) {
        token.check();
        QCoro::Task<void> chunk = importChunk(reread[i], i + 1 == reread.size());
        co_await std::move(chunk);
    }

    token.check();
    // The copy from the beginning is outdated: the two steps above have saved anchors and progress
    // since.
    state = load();
    state.anchors = state.pendingAnchors.value_or(HealthAnchors());
    state.pendingAnchors.reset();
    state.firstImportComplete = true;
    state.workoutDataVersion = HealthImportState::currentWorkoutDataVersion;
    save(state);

    call(m_operations.firstImportDone);
    importLog().info(u"first import seconds=%1", {seconds(timer)});
    // Without the profile, which was already sent in this run.
    QCoro::Task<void> refreshing = refreshBody(false, token);
    co_await std::move(refreshing);
}

QCoro::Task<void> HealthImporter::fetchFirstImportAnchors(const HealthImportToken& token)
{
    QElapsedTimer timer;
    timer.start();
    // Only the anchors are wanted here, so the callbacks assign no days; the chunks cover the days
    // themselves.
    QCoro::Task<HealthChanges> reading = m_source->changes(
        {}, [](const HealthSampleSnapshot&) { return QSet<QString>(); },
        [](const HealthWorkoutSnapshot&) { return QSet<QString>(); });
    const HealthChanges changes = co_await std::move(reading);
    // A group stopped during the read must not save its anchors.
    token.check();
    HealthImportState state = load();
    state.pendingAnchors = changes.anchors;
    save(state);
    importLog().info(u"first import anchors seconds=%1", {seconds(timer)});
    call(m_operations.anchorsDone);
}

QCoro::Task<void> HealthImporter::readFirstImportChunks(QString firstToday, const HealthImportToken& token)
{
    const QList<QStringList> chunks = m_plan.firstImportChunks(firstToday, recentDays, totalDays);
    const QStringList recent = m_plan.daysBack(firstToday, recentDays);
    // Same split as in firstImportChunks, so this is the index of the first history chunk: 13 for
    // 90 days.
    const qsizetype recentCount = m_plan.chunks(QSet<QString>(recent.begin(), recent.end()), 7).size();

    const std::optional<QString> doneThrough = load().firstImportDoneThrough;
    auto isDone = [&](const QStringList& chunk) {
        // Chunks go from newest to oldest, and the stored day is the oldest one of the last
        // finished chunk. With 10 May stored, a chunk starting on 17 May is done and one starting
        // on 3 May is not.
        return doneThrough && !chunk.isEmpty() && chunk.first() >= *doneThrough;
    };
    auto phaseOf = [&](qsizetype i) {
        return i < recentCount ? HealthImportProgress::Phase::recent : HealthImportProgress::Phase::history;
    };

    qint64 daysDone = 0;
    // The size stands for "no open chunk found"; if all are done it stays so and the phase is
    // history.
    qsizetype start = chunks.size();
    for (qsizetype i = 0; i < chunks.size(); ++i) {
        if (isDone(chunks[i]))
            daysDone += chunks[i].size();
        else if (start == chunks.size())
            start = i;
    }
    report(phaseOf(start), daysDone, totalDays);

    for (qsizetype i = 0; i < chunks.size(); ++i) {
        if (isDone(chunks[i]))
            continue;
        token.check();
        // Notifies at the end of the recent part, at the very end, and at every tenth history
        // chunk. With 13 recent chunks out of 105 these are the indexes 12, 22, 32 and so on, then
        // 104.
        const bool notify =
            i + 1 == recentCount || i + 1 == chunks.size() || (i >= recentCount && (i - recentCount + 1) % 10 == 0);
        QCoro::Task<void> chunk = importChunk(chunks[i], notify);
        co_await std::move(chunk);
        // Saved only after the import succeeded: an interruption in between repeats this chunk
        // instead of skipping it.
        HealthImportState state = load();
        state.firstImportDoneThrough = chunks[i].first();
        save(state);
        daysDone += chunks[i].size();
        report(phaseOf(i), daysDone, totalDays);
    }
    importLog().info(u"first import chunks days=%1", {Platform::pub(daysDone)});
    call(m_operations.chunksRead);
}

// The last 30 days, plus each day since the import began, up to totalDays back. Begun today this
// gives 30 days; begun 40 days ago it gives 41. The list runs newest first, so the loop can stop
// at the first older day.
QSet<QString> HealthImporter::rereadDays(const QString& firstToday, const QString& now) const
{
    const QStringList recent = m_plan.deletionDays(now);
    QSet<QString> days(recent.begin(), recent.end());
    for (const QString& day : m_plan.daysBack(now, totalDays)) {
        if (day < firstToday)
            break;
        days.insert(day);
    }
    return days;
}

QCoro::Task<void> HealthImporter::refreshBody(bool withProfile, const HealthImportToken& token)
{
    const HealthImportState before = load();
    // The two bodies call each other, but this cannot loop: firstImportBody calls back only when
    // the completed flag is saved.
    if (!before.firstImportComplete) {
        QCoro::Task<void> first = firstImportBody(token);
        co_await std::move(first);
        co_return;
    }
    if (withProfile) {
        QCoro::Task<void> profile = sendProfile();
        co_await std::move(profile);
    }

    QElapsedTimer timer;
    timer.start();
    HealthAnchors since = before.anchors;
    const bool staleWorkouts = before.workoutDataVersion.value_or(0) < HealthImportState::currentWorkoutDataVersion;
    // Workouts stored under an older data version are read anew, by asking for them without an
    // anchor.
    if (staleWorkouts)
        since.remove(HealthImportState::workoutAnchorKey);

    const HealthDayPlan plan = m_plan;
    QCoro::Task<HealthChanges> reading = m_source->changes(
        since, [plan](const HealthSampleSnapshot& sample) { return plan.days(sample); },
        [plan](const HealthWorkoutSnapshot& workout) { return plan.days(workout); });
    const HealthChanges changes = co_await std::move(reading);

    QSet<QString> days = changes.days;
    const QString today = m_operations.today();
    // Reading workouts without an anchor can touch very old days; only those inside the import
    // window are kept.
    if (staleWorkouts) {
        const QStringList window = m_plan.daysBack(today, totalDays);
        days.intersect(QSet<QString>(window.begin(), window.end()));
    }
    // Only the number of deletions is used, not their days, so the last 30 days are imported again
    // to drop what is gone.
    if (changes.deleted > 0) {
        const QStringList recent = m_plan.deletionDays(today);
        days.unite(QSet<QString>(recent.begin(), recent.end()));
    }

    const QList<QStringList> runs = m_plan.chunks(days, 7);
    const qint64 total = dayCount(runs);
    qint64 imported = 0;
    for (const QStringList& run : runs) {
        token.check();
        QCoro::Task<void> chunk = importChunk(run, true);
        co_await std::move(chunk);
        imported += run.size();
        report(HealthImportProgress::Phase::refresh, imported, total);
    }

    HealthImportState state = load();
    // Reached only when every run went through. After an error or a cancel the old anchors remain,
    // and the next refresh asks for the same changes again. With no changed days this still saves
    // and reports done with 0 of 0.
    state.anchors = changes.anchors;
    state.lastRefresh = QDateTime::currentDateTimeUtc();
    state.workoutDataVersion = HealthImportState::currentWorkoutDataVersion;
    save(state);
    importLog().info(u"refresh days=%1 seconds=%2", {Platform::pub(imported), seconds(timer)});
    report(HealthImportProgress::Phase::done, imported, total);
}

QCoro::Task<void> HealthImporter::importChunk(QStringList days, bool notify)
{
    // The window is wider than the days, so samples crossing midnight are read too; importDays
    // still gets the exact days asked for.
    const HealthDayPlan::Interval window = m_plan.readWindow(days);
    QCoro::Task<QList<HealthSampleSnapshot>> readingSamples = m_source->samples(window);
    const QList<HealthSampleSnapshot> samples = co_await std::move(readingSamples);
    QCoro::Task<QList<HealthWorkoutSnapshot>> readingWorkouts = m_source->workouts(window);
    const QList<HealthWorkoutSnapshot> workouts = co_await std::move(readingWorkouts);
    // Mapping a week of samples is pure work on copies: it runs on the thread pool, not the GUI thread.
    QFuture<QList<AppleRecord>> mapping =
        QtConcurrent::run([mapper = m_mapper, samples, workouts] { return mapper.records(samples, workouts); });
    QList<AppleRecord> records = co_await mapping;
    QCoro::Task<void> sending = m_operations.importDays(std::move(days), std::move(records), notify);
    co_await std::move(sending);
}

void HealthImporter::report(HealthImportProgress::Phase phase, qint64 daysDone, qint64 daysTotal)
{
    m_progress.send({phase, daysDone, daysTotal});
}

void HealthImporter::call(const Callback& callback)
{
    // Calling an empty std::function would throw, so unset callbacks are skipped.
    if (callback)
        callback();
}

} // namespace DodiZavudiKit
