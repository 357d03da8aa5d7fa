/*
 * Applies the take-over rule from coroutines. The loop in run() sleeps and then runs one check; a
 * check asks the core for its sync facts and passes the later sync time and the app's uptime to
 * the writer controller. The coroutines keep only a weak pointer to the shared state across their
 * waits, so a sleeping loop or a slow core answer does not keep the controller alive. After each
 * wait they must lock it again before using it.
 */
#include "DodiZavudiKit/Link/WriterTakeoverCheck.h"

#include "DodiZavudiKit/App/Identity/AppIdentity.h"

#include "Platform/SystemLog.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace DodiZavudiKit {

using namespace BramwickLinkCore;

namespace {

// "Platform::FileError", not the ABI's mangled form.
QString typeName(const std::exception& error)
{
    // The demangler allocates its result with malloc, hence std::free as the deleter. If
    // demangling fails, the raw type name is returned.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status),
                                                std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : typeid(error).name());
}

} // namespace

WriterTakeoverCheck::WriterTakeoverCheck(std::shared_ptr<WriterController> writer, Platform::Clock::Duration startedAt,
                                         CoreSupplier core, Platform::Clock& clock)
    : m_state(std::make_shared<State>(State{std::move(writer), startedAt, std::move(core), &clock}))
{
}

// Reads m_state once, before the first wait, and no member after that, so the loop can outlast the
// object. A stop() during a sleep takes effect when that sleep ends.
QCoro::Task<> WriterTakeoverCheck::run()
{
    const std::weak_ptr<State> weak = m_state;
    Platform::Clock::Duration delay = WriterTakeoverPlan::firstCheckAfter;
    for (;;) {
        Platform::Clock* clock = nullptr;
        // Only the clock pointer leaves this scope; keeping the locked state would hold it alive
        // through the whole sleep.
        if (const std::shared_ptr<State> state = weak.lock(); state && !state->stopped)
            clock = state->clock;
        if (!clock)
            co_return;
        co_await Platform::sleepFor(*clock, delay); // the clock outlives every check on it
        if (const std::shared_ptr<State> state = weak.lock(); !state || state->stopped)
            co_return;
        co_await check(weak);
        delay = WriterTakeoverPlan::checkInterval;
    }
}

QCoro::Task<std::optional<WriterRecord>> WriterTakeoverCheck::checkOnce() { return check(m_state); }

QCoro::Task<std::optional<WriterRecord>> WriterTakeoverCheck::check(std::weak_ptr<State> weak)
{
    // The supplier is copied into this coroutine, so the callable still exists while its task
    // runs, even if the state is destroyed meanwhile.
    CoreSupplier core;
    if (const std::shared_ptr<State> state = weak.lock()) {
        // These two tests come first because they spare the core call when there is nothing to
        // take over or a link sync is running.
        if (state->writer->current().writer != WriterMode::lumo || state->writer->isLinkSyncing())
            co_return std::nullopt;
        core = state->core;
    } else {
        co_return std::nullopt;
    }
    const std::optional<CoreState> facts = co_await core();
    const std::shared_ptr<State> state = weak.lock();
    if (!state || !facts || facts->syncing)
        co_return std::nullopt;
    const std::optional<QDateTime> last =
        WriterTakeoverPlan::lastLumoSyncAt(facts->lastApiSyncAt, facts->lastInboxSyncAt);
    // A failed save is logged and reported as no take-over, so the loop in run() goes on and tries
    // again an hour later.
    try {
        co_return state->writer->takeOverIfLumoStopped(last, state->clock->now() - state->startedAt);
    } catch (const std::exception& error) {
        const Platform::Logger log(AppIdentity::current().bundleId, QStringLiteral("link"));
        log.error(u"Schreiber-Übernahme nicht gespeichert: %1 %2",
                  {Platform::pub(typeName(error)), Platform::pub(QString::fromLocal8Bit(error.what()))});
        co_return std::nullopt;
    }
}

} // namespace DodiZavudiKit
