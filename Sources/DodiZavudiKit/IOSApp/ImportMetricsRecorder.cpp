#include "DodiZavudiKit/IOSApp/ImportMetricsRecorder.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <thread>

namespace DodiZavudiKit {

namespace {

double tenths(double value) { return std::round(value * 10) / 10; }

} // namespace

std::shared_ptr<ImportMetricsRecorder> ImportMetricsRecorder::create(ImportMetricsEnvironment environment,
                                                                     qint64 recentDays, qint64 totalDays)
{
    return std::shared_ptr<ImportMetricsRecorder>(
        new ImportMetricsRecorder(std::move(environment), recentDays, totalDays));
}

ImportMetricsRecorder::ImportMetricsRecorder(ImportMetricsEnvironment environment, qint64 recentDays,
                                             qint64 totalDays)
    : m_env(std::move(environment)), m_recentDays(recentDays), m_totalDays(totalDays)
{
}

ImportMetricsRecorder::~ImportMetricsRecorder() { stopSampler(); }

void ImportMetricsRecorder::begin()
{
    const std::optional<double> footprint = m_env.footprintMB();
    std::lock_guard guard(m_lock);
    stopSampler();
    m_started = m_env.now();
    m_anchorsEnd.reset();
    m_recentEnd.reset();
    m_historyEnd.reset();
    m_countsFrozen = false;
    m_days = 0;
    m_records = 0;
    m_peak = footprint.value_or(0);
    startSampler();
}

void ImportMetricsRecorder::startSampler()
{
    std::stop_source stop;
    // The thread holds the recorder weakly and is never joined, so the recorder may end on any thread,
    // the sampler's own included.
    std::thread([weak = weak_from_this(), token = stop.get_token(), interval = m_env.sampleInterval] {
        std::mutex sleeping;
        std::condition_variable_any wake;
        while (!token.stop_requested()) {
            {
                std::unique_lock lock(sleeping);
                wake.wait_for(lock, token, interval, [] { return false; });
            }
            if (token.stop_requested())
                return;
            if (const std::shared_ptr<ImportMetricsRecorder> recorder = weak.lock())
                recorder->sample();
        }
    }).detach();
    m_sampler = std::move(stop);
}

void ImportMetricsRecorder::stopSampler()
{
    if (m_sampler)
        m_sampler->request_stop();
    m_sampler.reset();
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
    if (m_countsFrozen)
        return;
    m_days += days;
    m_records += records;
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
    std::lock_guard guard(m_lock);
    stopSampler();
    if (!m_started || m_days < 1)
        return std::nullopt;
    double end = 0;
    if (m_historyEnd) {
        end = *m_historyEnd;
    } else {
        m_peak = std::max(m_peak, m_env.footprintMB().value_or(0));
        end = m_env.now();
    }
    const double anchors = std::min(m_anchorsEnd.value_or(end), end);
    const double recent = std::min(m_recentEnd.value_or(end), end);
    const qint64 recentDays = std::min(m_recentDays, m_days);

    ImportMetrics metrics;
    metrics.anchorsSeconds = tenths(anchors - *m_started);
    metrics.recentSeconds = tenths(recent - *m_started);
    metrics.historySeconds = tenths(end - recent);
    metrics.recentDays = recentDays;
    metrics.historyDays = std::max<qint64>(m_days - recentDays, 0);
    metrics.records = m_records;
    metrics.peakFootprintMB = tenths(m_peak);
    metrics.deviceModel = m_env.deviceModel();
    metrics.osVersion = m_env.osVersion();
    m_started.reset();
    return metrics;
}

void ImportMetricsRecorder::abort()
{
    std::lock_guard guard(m_lock);
    stopSampler();
    m_started.reset();
}

} // namespace DodiZavudiKit
