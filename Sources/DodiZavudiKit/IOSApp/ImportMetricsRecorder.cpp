/*
 * Measures one import at a time: begin() resets the marks and starts a sampler thread, the
 * progress reports set time marks and add counts, and finish() turns them into metrics. m_started
 * tells whether a measurement runs, and m_lock guards the state that the reports and the sampler
 * share. The first mark of each kind counts, and the end mark also closes the counts and the peak.
 */
#include "DodiZavudiKit/IOSApp/ImportMetricsRecorder.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>

namespace DodiZavudiKit {

namespace {

// 1.24 becomes 1.2 and 1.25 becomes 1.3.
double tenths(double value) { return std::round(value * 10) / 10; }

} // namespace

std::shared_ptr<ImportMetricsRecorder> ImportMetricsRecorder::create(ImportMetricsEnvironment environment,
                                                                     qint64 recentDays, qint64 totalDays)
{
    // The constructor is private, so make_shared cannot be used. Shared ownership is required,
    // because startSampler() relies on weak_from_this().
    return std::shared_ptr<ImportMetricsRecorder>(
        new ImportMetricsRecorder(std::move(environment), recentDays, totalDays));
}

ImportMetricsRecorder::ImportMetricsRecorder(ImportMetricsEnvironment environment, qint64 recentDays, qint64 totalDays)
    : m_env(std::move(environment)), m_recentDays(recentDays), m_totalDays(totalDays)
{
}

ImportMetricsRecorder::~ImportMetricsRecorder()
{
    if (!m_sampler.joinable())
        return;
    m_sampler.request_stop();
    // The sampler itself may hold the recorder's last share; it ends by itself right after.
    if (m_sampler.get_id() == std::this_thread::get_id())
        m_sampler.detach();
    else
        m_sampler.join();
}

void ImportMetricsRecorder::begin()
{
    // Read before the lock is taken, so other reporting threads do not wait for it.
    const std::optional<double> footprint = m_env.footprintMB();
    // Must be declared before the guard: locals are destroyed in reverse order, so the guard
    // unlocks first and then the jthread's destructor stops and joins the old thread. The other
    // way round, a sampler waiting for the lock in sample() would deadlock with the join.
    std::jthread previous; // joined once the lock is released: the sampler takes it
    std::lock_guard guard(m_lock);
    previous = std::exchange(m_sampler, {});
    m_started = m_env.now();
    m_anchorsEnd.reset();
    m_recentEnd.reset();
    m_historyEnd.reset();
    m_countsFrozen = false;
    m_days = 0;
    m_records = 0;
    m_peak = footprint.value_or(0);
    m_sampler = startSampler();
}

std::jthread ImportMetricsRecorder::startSampler()
{
    // The thread holds the recorder weakly, so the recorder may end on any thread, the sampler's own included.
    return std::jthread([weak = weak_from_this(), interval = m_env.sampleInterval](std::stop_token stop) {
        // Guards no data; the condition variable just needs a lock to wait with.
        std::mutex sleeping;
        std::condition_variable_any wake;
        while (!stop.stop_requested()) {
            {
                std::unique_lock lock(sleeping);
                // The predicate is never true, so the wait lasts the whole interval unless a stop
                // request ends it early, which keeps joins short.
                wake.wait_for(lock, stop, interval, [] { return false; });
            }
            if (stop.stop_requested())
                return;
            // The share keeps the recorder alive until sample() returns. It may be the last one,
            // in which case the destructor runs on this thread.
            if (const std::shared_ptr<ImportMetricsRecorder> recorder = weak.lock())
                recorder->sample();
        }
    });
}

void ImportMetricsRecorder::sample()
{
    const std::optional<double> footprint = m_env.footprintMB();
    std::lock_guard guard(m_lock);
    if (m_started && !m_historyEnd && footprint)
        m_peak = std::max(m_peak, *footprint);
}

void ImportMetricsRecorder::chunk(qint64 days, qint64 records)
{
    const std::optional<double> footprint = m_env.footprintMB();
    std::lock_guard guard(m_lock);
    if (!m_started || m_historyEnd)
        return;
    if (footprint)
        m_peak = std::max(m_peak, *footprint);
    // Once the counts are frozen, later chunks still raise the peak but add no days or records.
    if (m_countsFrozen)
        return;
    m_days += days;
    m_records += records;
    // With 7 recent and 30 total days, chunks of 5 set the mark at the second one, when the sum is
    // 10. The chunk that reaches a limit is counted in full.
    if (!m_recentEnd && m_days >= m_recentDays)
        m_recentEnd = m_env.now();
    if (m_days >= m_totalDays)
        m_countsFrozen = true;
}

void ImportMetricsRecorder::anchorsDone()
{
    std::lock_guard guard(m_lock);
    if (m_started && !m_anchorsEnd)
        m_anchorsEnd = m_env.now();
}

void ImportMetricsRecorder::chunksRead()
{
    std::lock_guard guard(m_lock);
    if (m_started)
        m_countsFrozen = true;
}

void ImportMetricsRecorder::firstImportDone()
{
    std::lock_guard guard(m_lock);
    if (m_started && !m_historyEnd)
        m_historyEnd = m_env.now();
}

std::optional<ImportMetrics> ImportMetricsRecorder::finish()
{
    // Declared before the guard for the same reason as in begin().
    std::jthread sampler; // joined once the lock is released
    std::lock_guard guard(m_lock);
    sampler = std::exchange(m_sampler, {});
    if (!m_started || m_days < 1)
        return std::nullopt;
    double end = 0;
    if (m_historyEnd) {
        end = *m_historyEnd;
    } else {
        // Without a reported end, the measurement ends now, after one last look at the footprint.
        m_peak = std::max(m_peak, m_env.footprintMB().value_or(0));
        end = m_env.now();
    }
    // A mark that was never set falls back to the end, and one set after it is cut to it, as when
    // anchorsDone() comes after firstImportDone().
    const double anchors = std::min(m_anchorsEnd.value_or(end), end);
    const double recent = std::min(m_recentEnd.value_or(end), end);
    const qint64 recentDays = std::min(m_recentDays, m_days);

    ImportMetrics metrics;
    // Start 100, anchors 102, recent 110 and end 150 give 2, 10 and 40: the recent time includes
    // the anchors, while history counts from the recent mark.
    metrics.anchorsSeconds = tenths(anchors - *m_started);
    metrics.recentSeconds = tenths(recent - *m_started);
    metrics.historySeconds = tenths(end - recent);
    metrics.recentDays = recentDays;
    // With 7 recent days, 30 imported days split into 7 and 23, and 5 into 5 and 0.
    metrics.historyDays = std::max<qint64>(m_days - recentDays, 0);
    metrics.records = m_records;
    metrics.peakFootprintMB = tenths(m_peak);
    metrics.deviceModel = m_env.deviceModel();
    metrics.osVersion = m_env.osVersion();
    // Ends the measurement, so a second finish() returns nothing and late reports change nothing.
    m_started.reset();
    return metrics;
}

void ImportMetricsRecorder::abort()
{
    std::jthread sampler; // joined once the lock is released
    std::lock_guard guard(m_lock);
    sampler = std::exchange(m_sampler, {});
    m_started.reset();
}

} // namespace DodiZavudiKit
