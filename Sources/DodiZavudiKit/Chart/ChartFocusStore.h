#pragma once

#include "DodiZavudiKit/Chart/CancellableSleep.h"
#include "DodiZavudiKit/Chart/WorkoutExtrasRequester.h"
#include "DodiZavudiKit/Foundation/CallLimits.h"
#include "DodiZavudiKit/Foundation/ObservedField.h"

#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>

namespace DodiZavudiKit {

// The state of the chart focus view: one chart section enlarged, its tools, a brushed range with its
// statistics and, for the workout chart, the workout panel, the workout page and per-sport calendars.
// Stale answers are dropped by generation counters; only the debounced statistics request is
// cancelled. Every observed property has its own change signal, emitted only on a real change.
class ChartFocusStore : public QObject {
    Q_OBJECT

public:
    // The dashboard's period and comparison, as the focus and training requests send them.
    struct Query {
        qint64 days = 14;
        std::optional<CompareRequest> compare;
        bool operator==(const Query&) const = default;
    };

    static constexpr std::chrono::milliseconds defaultDebounce{150};
    static constexpr std::chrono::milliseconds callTimeout = CallLimits::longCall;
    static inline const QString allSportsTab = QStringLiteral("all");

    ChartFocusStore(DashboardBackend& backend, Platform::Clock::Duration debounce, std::function<bool()> consent,
                    Platform::Clock& clock = Platform::Clock::system(), QObject* parent = nullptr);
    ~ChartFocusStore() override;

    // Callbacks the owner installs; each runs on the GUI thread.
    std::function<Query()> query = [] { return Query(); };
    std::function<std::optional<QString>(ChartSectionID)> resolvedTab = [](ChartSectionID) {
        return std::optional<QString>();
    };
    std::function<void(const QString&, ChartSectionID)> onSelectTab = [](const QString&, ChartSectionID) {};
    std::function<bool()> isLocked = [] { return false; };
    std::function<QCoro::Task<>()> onOpenTraining; // unset: the workout chart opens here like any other
    std::function<QString(const std::exception&)> errorText = [](const std::exception&) { return QString(); };

    WorkoutExtrasRequester& workoutExtras() { return m_workoutExtras; }

    // Observed state.
    const std::optional<ChartSectionID>& open() const { return m_open; }
    const std::optional<ChartFocusView>& view() const { return m_view; }
    const std::optional<ChartFocusStats>& stats() const { return m_stats; }
    const std::optional<FocusRange>& range() const { return m_range; }
    bool loading() const { return m_loading; }
    const std::optional<QString>& error() const { return m_error; }
    const std::optional<QString>& statsError() const { return m_statsError; }
    qint64 smoothing() const { return m_smoothing; }
    bool baseline() const { return m_baseline; }
    ChartFocusMode mode() const { return m_mode; }
    const std::optional<QString>& tab() const { return m_tab; }
    bool returnsFocusOnClose() const { return m_returnsFocusOnClose; }
    const std::optional<QString>& pickedWorkout() const { return m_pickedWorkout; }
    const std::optional<WorkoutSummaryView>& workoutDetail() const { return m_workoutDetail; }
    bool workoutPageOpen() const { return m_workoutPageOpen; }
    bool workoutPageFailed() const { return m_workoutPageFailed; }
    const QString& sportTab() const { return m_sportTab; }
    const std::optional<SportCalendarView>& sportCalendar() const { return m_sportCalendar; }
    bool sportCalendarFailed() const { return m_sportCalendarFailed; }
    const std::optional<qint64>& daysOverride() const { return m_daysOverride; }
    bool usesPhoneRanges() const { return m_usesPhoneRanges; }
    qint64 openCount() const { return m_openCount; }
    qint64 queryDays() const { return effectiveQuery().days; }

    // Derived state of the workout panel.
    std::optional<SportCalendarView> currentCalendar() const;
    std::optional<QString> activeWorkout() const;
    std::optional<QString> markedHeatDay() const;
    std::optional<WorkoutSummaryView> pageDetail() const;

    // Opening, tabs and tools.
    QCoro::Task<> open(ChartSectionID section, std::optional<QString> tab);
    void close(bool returnFocus);
    QCoro::Task<> selectTab(QString id);
    std::optional<QString> adjacentTab(qint64 step) const;
    QCoro::Task<> setSmoothing(qint64 window);
    QCoro::Task<> toggleBaseline();
    QCoro::Task<> setMode(ChartFocusMode mode);
    QCoro::Task<> reload();
    QCoro::Task<> reloadAfterDataChange();
    QCoro::Task<> setDays(std::optional<qint64> days);
    void setUsesPhoneRanges(bool phoneRanges);
    void setRange(FocusRange range);

    // Workout panel, workout page and sport tabs.
    QCoro::Task<bool> pickWorkoutDay(QString day);
    QCoro::Task<> openWorkoutPage(QString start);
    QCoro::Task<> retryWorkoutPage();
    void closeWorkoutPage();
    bool handleEscape();
    void requestExtras(const std::optional<WorkoutSummaryView>& workout);
    void selectSportTab(const QString& id);
    QCoro::Task<> retrySportCalendar();
    std::optional<QString> sportChoice(const QString& choice) const;
    void selectSportChoice(const QString& choice, const QString& option);

    static QString validSportTab(const QString& id, const std::optional<SportFocusView>& sport);

Q_SIGNALS:
    void openChanged();
    void viewChanged();
    void statsChanged();
    void rangeChanged();
    void loadingChanged();
    void errorChanged();
    void statsErrorChanged();
    void smoothingChanged();
    void baselineChanged();
    void modeChanged();
    void tabChanged();
    void returnsFocusOnCloseChanged();
    void pickedWorkoutChanged();
    void workoutDetailChanged();
    void workoutPageOpenChanged();
    void workoutPageFailedChanged();
    void sportTabChanged();
    void sportCalendarChanged();
    void sportCalendarFailedChanged();
    void daysOverrideChanged();
    void usesPhoneRangesChanged();
    void openCountChanged();

private:
    QCoro::Task<> load(bool resetZoom, std::optional<QString> tab, bool sharesTab);
    void applyFocusAnswer(const std::optional<ChartFocusView>& answer, const ChartFocusRequest& request,
                          ChartSectionID section, quint64 detailGeneration, bool sharesTab);
    QCoro::Task<> loadStats(FocusRange range, quint64 generation);
    static QCoro::Task<> debouncedStats(QPointer<ChartFocusStore> self, std::shared_ptr<CancellableSleep> sleep,
                                        FocusRange range, quint64 generation);
    QCoro::Task<> selectWorkout(QString start);
    QCoro::Task<> loadSportCalendar();
    static QCoro::Task<> loadSportCalendarLater(QPointer<ChartFocusStore> self);
    static QCoro::Task<> refetchAfterExtras(QPointer<ChartFocusStore> self, QString start);
    std::optional<ChartFocusRequest> request(const std::optional<QString>& tab) const;
    Query effectiveQuery() const;
    // The query as a call sends it: a comparison keeps its days only when custom.
    Query sentQuery() const;
    QString failureText(std::exception_ptr failure) const;
    void cancelStats();
    void resetSportCalendar();
    void resetWorkoutState();
    void changeSportTab(const QString& tab);

    DashboardBackend& m_backend;
    Platform::Clock::Duration m_debounce;
    Platform::Clock& m_clock;
    WorkoutExtrasRequester m_workoutExtras;

    std::optional<ChartSectionID> m_open;
    std::optional<ChartFocusView> m_view;
    std::optional<ChartFocusStats> m_stats;
    std::optional<FocusRange> m_range;
    bool m_loading = false;
    std::optional<QString> m_error;
    std::optional<QString> m_statsError;
    qint64 m_smoothing = 0;
    bool m_baseline = true;
    ChartFocusMode m_mode = ChartFocusMode::trend;
    std::optional<QString> m_tab;
    bool m_returnsFocusOnClose = true;
    std::optional<QString> m_pickedWorkout;
    std::optional<WorkoutSummaryView> m_workoutDetail;
    bool m_workoutPageOpen = false;
    bool m_workoutPageFailed = false;
    QString m_sportTab = allSportsTab;
    QHash<QString, QString> m_sportChoices;
    std::optional<SportCalendarView> m_sportCalendar;
    bool m_sportCalendarFailed = false;
    std::optional<qint64> m_daysOverride;
    bool m_usesPhoneRanges = false;
    qint64 m_openCount = 0;

    quint64 m_loadGeneration = 0;
    quint64 m_statsGeneration = 0;
    quint64 m_detailGeneration = 0;
    quint64 m_calendarGeneration = 0;
    std::shared_ptr<CancellableSleep> m_statsSleep;
};

} // namespace DodiZavudiKit
