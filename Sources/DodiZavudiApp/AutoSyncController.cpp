/*
 * Decides when to ask the dashboard store for a sync. The timer, a wake, a queued request and the
 * start itself all lead to one check, which passes the store's gates, then the data repair, then
 * the store's own decision on whether a sync is due. A day change only reloads. The coroutines
 * hold the controller and the stores through QPointers and test them after each wait, as any of
 * them may be deleted meanwhile.
 */
#include "DodiZavudiApp/AutoSyncController.h"

#include "DodiZavudiKit/Dashboard/DataFixPlan.h"

#include "BramwickUI/StartTask.h"
#include "Platform/DayChange.h"
#include "Platform/SleepWake.h"

namespace DodiZavudiApp {

using namespace DodiZavudiKit;
using BramwickUI::startTask;

namespace {
// Versions above this have had the repair.
constexpr qint64 repairedAbove = 4;
} // namespace

AutoSyncController::AutoSyncController(LaunchCache& launchCache, Platform::Clock& clock, Platform::SleepWake& wake,
                                       Platform::DayChange& dayChange, QObject* parent)
    : QObject(parent), m_launchCache(launchCache), m_clock(clock), m_wake(wake), m_dayChange(dayChange)
{
}

void AutoSyncController::start(DashboardStore& store, SettingsStore& settings)
{
    // The pointer clears itself when the store is deleted, so a later store can be started then.
    if (m_store)
        return;
    m_store = &store;
    m_settings = &settings;
    armTimer();
    // Connected once for the controller's life: the handlers read the current store when they
    // fire, so a second start needs no new connections.
    if (!std::exchange(m_observing, true)) {
        connect(&m_wake, &Platform::SleepWake::didWake, this, [this] { startTask(check()); });
        // A new day moves "today" on; it is no reason to sync.
        connect(&m_dayChange, &Platform::DayChange::dayChanged, this, [this] {
            if (m_store)
                startTask(m_store->load());
        });
    }
    startTask(check());
}

void AutoSyncController::armTimer()
{
    m_timer.cancel();
    m_timer = m_clock.schedule(interval, [self = QPointer(this)] {
        if (!self)
            return;
        // Armed again before the check, so the next round comes whatever this check does.
        self->armTimer();
        startTask(self->check());
    });
}

void AutoSyncController::checkSoon()
{
    if (!m_store)
        return;
    // Queued, so the check runs after the caller has finished its own work.
    QMetaObject::invokeMethod(
        this, [this] { startTask(check()); }, Qt::QueuedConnection);
}

QCoro::Task<> AutoSyncController::check()
{
    QPointer<AutoSyncController> self(this);
    QPointer<DashboardStore> store = m_store;
    if (!store || store->lumoWrites() || !store->fetchGateReady())
        co_return; // nothing recorded: the next trigger tries again
    if (!m_dataFixDone) {
        const bool goOn = co_await runDataFixIfNeeded(*store);
        if (!self || !store || !goOn)
            co_return;
    }
    const QDateTime now = m_clock.currentDateTime();
    const std::optional<QDateTime> previous = m_lastAttempt;
    if (!store->shouldAutoSync(now, previous))
        co_return;
    // Recorded before the sync: a trigger meanwhile finds the attempt.
    m_lastAttempt = now;
    const bool started = co_await store->autoSync();
    // A sync that did not start must not count as an attempt, so the earlier time comes back and
    // the next trigger is judged by it.
    if (self && !started)
        m_lastAttempt = previous;
}

QCoro::Task<bool> AutoSyncController::runDataFixIfNeeded(DashboardStore& dashboard)
{
    const qint64 version = m_launchCache.dataFixVersion();
    // A stored version of 5 is finished at once, while 4 still goes through the plan below.
    if (version > repairedAbove) {
        m_dataFixDone = true;
        co_return true;
    }
    QPointer<AutoSyncController> self(this);
    QPointer<DashboardStore> store(&dashboard);
    QPointer<SettingsStore> settings = m_settings;
    if (!settings)
        co_return false;
    // The plan depends on the inbox folder and the connected sources, so a snapshot has to be
    // there first; if loading it fails, a later check tries again.
    if (!settings->snapshot()) {
        co_await settings->reloadSnapshot();
        if (!self || !settings || !store || !settings->snapshot())
            co_return false;
    }
    if (!store->view())
        co_return false;
    const bool demo = store->view()->demo;
    QSet<SourceID> connected;
    for (const auto& [source, raw] : RawTexts<SourceID>::table)
        if (settings->isConnected(source))
            connected.insert(source);
    const QList<DataFixStep> steps = DataFixPlan::steps(version, settings->inboxFolder().has_value(), connected, demo);
    if (steps.isEmpty()) {
        if (demo)
            co_return false; // decided once real data is shown
        m_launchCache.setDataFixVersion(DataFixPlan::current);
        m_dataFixDone = true;
        co_return true;
    }
    settings->setDataFixRunning(true);
    const DataFixOutcome outcome = co_await store->runDataFix(steps);
    // Cleared before the outcome is looked at, so a failed repair does not leave the settings
    // showing it as running.
    if (settings)
        settings->setDataFixRunning(false);
    // Any other outcome leaves the version and the flag untouched, so the next check runs the
    // repair again.
    if (!self || outcome != DataFixOutcome::done)
        co_return false;
    m_launchCache.setDataFixVersion(DataFixPlan::current);
    m_dataFixDone = true;
    co_return true;
}

} // namespace DodiZavudiApp
