#pragma once

#include "DodiZavudiKit/Backends/Methods/DashboardMethods.h"
#include "DodiZavudiKit/Backends/Methods/LinkMethods.h"
#include "DodiZavudiKit/Backends/Methods/PhoneImportMethods.h"
#include "DodiZavudiKit/Backends/Methods/SettingsMethods.h"
#include "DodiZavudiKit/Backends/Methods/StartupMethods.h"
#include "DodiZavudiKit/Core/Client/CoreMethodCall.h"
#include "DodiZavudiKit/Link/HealthDaySleepSource.h"
#include "DodiZavudiKit/Link/WriterTakeoverCoreState.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>

namespace DodiZavudiKit {

// The typed face of one connection to the core: one operation per core method, each sending the
// method's description (Backends/Methods) with its arguments. Copies are interchangeable; it keeps no
// state and retries nothing. Every failure is the connection's RPCError (-2 when an answer does not
// decode), unchanged.
class CoreClient {
public:
    explicit CoreClient(std::shared_ptr<RPCConnection> connection);

    const std::shared_ptr<RPCConnection>& connection() const { return m_connection; }

    // Start-up and feedback.
    QCoro::Task<CoreHello> hello() const;
    QCoro::Task<CoreSettingsSnapshot> settings(TimeLimit limit) const;
    // The table of the locale the core answers with, which may differ from the one asked for.
    QCoro::Task<Messages> messages(QString locale) const;
    QCoro::Task<FeedbackDraft> feedbackCompose(QString version, QString macos, QString arch, TimeLimit limit) const;

    // Settings, profile, units, layout, language and backup.
    QCoro::Task<ActionResult> action(QString name, std::optional<JSONValue> payload, FolderChoice folder,
                                     TimeLimit limit) const;
    QCoro::Task<SettingsSnapshot> snapshot(TimeLimit limit) const;
    QCoro::Task<ActionResult> withingsComplete(QString url, TimeLimit limit) const;
    QCoro::Task<UnitsState> units(MacUnitDefaults mac, TimeLimit limit) const;
    QCoro::Task<UnitsState> setUnits(MacUnitDefaults mac, UnitChoices choices, TimeLimit limit) const;
    QCoro::Task<QString> resolvedLocale(TimeLimit limit) const;
    QCoro::Task<WelcomeStatus> welcomeStatus(TimeLimit limit) const;
    QCoro::Task<ProfileFields> profile(TimeLimit limit) const;
    QCoro::Task<ProfileFields> setProfile(ManualProfilePatch patch, TimeLimit limit) const;
    QCoro::Task<ProfileParseResult> parseProfile(ProfileNumberField field, QString input, HeightUnit heightUnit,
                                                 TimeLimit limit) const;
    QCoro::Task<DashboardLayout> layout(TimeLimit limit) const;
    // The layout as the core answered it.
    QCoro::Task<DashboardLayout> setLayout(DashboardLayout layout, TimeLimit limit) const;
    QCoro::Task<LocaleResult> setLocale(QString preference, TimeLimit limit) const;
    QCoro::Task<void> welcomeDone(TimeLimit limit) const;
    QCoro::Task<SettingsGuide> guide(TimeLimit limit) const;
    QCoro::Task<LumoOrigin> lumoOrigin(TimeLimit limit) const;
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
    // "link.daySleep" within 0.65 s: the nights of a day ("yyyy-MM-dd").
    QCoro::Task<QList<HealthSleepSpan>> daySleep(QString day) const;
    // What the writer take-over needs; nothing on any failure or when the shared store is not ok.
    QCoro::Task<std::optional<WriterTakeoverCoreState>> writerTakeoverState() const;

    // The phone's health import (CoreClientPhoneImport.cpp).
    QCoro::Task<AppleImportResult> importAppleDays(QStringList days, QList<AppleRecord> records, QString timeZone,
                                                   bool notify, TimeLimit limit) const;
    QCoro::Task<void> importAppleProfile(HealthProfileSnapshot snapshot, TimeLimit limit) const;

    // Any described method, with its arguments in the order of its params writer.
    template <typename R, typename... P>
    QCoro::Task<R> call(const CoreMethod<R, P...>& method, TimeLimit limit, std::type_identity_t<P>... args) const
    {
        return sendCoreCall(m_connection, method, method.params(args...), method.limit(limit));
    }

    // ---- Dashboard, chart and training calls (CoreClientDashboard.cpp) ----
    // The page views are decoded off the GUI thread. A null answer is no view where the result is
    // optional.
    QCoro::Task<DashboardView> dashboard(qint64 days, std::optional<CompareRequest> compare, bool editing,
                                         TimeLimit limit) const;
    QCoro::Task<DashboardView> dashboard(qint64 days, std::optional<CompareRequest> compare, bool editing, bool widgets,
                                         TimeLimit limit) const;
    QCoro::Task<std::optional<DayBriefView>> dayBrief(qint64 days, QString day, std::optional<ChartTopic> topic,
                                                      TimeLimit limit) const;
    QCoro::Task<std::optional<WorkoutSummaryView>> workoutDetail(qint64 days, std::optional<CompareRequest> compare,
                                                                 QString start, TimeLimit limit) const;
    // CoreClientTraining.cpp
    QCoro::Task<std::optional<TrainingHomeView>> trainingHome(qint64 days, std::optional<CompareRequest> compare,
                                                              TimeLimit limit) const;
    QCoro::Task<void> startDemo(TimeLimit limit) const;
    QCoro::Task<void> stopDemo(TimeLimit limit) const;
    // The layout as the core stored it; always 30 s.
    QCoro::Task<WidgetLayout> setWidgetLayout(WidgetLayout layout, QString origin) const;
    // ---- end of the dashboard calls ----

    // ---- Chart focus calls (CoreClientChart.cpp) ----
    QCoro::Task<std::optional<ChartFocusView>> chartFocus(qint64 days, std::optional<CompareRequest> compare,
                                                          ChartFocusRequest request, TimeLimit limit) const;
    QCoro::Task<std::optional<ChartFocusStats>> chartFocusStats(qint64 days, std::optional<CompareRequest> compare,
                                                                ChartFocusRequest request, qint64 start, qint64 end,
                                                                TimeLimit limit) const;
    QCoro::Task<std::optional<SportCalendarView>> sportCalendar(qint64 days, std::optional<CompareRequest> compare,
                                                                QString sport, TimeLimit limit) const;
    // Whether the workout's online extras changed.
    QCoro::Task<bool> workoutExtras(QString key, TimeLimit limit) const;
    // ---- end of the chart focus calls ----
    // The first of the newest RFC 3339 time stamps, as written; unreadable texts are skipped.
    static std::optional<QString> latest(const QList<QString>& stamps);

private:
    std::shared_ptr<RPCConnection> m_connection;
};

} // namespace DodiZavudiKit
