#pragma once

#include <QString>

#include <optional>

namespace DodiZavudiKit {

// The core's facts that the take-over rule needs.
struct WriterTakeoverCoreState {
    bool syncing = false;
    std::optional<QString> lastApiSyncAt;
    std::optional<QString> lastInboxSyncAt;
    bool operator==(const WriterTakeoverCoreState&) const = default;
};

} // namespace DodiZavudiKit
