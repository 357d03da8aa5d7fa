#pragma once

#include "DodiZavudiKit/Backends/CoreClientModels.h"
#include "DodiZavudiKit/Models/Settings/DashboardLayoutModels.h"
#include "DodiZavudiKit/Texts/Messages.h"
#include "DodiZavudiKit/Models/Settings/ProfileModels.h"
#include "DodiZavudiKit/Core/RPCConnection.h"
#include "DodiZavudiKit/Models/Settings/SettingsActionModels.h"
#include "DodiZavudiKit/Models/Settings/SettingsSnapshot.h"
#include "DodiZavudiKit/Models/Settings/UnitsModels.h"
// For the dashboard, chart and training calls:
#include "DodiZavudiKit/Models/Chart/ChartFocusView.h"
#include "DodiZavudiKit/Models/Dashboard/DashboardView.h"
#include "DodiZavudiKit/Models/Dashboard/DayBriefView.h"
#include "DodiZavudiKit/Models/Dashboard/WidgetView.h"
#include "DodiZavudiKit/Models/Training/WorkoutSummaryView.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>

namespace DodiZavudiKit {

// The typed face of one connection to the core: one operation per core method, each fixing the method,
// its params and its time limit. Copies are interchangeable; it keeps no state and retries nothing.
// Every failure is the connection's RPCError (-2 when an answer does not decode), unchanged.
class CoreClient {
public:
    using Timeout = RPCConnection::Timeout;

    static constexpr std::chrono::seconds backupTimeout{600};

    explicit CoreClient(std::shared_ptr<RPCConnection> connection);

    const std::shared_ptr<RPCConnection>& connection() const { return m_connection; }

    // Start-up and feedback.
    QCoro::Task<CoreHello> hello() const;
    QCoro::Task<CoreSettingsSnapshot> settings(Timeout timeout) const;
    // The table of the locale the core answers with, which may differ from the one asked for.
    QCoro::Task<Messages> messages(QString locale) const;
    QCoro::Task<FeedbackDraft> feedbackCompose(QString version, QString macos, QString arch, Timeout timeout) const;

    // Settings, profile, units, layout, language and backup.
    QCoro::Task<ActionResult> action(QString name, std::optional<JSONValue> payload, FolderChoice folder,
                                     Timeout timeout) const;
    QCoro::Task<SettingsSnapshot> snapshot(Timeout timeout) const;
    QCoro::Task<ActionResult> withingsComplete(QString url, Timeout timeout) const;
    QCoro::Task<UnitsState> units(MacUnitDefaults mac, Timeout timeout) const;
    QCoro::Task<UnitsState> setUnits(MacUnitDefaults mac, UnitChoices choices, Timeout timeout) const;
    QCoro::Task<QString> resolvedLocale(Timeout timeout) const;
    QCoro::Task<WelcomeStatus> welcomeStatus(Timeout timeout) const;
    QCoro::Task<ProfileFields> profile(Timeout timeout) const;
    QCoro::Task<ProfileFields> setProfile(ManualProfilePatch patch, Timeout timeout) const;
    QCoro::Task<ProfileParseResult> parseProfile(ProfileNumberField field, QString input, HeightUnit heightUnit,
                                                 Timeout timeout) const;
    QCoro::Task<DashboardLayout> layout(Timeout timeout) const;
    // The layout as the core answered it.
    QCoro::Task<DashboardLayout> setLayout(DashboardLayout layout, Timeout timeout) const;
    QCoro::Task<LocaleResult> setLocale(QString preference, Timeout timeout) const;
    QCoro::Task<void> welcomeDone(Timeout timeout) const;
    QCoro::Task<SettingsGuide> guide(Timeout timeout) const;
    QCoro::Task<LumoOrigin> lumoOrigin(Timeout timeout) const;
    QCoro::Task<void> backupCreate(QString path, QString password) const;
    // The number of restored measurements.
    QCoro::Task<qint64> backupRestore(QString path, QString password) const;

    // The inter-app link.
    QCoro::Task<void> setFetchPaused(bool paused) const;
    // Runs the sync action, then reads the snapshot for the newest sync time; only the first step's
    // failure fails it.
    QCoro::Task<SyncOutcome> sync() const;
    // False on any failure.
    QCoro::Task<bool> isSyncing() const;
    QCoro::Task<FetchState> fetchState() const;
    // Whether the shared store is exactly "locked"; false on any failure.
    QCoro::Task<bool> isLocked() const;
    // A link method passed through unchanged; the answer's result, null when it has none.
    QCoro::Task<JSONValue> query(QString method, JSONValue params) const;

    // ---- Dashboard, chart and training calls (CoreClientDashboard.cpp) ----
    // The page views are decoded off the GUI thread. A null answer is no view where the result is
    // optional; the training answer stays the core's JSON until its model exists.
    QCoro::Task<DashboardView> dashboard(qint64 days, std::optional<CompareRequest> compare, bool editing,
                                         Timeout timeout) const;
    QCoro::Task<DashboardView> dashboard(qint64 days, std::optional<CompareRequest> compare, bool editing,
                                         bool widgets, Timeout timeout) const;
    QCoro::Task<std::optional<DayBriefView>> dayBrief(qint64 days, QString day, std::optional<ChartTopic> topic,
                                                      Timeout timeout) const;
    QCoro::Task<std::optional<WorkoutSummaryView>> workoutDetail(qint64 days, std::optional<CompareRequest> compare,
                                                                 QString start, Timeout timeout) const;
    QCoro::Task<std::optional<JSONValue>> trainingHome(qint64 days, std::optional<CompareRequest> compare,
                                                       Timeout timeout) const;
    QCoro::Task<void> startDemo(Timeout timeout) const;
    QCoro::Task<void> stopDemo(Timeout timeout) const;
    // The layout as the core stored it; always 30 s.
    QCoro::Task<WidgetLayout> setWidgetLayout(WidgetLayout layout, QString origin) const;
    // ---- end of the dashboard calls ----

    // ---- Chart focus calls (CoreClientChart.cpp), decoded off the GUI thread ----
    QCoro::Task<std::optional<ChartFocusView>> chartFocus(qint64 days, std::optional<CompareRequest> compare,
                                                          ChartFocusRequest request, Timeout timeout) const;
    QCoro::Task<std::optional<ChartFocusStats>> chartFocusStats(qint64 days, std::optional<CompareRequest> compare,
                                                                ChartFocusRequest request, qint64 start, qint64 end,
                                                                Timeout timeout) const;
    QCoro::Task<std::optional<SportCalendarView>> sportCalendar(qint64 days, std::optional<CompareRequest> compare,
                                                                QString sport, Timeout timeout) const;
    // Whether the workout's online extras changed.
    QCoro::Task<bool> workoutExtras(QString key, Timeout timeout) const;
    // ---- end of the chart focus calls ----
    // The first of the newest RFC 3339 time stamps, as written; unreadable texts are skipped.
    static std::optional<QString> latest(const QList<QString>& stamps);

private:
    template <typename T>
    QCoro::Task<T> request(QString method, JSONValue params, Timeout timeout,
                           RPCConnection::DecodeFunction<T> decode = &decodeValue<T>) const
    {
        return requestOn<T>(m_connection, std::move(method), std::move(params), timeout, std::move(decode));
    }

    // Holds the connection for as long as the call waits.
    template <typename T>
    static QCoro::Task<T> requestOn(std::shared_ptr<RPCConnection> connection, QString method, JSONValue params,
                                    Timeout timeout, RPCConnection::DecodeFunction<T> decode)
    {
        co_return co_await connection->call<T>(std::move(method), std::move(params), timeout, std::move(decode));
    }

    // Reads one required member of the answer.
    template <typename T> static RPCConnection::DecodeFunction<T> memberOfAnswer(QString key)
    {
        return [key](const JSONValue& result) { return ObjectReader(result).required<T>(key); };
    }

    // For answers that must decode although nothing of them is returned.
    template <typename T> static QCoro::Task<void> completion(QCoro::Task<T> task) { co_await std::move(task); }

    std::shared_ptr<RPCConnection> m_connection;
};

} // namespace DodiZavudiKit
