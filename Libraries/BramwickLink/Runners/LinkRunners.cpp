/*
 * Puts an app's day entries, family status and search behind a LinkRunner each. Each run() wraps
 * its provider call in a lambda that also cleans the result, so cleaning counts against the
 * deadline. Day and family carry busy and timeout through the runner as a variant and throw at the
 * end; search answers with an empty result instead.
 */
#include "BramwickLink/Runners/LinkRunners.h"

#include "BramwickLink/Server/LinkLog.h"

namespace BramwickLink {

using namespace BramwickLinkCore;

namespace {

const LinkError busyError{LinkErrorCode::busy};
const LinkError timeoutError{LinkErrorCode::timeout};

// LinkRunner hands back plain values, so an error travels as the variant's second alternative and
// becomes an exception only here, in the asker's own coroutine.
template <typename T> T valueOrThrow(std::variant<T, LinkError> answer)
{
    if (const LinkError* error = std::get_if<LinkError>(&answer))
        throw *error;
    return std::get<T>(std::move(answer));
}

} // namespace

// The app ID and version are read through m_provider because the parameter has been moved from by
// then; the provider must not be null.
LinkDayRunner::LinkDayRunner(std::shared_ptr<LinkDayEntriesProvider> provider, Platform::Clock::Duration deadline,
                             int maxConcurrent, Platform::Clock& clock)
    : m_provider(std::move(provider)), m_clock(clock),
      m_runner(std::make_shared<LinkRunner<Answer>>(deadline, maxConcurrent, linkLog(LinkLogCategory::day),
                                                    QStringLiteral("Tagesband der App antwortet nicht mehr"), clock)),
               m_appID(m_provider->appID()), m_appVersion(m_provider->appVersion())
{
}

QList<LinkDayEntry> LinkDayRunner::visible(const QList<LinkDayEntry>& entries, LinkCallerRole role)
{
    // Tests for lumo, so a role added later gets the redacted form by default.
    if (role == LinkCallerRole::lumo)
        return entries;
    QList<LinkDayEntry> redacted;
    redacted.reserve(entries.size());
    for (const LinkDayEntry& entry : entries)
        redacted.append(entry.forSibling());
    return redacted;
}

QCoro::Task<QList<LinkDayEntry>> LinkDayRunner::run(LinkDay day, LinkCallerRole role)
{
    // Taken before the call, so entries are sanitized against the time of asking, however long the
    // provider takes.
    const QDateTime admittedAt = m_clock.currentDateTime();
    // Captures the provider, not `this`, since the call may outlive this runner after a timeout.
    auto work = [provider = m_provider, day, role, admittedAt]() -> QCoro::Task<Answer> {
        const QList<LinkDayEntry> entries = co_await provider->dayEntries(day);
        co_return Answer(visible(LinkDayEntry::sanitized(entries, admittedAt, LinkDayEntry::maxEntries), role));
    };
    co_return valueOrThrow(co_await m_runner->run(std::move(work), busyError, timeoutError));
}

LinkFamilyRunner::LinkFamilyRunner(std::shared_ptr<LinkFamilyStatusProvider> provider,
                                   Platform::Clock::Duration deadline, int maxConcurrent, Platform::Clock& clock)
    : m_provider(std::move(provider)),
      m_runner(
          std::make_shared<LinkRunner<Answer>>(deadline, maxConcurrent, linkLog(LinkLogCategory::family),
                                               QStringLiteral("Familien-Zustand der App antwortet nicht mehr"), clock)),
          m_appID(m_provider->appID()), m_appVersion(m_provider->appVersion())
{
}

QCoro::Task<LinkFamilyStatus> LinkFamilyRunner::run(QString locale)
{
    auto work = [provider = m_provider, locale]() -> QCoro::Task<Answer> {
        co_return Answer(LinkFamilyStatus::cleaned(co_await provider->familyStatus(locale)));
    };
    co_return valueOrThrow(co_await m_runner->run(std::move(work), busyError, timeoutError));
}

LinkSearchRunner::LinkSearchRunner(std::shared_ptr<LinkSearchProvider> provider, Platform::Clock& clock)
    : m_provider(std::move(provider)), m_runner(std::make_shared<LinkRunner<LinkSearchResult>>(
                                           deadline, maxConcurrent, linkLog(LinkLogCategory::search),
                                           QStringLiteral("Suche der App antwortet nicht mehr"), clock))
{
}

QCoro::Task<LinkSearchResult> LinkSearchRunner::run(LinkSearchQuery query)
{
    auto work = [provider = m_provider, query]() -> QCoro::Task<LinkSearchResult> {
        try {
            // Asks for one hit more than wanted: for a limit of 10 the provider gets 11, while
            // sanitized() is given 10.
            co_return LinkSearchResult::sanitized(co_await provider->search(query.query, query.limit + 1), query.limit);
        } catch (...) {
            // Catching here lets the worker go on to answer the asker and free its slot. A failure
            // after the deadline is still logged.
            linkLog(LinkLogCategory::search).error(u"Suche der App ist fehlgeschlagen");
            co_return LinkSearchResult::empty();
        }
    };
    // Busy, timeout and failure all look to the caller like a search without hits.
    co_return co_await m_runner->run(std::move(work), LinkSearchResult::empty(), LinkSearchResult::empty());
}

} // namespace BramwickLink
