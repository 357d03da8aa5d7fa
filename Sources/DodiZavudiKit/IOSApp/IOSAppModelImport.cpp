// The model's second half: where a launched phone goes, the onboarding actions and the health import.
#include "DodiZavudiKit/IOSApp/IOSAppModel.h"

#include "DodiZavudiKit/App/Consent/TermsAcceptance.h"
#include "DodiZavudiKit/HealthImport/HealthReadFailure.h"
#include "DodiZavudiKit/IOSApp/ImportMetricsRecorder.h"
#include "DodiZavudiKit/Settings/SettingsStoreAttempt.h"
#include "Platform/Defaults.h"

#include <algorithm>

namespace DodiZavudiKit {

namespace {

using Kind = IOSAppPhase::Kind;
using State = IOSImportSteps::State;
using Phase = HealthImportProgress::Phase;

// Free coroutines, so the importer's operations own their arguments while they wait.
QCoro::Task<void> importDays(CoreClient client, std::shared_ptr<ImportMetricsRecorder> metrics, QString timeZone,
                             QStringList days, QList<AppleRecord> records, bool notify)
{
    // Both counts are taken before the lists are moved into the call, after which their sizes mean
    // nothing. The recorder gets them after the await, so a chunk that throws is not counted.
    const qint64 dayCount = days.size();
    const qint64 recordCount = records.size();
    co_await client.importAppleDays(std::move(days), std::move(records), std::move(timeZone), notify,
                                    IOSAppModel::importLimit);
    metrics->chunk(dayCount, recordCount);
}

QCoro::Task<void> importProfile(CoreClient client, HealthProfileSnapshot profile)
{
    co_await client.importAppleProfile(std::move(profile), IOSAppModel::callLimit);
}

bool isCancellation(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const HealthImportCancelled&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Turns a throw from the awaited task into false, so callers can branch on the outcome or ignore
// it. The kind of error is lost, cancellation included.
QCoro::Task<bool> succeeds(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
        co_return true;
    } catch (...) {
        co_return false;
    }
}

IOSAppPhase measurementsPhase(std::optional<bool> hasMeasurements)
{
    // An unknown answer counts as having measurements: none and true lead to the dashboard, false
    // to the no-data page. A failed question thus does not hide the dashboard.
    return IOSAppPhase::of(hasMeasurements.value_or(true) ? Kind::dashboard : Kind::noData);
}

} // namespace

// ---- routing ----

QCoro::Task<> IOSAppModel::route(CoreSettingsSnapshot settings)
{
    // The guard pair for the waits below: the pointer tells whether the model was deleted, the
    // generation whether a restart overtook this call. Self must be checked first, as m_generation
    // is itself a member.
    QPointer self(this);
    const qint64 generation = m_generation;
    if (!hasAcceptedTerms()) {
        setPhase(IOSAppPhase::of(Kind::welcome));
        co_return;
    }
    if (!settings.welcomed && m_core) {
        co_await sendWelcomeDone();
        if (!self || generation != m_generation)
            co_return;
    }
    // Health is looked at before the demo choice, so it wins if both flags are set. An unset demo
    // flag counts as false and leads to the health page.
    if (isHealthConnected()) {
        co_await resumeHealth(settings.hasMeasurements);
        co_return;
    }
    const bool demo = m_defaults.boolean(demoChosenKey).value_or(false);
    setPhase(IOSAppPhase::of(demo ? Kind::dashboard : Kind::health));
}

QCoro::Task<> IOSAppModel::resumeHealth(std::optional<bool> hasMeasurements)
{
    QPointer self(this);
    const qint64 generation = m_generation;
    const HealthImportState state = loadState();
    // Progress is rebuilt from the saved import state, so an import cut short reopens on the right
    // page: the import page until the recent days are in, the dashboard or no-data page after
    // that.
    m_steps = IOSImportSteps::derived(state, HealthDayPlan(m_timeZone), recentDays);
    if (m_steps.recentComplete()) {
        setHistoryProgress(state.firstImportComplete ? std::nullopt : std::optional(m_steps));
        if (!hasMeasurements) {
            hasMeasurements = co_await askHasMeasurements();
            if (!self || generation != m_generation)
                co_return;
        }
        setPhase(measurementsPhase(hasMeasurements));
    } else {
        setHistoryProgress(std::nullopt);
        setPhase(IOSAppPhase::importing(m_steps));
    }
    syncImportInfo();
    runImport();
}

QCoro::Task<std::optional<bool>> IOSAppModel::askHasMeasurements()
{
    if (!m_core)
        co_return std::nullopt;
    const Attempt<CoreSettingsSnapshot> settings = co_await attempt(m_core->settings(callLimit));
    if (!settings)
        co_return std::nullopt;
    co_return settings->hasMeasurements;
}

QCoro::Task<> IOSAppModel::sendWelcomeDone()
{
    // Its answer and its failure change nothing.
    co_await succeeds(m_core->welcomeDone(callLimit));
}

// ---- onboarding ----

void IOSAppModel::continueFromWelcome()
{
    if (!m_isResetting && m_phase.is(Kind::welcome))
        setPhase(IOSAppPhase::of(Kind::terms));
}

void IOSAppModel::back()
{
    if (m_isResetting)
        return;
    if (m_phase.is(Kind::terms))
        setPhase(IOSAppPhase::of(Kind::welcome));
    else if (m_phase.is(Kind::health))
        setPhase(IOSAppPhase::of(Kind::terms));
}

void IOSAppModel::showSetupAgain()
{
    if (!m_isResetting)
        setPhase(IOSAppPhase::of(Kind::welcome));
}

QCoro::Task<> IOSAppModel::acceptTerms()
{
    if (m_isResetting || !m_phase.is(Kind::terms))
        co_return;
    QPointer self(this);
    // Stored before the wait, so the acceptance stands even if the core's call fails.
    TermsAcceptance(m_defaults).accept();
    if (m_core) {
        co_await sendWelcomeDone();
        if (!self)
            co_return;
    }
    setPhase(IOSAppPhase::of(Kind::health));
}

QCoro::Task<> IOSAppModel::connectHealth()
{
    if (m_isResetting || !hasAcceptedTerms() || !m_phase.is(Kind::health) || !m_core)
        co_return;
    QPointer self(this);
    const bool granted = co_await succeeds(m_operations.requestAuthorization());
    if (!self)
        co_return;
    if (!granted) {
        setImportError(IOSImportError::failed);
        co_return;
    }
    m_defaults.setBoolean(healthConnectedKey, true);
    m_defaults.setBoolean(demoChosenKey, false);
    co_await resumeHealth(std::nullopt);
}

QCoro::Task<> IOSAppModel::startDemo()
{
    if (m_isResetting || !hasAcceptedTerms() || !m_core)
        co_return;
    QPointer self(this);
    const bool started = co_await succeeds(m_core->startDemo(callLimit));
    if (!self || !started)
        co_return;
    m_defaults.setBoolean(demoChosenKey, true);
    m_defaults.setBoolean(healthConnectedKey, false);
    setHistoryProgress(std::nullopt);
    syncImportInfo();
    setPhase(IOSAppPhase::of(Kind::dashboard));
}

QCoro::Task<> IOSAppModel::connectFromDemo()
{
    if (m_isResetting || !m_core)
        co_return;
    QPointer self(this);
    co_await succeeds(m_core->stopDemo(callLimit));
    if (!self)
        co_return;
    m_defaults.setBoolean(demoChosenKey, false);
    setPhase(IOSAppPhase::of(Kind::health));
}

// ---- the import ----

void IOSAppModel::makeImporter(const CoreClient& client)
{
    // The operations capture copies of the recorder, client and time zone instead of this, because
    // runImportTask keeps the importer alive on its own and it may outlast the model.
    const std::shared_ptr<ImportMetricsRecorder> metrics = m_metrics;
    const QString timeZone = QString::fromUtf8(m_timeZone.id());
    HealthImporter::Operations operations;
    operations.importDays = [client, metrics, timeZone](QStringList days, QList<AppleRecord> records, bool notify) {
        return importDays(client, metrics, timeZone, std::move(days), std::move(records), notify);
    };
    operations.importProfile = [client](HealthProfileSnapshot profile) {
        return importProfile(client, std::move(profile));
    };
    operations.today = m_today;
    operations.anchorsDone = [metrics] { metrics->anchorsDone(); };
    operations.chunksRead = [metrics] { metrics->chunksRead(); };
    operations.firstImportDone = [metrics] { metrics->firstImportDone(); };

    // The old reader goes before the importer whose reports it reads.
    m_progressReader.reset();
    m_importer = std::make_shared<HealthImporter>(m_operations.makeSource(), AppleRecordMapper(m_timeZone),
                                                  HealthDayPlan(m_timeZone), importStateFile(), std::move(operations));
    // This object is the connection's context: destroying it cuts the connection and discards
    // queued calls not yet delivered. The captured this and the raw channel pointer depend on
    // that, and restartFirstImport uses it to silence an old importer.
    m_progressReader = std::make_unique<QObject>();
    HealthImportProgressChannel* channel = &m_importer->progress();
    // Queued, as a stream would hand them on: reports are handled between the importer's steps.
    connect(
        channel, &HealthImportProgressChannel::arrived, m_progressReader.get(),
        [this, channel] {
            for (const HealthImportProgress& report : channel->takeAll())
                handle(report);
        },
        Qt::QueuedConnection);
}

void IOSAppModel::runImport()
{
    if (!m_importer || m_importRun)
        return;
    setImportError(std::nullopt);
    setIsImportRunning(true);
    m_measuringFirstImport = !loadState().firstImportComplete;
    if (m_measuringFirstImport)
        m_metrics->begin();
    // Set before the task is called, because a QCoro task runs at once up to its first suspension.
    // If the run ended within that call, importFinished would clear the mark first, and setting it
    // afterwards would block later runs.
    m_importRun = std::make_shared<IOSAppModelSupport::RunEnd>();
    runImportTask(QPointer(this), m_importer, m_importRun, m_generation);
}

QCoro::Task<> IOSAppModel::runImportTask(QPointer<IOSAppModel> self, std::shared_ptr<HealthImporter> importer,
                                         std::shared_ptr<IOSAppModelSupport::RunEnd> run, qint64 generation)
{
    // Kept for after the handler, since co_await is not allowed inside a catch block.
    std::exception_ptr error;
    try {
        co_await importer->refresh();
    } catch (...) {
        error = std::current_exception();
    }
    // The model is updated before the run is marked as finished, so a refresh() waiting on it
    // resumes with the new state in place. The mark is set even when the model is gone.
    if (self)
        co_await self->importFinished(generation, error);
    run->finish();
}

void IOSAppModel::handle(const HealthImportProgress& report)
{
    m_steps.apply(report, recentDays);
    if (m_phase.is(Kind::importing)) {
        // History and done reports imply that the recent days are in. A recent report counts from
        // recentDays days on: at recentDays - 1 the import page stays and just shows the new
        // steps.
        const bool recentIn = report.phase == Phase::history || report.phase == Phase::done ||
                              (report.phase == Phase::recent && report.daysDone >= recentDays);
        if (recentIn)
            finishRecent(m_generation);
        else
            setPhase(IOSAppPhase::importing(m_steps));
        return;
    }
    switch (report.phase) {
    case Phase::anchors:
    case Phase::recent:
    case Phase::history:
        // startDemo does not stop a running import, so its reports can still arrive; without this
        // check they would bring back the history progress that the demo cleared.
        if (isHealthConnected())
            setHistoryProgress(m_steps);
        break;
    case Phase::refresh:
        break;
    case Phase::failed:
        if (m_historyProgress)
            setHistoryProgress(m_steps);
        break;
    case Phase::done:
        setHistoryProgress(std::nullopt);
        break;
    }
    syncImportInfo();
}

QCoro::Task<> IOSAppModel::importFinished(qint64 generation, std::exception_ptr error)
{
    // An overtaken run must leave at once: m_importRun may already belong to its successor, and
    // restartFirstImport clears the old run's mark itself.
    if (generation != m_generation)
        co_return;
    QPointer self(this);
    finishMetrics(error != nullptr);
    syncImportInfo();
    m_importRun.reset();
    setIsImportRunning(false);
    if (error) {
        if (!isCancellation(error))
            setImportError(IOSImportError::failed);
        if (m_phase.is(Kind::importing))
            setPhase(IOSAppPhase::importing(m_steps));
        co_return;
    }
    if (m_phase.is(Kind::importing)) {
        // Reports are queued, so the run can end before its last one is handled. The direct call
        // takes the user off the import page without waiting for it.
        co_await finishRecent(generation);
        if (!self)
            co_return;
    }
    if (loadState().firstImportComplete)
        setHistoryProgress(std::nullopt);
    syncImportInfo();
}

QCoro::Task<> IOSAppModel::finishRecent(qint64 generation)
{
    if (generation != m_generation || !m_phase.is(Kind::importing) || m_finishingRecent)
        co_return;
    QPointer self(this);
    // Set before the wait because handle() may call again for reports that arrive meanwhile; those
    // calls return at the check above. It is cleared below even when the result is dropped, or the
    // next import's reports could not leave the import page.
    m_finishingRecent = true;
    const std::optional<bool> hasMeasurements = co_await askHasMeasurements();
    if (!self)
        co_return;
    // Checked again after the wait: a restart or showSetupAgain may have moved things on, and the
    // page must not be pulled back.
    if (generation == m_generation && m_phase.is(Kind::importing)) {
        const bool complete = loadState().firstImportComplete;
        const IOSImportSteps historyRunning{State::done, State::done, recentDays, State::running};
        setHistoryProgress(complete ? std::nullopt : std::optional(historyRunning));
        setPhase(measurementsPhase(hasMeasurements));
        syncImportInfo();
    }
    m_finishingRecent = false;
}

void IOSAppModel::finishMetrics(bool failed)
{
    if (!m_measuringFirstImport)
        return;
    m_measuringFirstImport = false;
    // A run that ended without error but left the first import incomplete is aborted like a failed
    // one, so partial measurements are not published.
    if (!failed && loadState().firstImportComplete) {
        if (const std::optional<ImportMetrics> metrics = m_metrics->finish())
            metrics->publish(importMetricsFile());
        return;
    }
    m_metrics->abort();
}

void IOSAppModel::syncImportInfo()
{
    const HealthImportState state = loadState();
    setLastRefresh(state.lastRefresh);
    // Day and fraction are set only beside visible history progress, so callers change
    // m_historyProgress first and sync afterwards.
    if (m_historyProgress && !state.firstImportComplete && state.firstImportToday && state.firstImportDoneThrough) {
        const QString& doneThrough = *state.firstImportDoneThrough;
        setHistoryDoneThrough(doneThrough);
        const QStringList days = HealthDayPlan(m_timeZone).daysBack(*state.firstImportToday, int(totalDays));
        // Counts the days not earlier than the done-through day, which fits an import going from
        // new to old. With 90 such days the fraction is 90 / totalDays. The comparison is on text,
        // so the day strings must sort in date order.
        const auto done =
            std::count_if(days.begin(), days.end(), [&](const QString& day) { return day >= doneThrough; });
        setHistoryFraction(double(done) / double(totalDays));
        return;
    }
    setHistoryDoneThrough(std::nullopt);
    setHistoryFraction(std::nullopt);
}

HealthImportState IOSAppModel::loadState() const { return HealthImportStateFile(importStateFile()).load(); }

// ---- import controls ----

QCoro::Task<> IOSAppModel::refresh()
{
    if (m_isResetting || !isHealthConnected() || !m_importer)
        co_return;
    if (!m_phase.is(Kind::importing) && !m_phase.is(Kind::noData) && !m_phase.is(Kind::dashboard))
        co_return;
    if (!m_importRun)
        runImport();
    // During the first import a pull only starts it; afterwards it waits for the run's end.
    if (loadState().firstImportComplete && m_importRun) {
        // A local reference, since importFinished resets the member before the waiters wake.
        const std::shared_ptr<IOSAppModelSupport::RunEnd> run = m_importRun;
        co_await run->wait();
    }
}

QCoro::Task<> IOSAppModel::retryImport()
{
    if (m_isResetting || !m_importer || !hasAcceptedTerms())
        co_return;
    QPointer self(this);
    co_await succeeds(m_operations.requestAuthorization()); // a refusal does not stop the retry
    if (!self)
        co_return;
    m_defaults.setBoolean(healthConnectedKey, true);
    m_defaults.setBoolean(demoChosenKey, false);
    co_await restartFirstImport(true);
}

QCoro::Task<> IOSAppModel::reimportAll()
{
    if (m_isResetting || !m_importer || !isHealthConnected())
        co_return;
    // From the import page the restart stays there; from elsewhere the page is kept and the
    // restart shows as history progress.
    co_await restartFirstImport(m_phase.is(Kind::importing));
}

QCoro::Task<> IOSAppModel::restartFirstImport(bool showImportPage)
{
    if (!m_importer || !m_core)
        co_return;
    QPointer self(this);
    setIsResetting(true);
    // Moved on before the first wait, so that late results of the old run, in importFinished and
    // finishRecent, are dropped while it is being cancelled.
    ++m_generation;
    m_progressReader.reset();
    // The local reference keeps the importer alive through both waits, even if m_importer changes.
    // The reset comes after the cancelled run has ended, so the two do not work on the import
    // state at once.
    const std::shared_ptr<HealthImporter> importer = m_importer;
    co_await importer->cancelAndWait();
    if (!self)
        co_return;
    // The old run's importFinished returns early on its generation, so its mark is cleared here;
    // left set, it would make runImport below do nothing.
    m_importRun.reset();
    setIsImportRunning(false);
    const bool reset = co_await succeeds(importer->reset());
    if (!self)
        co_return;
    if (!m_core) {
        setIsResetting(false);
        co_return;
    }
    // Built even after a failed reset, because the reader was dropped above and a later run would
    // otherwise report to nobody.
    makeImporter(*m_core);
    if (!reset) {
        setImportError(IOSImportError::failed);
        if (m_phase.is(Kind::importing))
            setPhase(IOSAppPhase::importing(m_steps));
        setIsResetting(false);
        co_return;
    }
    m_steps = {};
    setImportError(std::nullopt);
    if (showImportPage) {
        setHistoryProgress(std::nullopt);
        setPhase(IOSAppPhase::importing(m_steps));
    } else {
        setHistoryProgress(m_steps);
    }
    syncImportInfo();
    setIsResetting(false);
    runImport();
}

} // namespace DodiZavudiKit
