#pragma once

#include "DodiZavudiKit/IOSApp/ImportMetrics.h"
#include "DodiZavudiKit/IOSApp/ImportMetricsEnvironment.h"

#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace DodiZavudiKit {

// Times a first import and keeps its peak footprint. Shared by reference between the app model, the
// import's progress reports and its own background sampler; every operation may come from any thread
// and none throws. Reports without a running measurement change nothing.
class ImportMetricsRecorder : public std::enable_shared_from_this<ImportMetricsRecorder> {
public:
    static std::shared_ptr<ImportMetricsRecorder> create(ImportMetricsEnvironment environment, qint64 recentDays,
                                                         qint64 totalDays);
    ~ImportMetricsRecorder();
    ImportMetricsRecorder(const ImportMetricsRecorder&) = delete;
    ImportMetricsRecorder& operator=(const ImportMetricsRecorder&) = delete;

    // Starts a measurement (and its sampler), dropping any running one.
    void begin();
    void anchorsDone();
    void chunk(qint64 days, qint64 records);
    void chunksRead();
    void firstImportDone();
    // One footprint sample.
    void sample();
    // Ends the measurement; nothing when none ran or no day was imported.
    std::optional<ImportMetrics> finish();
    // Ends the measurement without a result.
    void abort();

private:
    ImportMetricsRecorder(ImportMetricsEnvironment environment, qint64 recentDays, qint64 totalDays);
    std::jthread startSampler();

    const ImportMetricsEnvironment m_env;
    const qint64 m_recentDays;
    const qint64 m_totalDays;

    std::mutex m_lock;
    std::optional<double> m_started;
    std::optional<double> m_anchorsEnd;
    std::optional<double> m_recentEnd;
    std::optional<double> m_historyEnd;
    bool m_countsFrozen = false;
    qint64 m_days = 0;
    qint64 m_records = 0;
    double m_peak = 0;
    std::jthread m_sampler; // stopped and joined when the measurement ends
};

} // namespace DodiZavudiKit
