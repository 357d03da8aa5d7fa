/*
 * Carries out the dashboard store's syncs, data repair, welcome decision, demo switch and online
 * consent answer. Syncs and repairs begin only when canStartSync agrees, and m_syncing or
 * m_demoBusy marks the running job from before its first suspension. The store may be destroyed
 * while a coroutine waits, so members are touched afterwards only once a QPointer or ticket shows
 * it is still there. Sync, repair and a successful demo switch end in load, which brings the view
 * up to date.
 */
#include "DodiZavudiKit/Dashboard/DashboardStore.h"

#include "DodiZavudiKit/App/Consent/OnlineConsent.h"
#include "DodiZavudiKit/Backends/CallFailure.h"
#include "DodiZavudiKit/Foundation/CallLimits.h"
#include "DodiZavudiKit/Foundation/RequestTicket.h"

#include "Platform/Defaults.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

// Callers set m_syncing without suspending after this test, so a second caller on the same thread
// is refused.
bool DashboardStore::canStartSync() const
{
    return m_view && m_view->canSync && !m_loading && !m_syncing && !m_demoBusy && !m_lumoWrites && m_fetchGateReady;
}

// Turns a backend answer or a standard exception into a SyncResult, so that callers need no try
// block. The name and payload are taken by value because the coroutine outlives the call
// expression.
QCoro::Task<DashboardStore::SyncResult> DashboardStore::runAction(QString name, std::optional<JSONValue> payload,
                                                                  std::chrono::milliseconds limit)
{
    const QPointer<DashboardStore> self(this);
    try {
        const ActionResult result = co_await m_backend.action(name, std::move(payload), std::nullopt, limit);
        std::optional<QString> message = result.message;
        // A failure without a message gets the generic text, while a success without one stays
        // silent. Looking up the text needs the store, hence the test of self.
        if (!message && !result.ok && self)
            message = text(u"macos.error.generic"_s);
        // locked counts only for a failed action: ok with locked set still gives false.
        co_return SyncResult{result.ok, message, !result.ok && result.locked.value_or(false)};
    } catch (const std::exception& error) {
        co_return SyncResult{false, self ? std::optional<QString>(errorText(error)) : std::nullopt,
                             CallFailure::of(error).isSharedStoreBusy()};
    }
}

QCoro::Task<DashboardStore::SyncResult> DashboardStore::runSync()
{
    co_return co_await runAction(u"sync"_s, std::nullopt, CallLimits::longCall);
}

QCoro::Task<> DashboardStore::sync()
{
    if (!canStartSync())
        co_return;
    const QPointer<DashboardStore> self(this);
    assign(this, m_syncing, true, &DashboardStore::syncingChanged);
    assign(this, m_syncMessage, std::optional<QString>(), &DashboardStore::syncMessageChanged);
    assign(this, m_syncFailed, false, &DashboardStore::syncFailedChanged);
    const SyncResult result = co_await runSync();
    if (!self)
        co_return;
    // Message and failure flag are in place before m_syncing falls, so a listener to
    // syncingChanged finds the finished result.
    assign(this, m_syncMessage, result.message, &DashboardStore::syncMessageChanged);
    assign(this, m_syncFailed, !result.ok, &DashboardStore::syncFailedChanged);
    if (result.ok)
        m_autoSyncPolicy.lastError.reset();
    assign(this, m_syncing, false, &DashboardStore::syncingChanged);
    co_await load();
}

bool DashboardStore::shouldAutoSync(const QDateTime& now, const std::optional<QDateTime>& lastAttempt) const
{
    // Without a loaded view the demo argument is false.
    return AutoSyncPolicy::shouldSync(now, lastAttempt, m_syncing, m_view && m_view->demo);
}

// The result tells whether a sync was started, not whether it succeeded: a failed or locked one
// also gives true.
QCoro::Task<bool> DashboardStore::autoSync()
{
    if (!canStartSync())
        co_return false;
    const QPointer<DashboardStore> self(this);
    assign(this, m_syncing, true, &DashboardStore::syncingChanged);
    const SyncResult result = co_await runSync();
    if (!self)
        co_return true;
    // A locked store says nothing about the sync itself, so the last message and the remembered
    // error stay as they are.
    if (!result.locked) {
        if (result.ok) {
            m_autoSyncPolicy.lastError.reset();
            // Clears a failure message only; the message of an earlier successful sync stays.
            if (m_syncFailed)
                clearSyncMessage();
        } else {
            noteSyncFailure(result.message);
        }
    }
    assign(this, m_syncing, false, &DashboardStore::syncingChanged);
    co_await load();
    co_return true;
}

void DashboardStore::noteSyncFailure(const std::optional<QString>& message)
{
    // The policy decides whether a failure is shown. When it gives no report, the present message
    // and flag remain.
    if (const std::optional<QString> report = m_autoSyncPolicy.noteResult(message)) {
        assign(this, m_syncMessage, report, &DashboardStore::syncMessageChanged);
        assign(this, m_syncFailed, true, &DashboardStore::syncFailedChanged);
    }
}

void DashboardStore::clearSyncMessage()
{
    assign(this, m_syncMessage, std::optional<QString>(), &DashboardStore::syncMessageChanged);
    assign(this, m_syncFailed, false, &DashboardStore::syncFailedChanged);
}

void DashboardStore::syncSucceededElsewhere()
{
    m_autoSyncPolicy.lastError.reset();
    if (m_syncFailed)
        clearSyncMessage();
}

// Runs the steps in order. A busy store or an interruption ends the run, while another failure is
// noted and the next step still runs. If the second of three steps fails plainly, the third runs
// and the outcome is failed; if the second is locked, the third is left out and the outcome is
// busy.
QCoro::Task<DataFixOutcome> DashboardStore::runDataFix(QList<DataFixStep> steps)
{
    if (!canStartSync())
        co_return DataFixOutcome::notReady;
    const QPointer<DashboardStore> self(this);
    assign(this, m_syncing, true, &DashboardStore::syncingChanged);
    assign(this, m_dataFixRunning, true, &DashboardStore::dataFixRunningChanged);
    // Taken while the store exists, because m_backend cannot be reached through a destroyed store
    // and the hold must still be released. The backend therefore has to outlive this coroutine.
    DashboardBackend& backend = m_backend;
    co_await backend.holdCoreRestart();
    std::optional<DataFixOutcome> stopped;
    std::optional<QString> firstFailure;
    bool anyFailed = false;
    for (const DataFixStep& step : std::as_const(steps)) {
        const bool refetch = step.kind == DataFixStep::Kind::refetchAll;
        std::optional<JSONValue> payload;
        if (refetch)
            payload = ObjectWriter().always(u"source"_s, step.source).always(u"all"_s, true).value();
        // Outside the co_await, where GCC 12 would destroy the conditional's text twice.
        const QString action = refetch ? u"source-sync"_s : u"inbox-reread"_s;
        ActionResult result;
        std::exception_ptr error;
        try {
            result = co_await backend.action(action, payload, std::nullopt,
                                             refetch ? CallLimits::longCall : CallLimits::inboxRead);
        } catch (...) {
            error = std::current_exception();
        }
        // Tested before the result is looked at, since text needs the store.
        if (!self) {
            stopped = DataFixOutcome::interrupted;
            break;
        }
        std::optional<QString> failure;
        if (error) {
            // The core went away, timed out or is not running: the repair stops and is tried again later.
            const CallFailure classified = CallFailure::of(error);
            if (classified.interruptsWork())
                stopped = DataFixOutcome::interrupted;
            else if (classified.isSharedStoreBusy())
                stopped = DataFixOutcome::busy;
            else
                failure = text(classified.textKey());
        } else if (result.ok) {
            continue;
        } else if (result.locked.value_or(false)) {
            stopped = DataFixOutcome::busy;
        } else {
            failure = result.message.value_or(text(u"macos.error.generic"_s));
        }
        if (stopped)
            break;
        anyFailed = true;
        if (!firstFailure)
            firstFailure = failure;
    }
    // Released on every path, also after an early stop.
    co_await backend.releaseCoreRestart();
    // A run with failed steps is not recorded as done, so the repair is tried again.
    const DataFixOutcome outcome = stopped.value_or(anyFailed ? DataFixOutcome::failed : DataFixOutcome::done);
    if (!self)
        co_return outcome;
    // An early stop shows no message, even if a step before it failed.
    if (!stopped && firstFailure)
        noteSyncFailure(firstFailure);
    assign(this, m_syncing, false, &DashboardStore::syncingChanged);
    co_await load();
    // Falls after the reload, unlike m_syncing, so the reload still counts as part of the repair.
    if (self)
        assign(this, m_dataFixRunning, false, &DashboardStore::dataFixRunningChanged);
    co_return outcome;
}

void DashboardStore::hideWelcome()
{
    // Makes the ticket of a waiting evaluateWelcome stale, so its late answer cannot bring the
    // welcome back.
    ++m_welcomeEpoch;
    assign(this, m_welcome, WelcomeState::hidden, &DashboardStore::welcomeChanged);
}

// Decides in a fixed order: an explicit request wins and is used up, then demo data or an earlier
// dismissal hides the welcome, and only then is the backend asked.
QCoro::Task<> DashboardStore::evaluateWelcome()
{
    if (m_welcomeRequested) {
        m_welcomeRequested = false;
        assign(this, m_welcome, WelcomeState::shown, &DashboardStore::welcomeChanged);
        co_return;
    }
    if ((m_view && m_view->demo) || m_welcomeLater) {
        hideWelcome();
        co_return;
    }
    const RequestTicket welcome = watchTicket(this, m_welcomeEpoch);
    WelcomeState decided = WelcomeState::hidden;
    try {
        const WelcomeStatus status = co_await m_backend.welcomeStatus(CallLimits::quickCall);
        // Either sign is enough to hide it: not welcomed but with measurements gives hidden, and
        // neither gives shown.
        decided = status.welcomed || status.hasMeasurements ? WelcomeState::hidden : WelcomeState::shown;
    } catch (const std::exception&) {
        // A core that cannot tell leads to the dashboard.
    }
    if (welcome.isCurrent())
        assign(this, m_welcome, decided, &DashboardStore::welcomeChanged);
}

void DashboardStore::rememberWelcomed()
{
    // Detached: its outcome changes nothing, so every failure ends here.
    [](DashboardBackend& backend) -> QCoro::Task<> {
        try {
            co_await backend.welcomeDone(CallLimits::quickCall);
        } catch (...) {
        }
    }(m_backend);
}

void DashboardStore::dismissWelcome()
{
    m_welcomeRequested = false;
    // Keeps later evaluations from showing the welcome again, whether or not the backend call
    // succeeds.
    m_welcomeLater = true;
    rememberWelcomed();
    hideWelcome();
}

void DashboardStore::showWelcome()
{
    ++m_welcomeEpoch;
    assign(this, m_welcome, WelcomeState::shown, &DashboardStore::welcomeChanged);
}

void DashboardStore::requestWelcome()
{
    showWelcome();
    // Lets the next evaluateWelcome keep the welcome shown instead of hiding it for demo data or a
    // dismissal.
    m_welcomeRequested = true;
}

QCoro::Task<> DashboardStore::startDemoFromWelcome()
{
    const QPointer<DashboardStore> self(this);
    m_welcomeRequested = false;
    // Advanced before the wait, so that a pending evaluation cannot change the welcome while the
    // demo starts. It is hidden afterwards even if the start failed.
    ++m_welcomeEpoch;
    rememberWelcomed();
    co_await startDemo();
    if (self)
        assign(this, m_welcome, WelcomeState::hidden, &DashboardStore::welcomeChanged);
}

QCoro::Task<> DashboardStore::startDemo() { return runDemoAction(DemoAction::start); }

QCoro::Task<> DashboardStore::stopDemo() { return runDemoAction(DemoAction::stop); }

// m_demoBusy stays set through the reload and the welcome decision, so canStartSync refuses until
// the switch is complete.
QCoro::Task<> DashboardStore::runDemoAction(DemoAction action)
{
    if (m_demoBusy)
        co_return;
    const QPointer<DashboardStore> self(this);
    const bool starting = action == DemoAction::start;
    assign(this, m_demoBusy, true, &DashboardStore::demoBusyChanged);
    std::exception_ptr failure;
    try {
        if (starting)
            co_await m_backend.startDemo(CallLimits::quickCall);
        else
            co_await m_backend.stopDemo(CallLimits::quickCall);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (!failure) {
        m_failedDemoAction.reset();
        if (!starting)
            assign(this, m_days, qint64(30), &DashboardStore::daysChanged);
        closeBrief();
        co_await load();
        if (!self)
            co_return;
        if (!starting) {
            // Leaving the demo may make the welcome due, and the decision reads m_view->demo, so
            // it comes after the reload.
            co_await evaluateWelcome();
            if (!self)
                co_return;
        }
    }
    finishDemoAction(action, failure);
}

void DashboardStore::finishDemoAction(DemoAction action, std::exception_ptr failure)
{
    if (failure) {
        // The error is in place before m_demoBusy falls, so a listener to demoBusyChanged can read
        // it.
        assign(this, m_loadError, std::optional<QString>(failureText(failure)), &DashboardStore::loadErrorChanged);
        m_failedDemoAction = action;
    }
    assign(this, m_demoBusy, false, &DashboardStore::demoBusyChanged);
}

// Tells whether the answer was kept. Consent is marked at once, a refusal only after saveExtrasOff
// succeeded, so a failed save leaves the question unanswered. Inside, the parameter load hides the
// method of that name.
QCoro::Task<bool> DashboardStore::answerOnlineConsent(bool load, std::function<QCoro::Task<bool>()> saveExtrasOff)
{
    const QPointer<DashboardStore> self(this);
    if (load) {
        OnlineConsent::markAnswered(m_defaults);
        if (m_selectedDay) {
            co_await loadBrief(*m_selectedDay);
            if (!self)
                co_return true;
        }
        m_focus->requestExtras(m_focus->workoutDetail());
        if (m_training)
            m_training->requestExtrasForOpenWorkout();
        co_return true;
    }
    const bool saved = co_await saveExtrasOff();
    if (saved && self) {
        m_defaults.setBoolean(u"routeMapBackground"_s, false);
        OnlineConsent::markAnswered(m_defaults);
    }
    co_return saved;
}

} // namespace DodiZavudiKit
