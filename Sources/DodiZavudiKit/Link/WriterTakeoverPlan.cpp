/*
 * Decides from plain values, without state of its own, whether the writer role may be taken back.
 * The core's two sync texts are first merged into one time by lastLumoSyncAt(), which
 * shouldTakeOver() then compares with the current time.
 */
#include "DodiZavudiKit/Link/WriterTakeoverPlan.h"

#include "BramwickLinkCore/JSON/InternetDateTime.h"
#include "BramwickLinkCore/Protocol/TrustPolicy.h"

namespace DodiZavudiKit {

namespace {

std::optional<QDateTime> date(const std::optional<QString>& text)
{
    using BramwickLinkCore::InternetDateTime;
    if (!text || text->isEmpty())
        return std::nullopt;
    return InternetDateTime::parse(*text, InternetDateTime::Fraction::allowed);
}

} // namespace

const QSet<QString>& WriterTakeoverPlan::lumoLinkClients()
{
    return BramwickLinkCore::TrustPolicy::production().allowedLumoParents();
}

bool WriterTakeoverPlan::shouldTakeOver(BramwickLinkCore::WriterMode writer, bool lumoSeenSinceStart,
                                        const std::optional<QDateTime>& lastLumoSyncAt,
                                        std::chrono::nanoseconds appUptime, const QDateTime& now)
{
    // No known sync counts as stale. An uptime of exactly 600 s is enough, but a sync exactly
    // 86,400,000 ms ago is not yet stale; one millisecond more is. A sync time in the future gives
    // a negative distance and blocks the take-over.
    return writer == BramwickLinkCore::WriterMode::lumo && !lumoSeenSinceStart && appUptime >= minUptime &&
           (!lastLumoSyncAt || lastLumoSyncAt->msecsTo(now) > qint64(staleAfter.count()) * 1000);
}

std::optional<QDateTime> WriterTakeoverPlan::lastLumoSyncAt(const std::optional<QString>& api,
                                                            const std::optional<QString>& inbox)
{
    // Both texts are parsed before comparing; if one gives no time, the other decides alone.
    const std::optional<QDateTime> a = date(api);
    const std::optional<QDateTime> b = date(inbox);
    if (a && b)
        return std::max(*a, *b);
    return a ? a : b;
}

} // namespace DodiZavudiKit
