/*
 * Connects the recorder's environment to the running process. Each function is a lambda without
 * captures that reads its value when called, so copies of the environment share no state.
 */
#include "DodiZavudiKit/IOSApp/ImportMetricsEnvironment.h"

#include "DodiZavudiKit/IOSApp/ImportMetricsProbe.h"

#include <QSysInfo>

#include <time.h>

namespace DodiZavudiKit {

ImportMetricsEnvironment ImportMetricsEnvironment::live()
{
    return {
        [] {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            // 12 s and 500000000 ns give 12.5. The clock's starting point is arbitrary, so only
            // differences between two readings have a meaning.
            return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
        },
        [] { return ImportMetricsProbe::physFootprintMB(); },
        [] { return ImportMetricsProbe::hardwareModel(); },
        [] { return QSysInfo::prettyProductName(); },
        std::chrono::milliseconds(250),
    };
}

} // namespace DodiZavudiKit
