#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace DodiZavudiKit {

// The import metrics recorder's window on the system; every function may be called from any thread.
struct ImportMetricsEnvironment {
    // Seconds on a monotonic clock.
    std::function<double()> now;
    // The process's memory footprint in MiB, nothing when it cannot be read.
    std::function<std::optional<double>()> footprintMB;
    std::function<QString()> deviceModel;
    std::function<QString()> osVersion;
    std::chrono::milliseconds sampleInterval{250};

    // The running process: the monotonic clock, ImportMetricsProbe's footprint and model, the
    // system's product name and version.
    static ImportMetricsEnvironment live();
};

} // namespace DodiZavudiKit
