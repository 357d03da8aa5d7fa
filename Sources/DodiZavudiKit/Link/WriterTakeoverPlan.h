#pragma once

#include "BramwickLinkCore/Writer/WriterMode.h"

#include <QDateTime>
#include <QSet>
#include <QString>

#include <chrono>
#include <optional>

namespace DodiZavudiKit {

// When this app takes the writer role back from an assistant app that has stopped.
struct WriterTakeoverPlan {
    static constexpr std::chrono::seconds staleAfter{86400};
    static constexpr std::chrono::seconds minUptime{600};
    static constexpr std::chrono::seconds firstCheckAfter{600};
    static constexpr std::chrono::seconds checkInterval{3600};

    // The identifiers the assistant's link client greets with.
    static const QSet<QString>& lumoLinkClients();

    // `appUptime` counts on the continuous clock, so setting the wall clock cannot stretch it.
    static bool shouldTakeOver(BramwickLinkCore::WriterMode writer, bool lumoSeenSinceStart,
                               const std::optional<QDateTime>& lastLumoSyncAt, std::chrono::nanoseconds appUptime,
                               const QDateTime& now);
    // The later of the two times that parse as ISO 8601, with or without fractional seconds.
    static std::optional<QDateTime> lastLumoSyncAt(const std::optional<QString>& api,
                                                   const std::optional<QString>& inbox);
};

} // namespace DodiZavudiKit
