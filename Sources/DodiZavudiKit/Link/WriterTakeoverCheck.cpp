#include "DodiZavudiKit/Link/WriterTakeoverCheck.h"

#include "DodiZavudiKit/App/AppIdentity.h"

#include "Platform/SystemLog.h"

#include <typeinfo>

namespace DodiZavudiKit {

using namespace BramwickLinkCore;

WriterTakeoverCheck::WriterTakeoverCheck(std::shared_ptr<WriterController> writer, Platform::Clock::Duration startedAt, CoreSupplier core,
                                         Platform::Clock& clock)
    : m_writer(std::move(writer))
    , m_startedAt(startedAt)
    , m_core(std::move(core))
    , m_clock(clock)
{
}

QCoro::Task<> WriterTakeoverCheck::run()
{
    const std::shared_ptr<bool> stopped = m_stopped;
    co_await Platform::sleepFor(m_clock, WriterTakeoverPlan::firstCheckAfter);
    while (!*stopped) {
        co_await checkOnce();
        co_await Platform::sleepFor(m_clock, WriterTakeoverPlan::checkInterval);
    }
}

QCoro::Task<std::optional<WriterRecord>> WriterTakeoverCheck::checkOnce()
{
    if (m_writer->current().writer != WriterMode::lumo || m_writer->isLinkSyncing())
        co_return std::nullopt;
    const std::optional<CoreState> core = co_await m_core();
    if (!core || core->syncing)
        co_return std::nullopt;
    const std::optional<QDateTime> last = WriterTakeoverPlan::lastLumoSyncAt(core->lastApiSyncAt, core->lastInboxSyncAt);
    try {
        co_return m_writer->takeOverIfLumoStopped(last, m_clock.now() - m_startedAt);
    } catch (const std::exception& error) {
        const Platform::Logger log(AppIdentity::current().bundleId, QStringLiteral("link"));
        log.error(u"Schreiber-Übernahme nicht gespeichert: %1 %2", {Platform::pub(QString::fromLatin1(typeid(error).name())),
                                                                    Platform::pub(QString::fromLocal8Bit(error.what()))});
        co_return std::nullopt;
    }
}

} // namespace DodiZavudiKit
