#pragma once

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

namespace DodiZavudiKit {

// When automatic syncs run and which of their failures are worth reporting: a failure that repeats
// the last reported text stays silent.
struct AutoSyncPolicy {
    static constexpr std::chrono::seconds interval{3600};

    std::optional<QString> lastError;

    static bool shouldSync(const QDateTime& now, const std::optional<QDateTime>& lastAttempt, bool isSyncing, bool demo)
    {
        if (isSyncing || demo)
            return false;
        return !lastAttempt || lastAttempt->secsTo(now) >= interval.count();
    }

    // The text to report, or none.
    std::optional<QString> noteResult(const std::optional<QString>& error)
    {
        if (!error) {
            lastError.reset();
            return std::nullopt;
        }
        if (error == lastError)
            return std::nullopt;
        lastError = error;
        return error;
    }
};

} // namespace DodiZavudiKit
