/*
 * Declares the state behind the dashboard window and the requests that change it. Callers start a
 * coroutine such as load() or selectDays(), and views read the getters and follow the change
 * signals. The state belongs to one QObject on one thread, so no locks are used; what protects it
 * is the order of waits, with generation and epoch counters telling a coroutine whether its answer
 * still counts. Focus and training stores are owned here, while backend, defaults and widget board
 * belong to others. Several members are derived from or tied to each other, above all the view,
 * its sort and the day-table rows.
 */
#pragma once

#include "DodiZavudiKit/Backends/DashboardBackend.h"
#include "DodiZavudiKit/Chart/ChartFocusStore.h"
#include "DodiZavudiKit/Dashboard/AutoSyncPolicy.h"
#include "DodiZavudiKit/Dashboard/DataFixPlan.h"
#include "DodiZavudiKit/Dashboard/DayPartFold.h"
#include "DodiZavudiKit/Dashboard/TakeOverAction.h"
#include "DodiZavudiKit/Foundation/ObservedField.h"
#include "DodiZavudiKit/Models/Chart/DashboardPageID.h"
#include "DodiZavudiKit/Texts/Messages.h"
#include "DodiZavudiKit/Training/TrainingStore.h"
#include "DodiZavudiKit/Widgets/WidgetBoardStore.h"

#include <QMap>
#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>

namespace Platform {
class Defaults;
}

namespace DodiZavudiKit {

using namespace Qt::StringLiterals;

// Starts as unknown, so a welcome that has not been decided yet can be told apart from a hidden
// one.
enum class WelcomeState { unknown, shown, hidden };
// The trailing underscore is needed because inline is a C++ keyword.
enum class BriefPresentation { inline_, sheet };

// The day table's sort column and direction.
struct DayTableSort {
    // By default the table is sorted by its day column, descending.
    QString key = u"day"_s;
    bool ascending = false;
    // load() compares the sort it started with against the current one to see whether the rows
    // must be sorted again.
    bool operator==(const DayTableSort&) const = default;
};

// The controller behind the dashboard window, on the GUI thread: it loads the core's dashboard for
// the chosen period and comparison, follows the core's events, and runs the day brief, selection,
// sync, data repair, welcome, demo and layout editing. Overlapping requests of one kind are ordered by
// generation counters; only the latest may publish. Every observed property has its own change signal,
// emitted only when the value changes.
class DashboardStore : public QObject {
    Q_OBJECT

public:
    using SectionRow = QList<DashboardSectionView>;

    static inline const QString dayBriefScrollID = u"dayBrief"_s;
    static constexpr double scrollGapBelowHeader = 12;
    static constexpr double briefGapBelowHeader = 8;

    // `macUnits` reads this machine's unit defaults when the core is to be told them; without it the
    // system's current ones.
    DashboardStore(DashboardBackend& backend, bool fetchGateReady, Messages messages, QString appName,
                   Platform::Defaults& defaults, std::function<MacUnitDefaults()> macUnits = nullptr,
                   Platform::Clock::Duration focusDebounce = ChartFocusStore::defaultDebounce,
                   QObject* parent = nullptr);
    ~DashboardStore() override;

    // The chart focus store, made and wired here for the life of the window.
    ChartFocusStore& focus() { return *m_focus; }
    // The training store, made here with the focus store's extras requester, so each workout is asked
    // once whichever area shows it.
    TrainingStore& training() const { return *m_training; }
    // The board is not owned. While none is set, load() asks the core for a dashboard without
    // widgets; pass null to detach it.
    void setWidgetBoard(WidgetBoardStore* board) { m_widgetBoard = board; }
    // Run by handle() when the core reports changed health data, before the dashboard reloads, but
    // not during a demo. It may be left unset.
    void setOnHealthDataChanged(std::function<void()> action) { m_onHealthDataChanged = std::move(action); }
    void setLumoWrites(bool writes);
    void setFetchGateReady(bool ready);
    TakeOverAction& takeOver() { return m_takeOver; }

    // Loading and events.
    QCoro::Task<> load();
    // Repeats the demo action that failed last, if one is remembered, and otherwise loads the
    // dashboard.
    QCoro::Task<> retry();
    // Takes a core event by name. Unknown names are ignored, so new events can be passed in
    // without a filter. The parameters are by value because the caller's strings may be gone after
    // the first wait.
    QCoro::Task<> handle(QString name, JSONValue data);
    // Replaces the text table, or keeps it when none is given, and then sends the units and
    // reloads.
    QCoro::Task<> messagesChanged(std::optional<Messages> messages);
    // Must be called after a core restart, as the new core has not been told the unit defaults; it
    // does not reload by itself.
    void coreRestarted();
    QCoro::Task<> localeChanged();

    // Pages and chart tabs.
    void consumeRequestedPage();
    // Requests the workout page through requestedPage() and opens the level in the training store.
    QCoro::Task<> openTraining(TrainingLevel level);
    // None when the section has no chart; otherwise the chart picks, given the remembered choice.
    std::optional<ChartTab> selectedTab(ChartSectionID section) const;
    void selectTab(const QString& tab, ChartSectionID section);

    // Period and comparison.
    QCoro::Task<> selectDays(qint64 days);
    // Sets the period without loading, for callers that load later; selectDays() does both.
    void preselect(qint64 days);
    // Uses its arguments alone; an empty option list stands for the built-in periods.
    static qint64 nearestRange(qint64 days, QList<qint64> options);
    // The comparison is a wish until the load ends: the one the core then reports as active takes
    // its place.
    QCoro::Task<> applyCompare(CompareRequest request);
    QCoro::Task<> clearCompare();
    // False during a load, which at its end replaces the comparison with the core's, and during a
    // sync.
    bool canEditCompare() const { return !m_loading && !m_syncing; }

    // Texts, notices and banners.
    QString text(const QString& key, const Messages::Values& values = {}) const;
    // The exception is mapped to a text key by CallFailure and then looked up in the current
    // message table, so a stored text keeps the language it was made in.
    QString errorText(const std::exception& error) const;
    // The view's notice as it stands; pageNotice() leaves out the empty period when a section
    // already shows it.
    std::optional<DashboardNotice> notice() const;
    std::optional<DashboardNotice> pageNotice() const;
    // A figure without a target section has no section to lead to, which is what kpiHint()
    // explains.
    static bool isHidden(const DashboardKPI& kpi) { return !kpi.targetSection; }
    std::optional<QString> kpiHint(const DashboardKPI& kpi) const;
    // False when the view does not carry the banner at all, so it does not mean that the banner is
    // visible; ask the two visible getters for that.
    bool isDismissed(DashboardBanner banner) const;
    // Does nothing unless the current view carries the banner, since its key comes from there.
    void dismiss(DashboardBanner banner);
    std::optional<SourceGapBanner> visibleSourceGap() const;
    std::optional<EveningTensionBanner> visibleEveningTension() const;

    // Day brief and widget brief.
    QCoro::Task<> retryBrief();
    void closeBrief();
    QCoro::Task<> loadWidgetBrief(QString day);
    void setBriefPresentation(BriefPresentation presentation);
    WorkoutExtrasRequester& workoutExtras() const;

    // Day selection and workout detail.
    QCoro::Task<> selectDay(QString day, std::optional<ChartTopic> topic, std::optional<DashboardSectionID> section,
                            std::optional<qint64> days, std::optional<QList<QString>> dayList);
    QCoro::Task<> selectChartDay(QString day, ChartSectionID section);
    QCoro::Task<> selectFocusDay(QString day, std::optional<qint64> days, std::optional<QList<QString>> dayList);
    QCoro::Task<> selectListDay(QString day, QList<QString> dayList, std::optional<qint64> days);
    // This and the next getter differ only in the offset, -1 against +1; both are worked out on
    // each call and not stored.
    std::optional<QString> previousBriefDay() const { return neighbourDay(-1); }
    std::optional<QString> nextBriefDay() const { return neighbourDay(+1); }
    QCoro::Task<> showPreviousDay();
    QCoro::Task<> showNextDay();
    std::optional<QString> markedDay() const;
    bool showsInlineBrief() const;
    void toggleDayPart();
    QCoro::Task<> loadWorkoutDetail(QString start, std::optional<qint64> days);

    // Grid rows and the inline brief.
    static QList<SectionRow> rows(const QList<DashboardSectionView>& sections);
    static QList<SectionRow> gridRows(const QList<SectionRow>& rows, bool singleColumn);
    static std::optional<qsizetype> briefSlot(const QList<SectionRow>& rows, std::optional<DashboardSectionID> from,
                                              bool singleColumn);
    void consumeScrollTarget();

    // Day table and focus.
    std::optional<DayTableSection> dayTable() const;
    // Ten years of rows take milliseconds to collate, so a loaded table longer than this is sorted on a
    // worker; a shorter one at once, sparing the hand-over.
    static constexpr qsizetype rowsSortedAtOnce = 256;
    void toggleSort(const QString& key);
    // Numbers before texts; texts in the locale's natural order (case-blind, digit runs by value).
    static int compareSortValues(const DayTableSortValue& a, const DayTableSortValue& b);
    void focusKPI(const QString& id);
    // Without a focused figure the empty optional equals no id, so the answer is false.
    bool isKPIFocused(const DashboardKPI& kpi) const { return m_focusedKPI == kpi.id; }
    void clearKPIFocus();
    bool isKPIActive(const DashboardKPI& kpi) const;
    std::optional<ChartView> chart(ChartSectionID section) const;
    bool isFocused(ChartSectionID section) const;
    void showDayTable();

    // Sync, automatic sync and data repair.
    bool canStartSync() const;
    QCoro::Task<> sync();
    bool shouldAutoSync(const QDateTime& now, const std::optional<QDateTime>& lastAttempt) const;
    QCoro::Task<bool> autoSync();
    void clearSyncMessage();
    void syncSucceededElsewhere();
    QCoro::Task<DataFixOutcome> runDataFix(QList<DataFixStep> steps);

    // Welcome, demo and online consent.
    QCoro::Task<> evaluateWelcome();
    void dismissWelcome();
    void showWelcome();
    void requestWelcome();
    QCoro::Task<> startDemoFromWelcome();
    QCoro::Task<> startDemo();
    QCoro::Task<> stopDemo();
    // Needs a loaded view, because the view says whether the demo is on, and neither a sync nor
    // another demo action may be running.
    bool canToggleDemo() const { return m_view && !m_syncing && !m_demoBusy; }
    QCoro::Task<bool> answerOnlineConsent(bool load, std::function<QCoro::Task<bool>()> saveExtrasOff);

    // Layout editing.
    QCoro::Task<> startEditing();
    QCoro::Task<> finishEditing();
    QCoro::Task<> moveSectionBy(DashboardSectionID section, qint64 step);
    QCoro::Task<> moveSectionOnto(DashboardSectionID section, DashboardSectionID target);
    QCoro::Task<> moveSectionTo(DashboardSectionID section, qint64 index);
    QCoro::Task<> toggleSection(DashboardSectionID section);
    QCoro::Task<> resetLayout();
    static QList<QList<DashboardEditView::Section>> editRows(const QList<DashboardEditView::Section>& rows,
                                                             bool singleColumn);

    // Observed state.
    const std::optional<DashboardView>& view() const { return m_view; }
    qint64 days() const { return m_days; }
    // Getters that return a reference show the live member: copy the value before a co_await, as a
    // load may replace it during the wait.
    const std::optional<CompareRequest>& compare() const { return m_compare; }
    bool loading() const { return m_loading; }
    bool syncing() const { return m_syncing; }
    bool dataFixRunning() const { return m_dataFixRunning; }
    bool demoBusy() const { return m_demoBusy; }
    const std::optional<QString>& syncMessage() const { return m_syncMessage; }
    bool syncFailed() const { return m_syncFailed; }
    const std::optional<QString>& loadError() const { return m_loadError; }
    WelcomeState welcome() const { return m_welcome; }
    const std::optional<QString>& selectedDay() const { return m_selectedDay; }
    BriefPresentation briefPresentation() const { return m_briefPresentation; }
    const QList<QString>& briefDayList() const { return m_briefDayList; }
    const std::optional<WorkoutSummaryView>& workoutDetail() const { return m_workoutDetail; }
    const std::optional<QString>& workoutDetailStart() const { return m_workoutDetailStart; }
    bool workoutDetailMissing() const { return m_workoutDetailMissing; }
    const std::optional<QString>& workoutDetailError() const { return m_workoutDetailError; }
    std::optional<ChartTopic> selectedTopic() const { return m_selectedTopic; }
    std::optional<DashboardSectionID> selectedSection() const { return m_selectedSection; }
    const DayPartFold& dayPart() const { return m_dayPart; }
    const std::optional<DayBriefView>& brief() const { return m_brief; }
    const std::optional<QString>& briefError() const { return m_briefError; }
    const std::optional<DayBriefView>& widgetBrief() const { return m_widgetBrief; }
    const std::optional<QString>& widgetBriefError() const { return m_widgetBriefError; }
    // Grows by one with each load that publishes a view, so a reader can notice a fresh answer
    // even if it equals the last.
    qint64 viewEpoch() const { return m_viewEpoch; }
    const DayTableSort& sort() const { return m_sort; }
    // Kept ready in the current sort's order, so reading it costs no sorting.
    const QList<DayTableSection::Row>& dayTableRows() const { return m_dayTableRows; }
    const std::optional<QString>& focusedKPI() const { return m_focusedKPI; }
    std::optional<DashboardSectionID> focusedSection() const { return m_focusedSection; }
    const std::optional<QString>& scrollTarget() const { return m_scrollTarget; }
    const Messages& messages() const { return m_messages; }
    // Stays set until consumeRequestedPage() is called, which the reader should do after switching
    // pages.
    std::optional<DashboardPageID> requestedPage() const { return m_requestedPage; }
    bool editingLayout() const { return m_editingLayout; }
    bool lumoWrites() const { return m_lumoWrites; }
    bool fetchGateReady() const { return m_fetchGateReady; }

Q_SIGNALS:
    void viewChanged();
    void daysChanged();
    void compareChanged();
    void loadingChanged();
    void syncingChanged();
    void dataFixRunningChanged();
    void demoBusyChanged();
    void syncMessageChanged();
    void syncFailedChanged();
    void loadErrorChanged();
    void welcomeChanged();
    void selectedDayChanged();
    void briefPresentationChanged();
    void briefDayListChanged();
    void workoutDetailChanged();
    void workoutDetailStartChanged();
    void workoutDetailMissingChanged();
    void workoutDetailErrorChanged();
    void selectedTopicChanged();
    void selectedSectionChanged();
    void dayPartChanged();
    void briefChanged();
    void briefErrorChanged();
    void widgetBriefChanged();
    void widgetBriefErrorChanged();
    void viewEpochChanged();
    void sortChanged();
    void dayTableRowsChanged();
    void focusedKPIChanged();
    void focusedSectionChanged();
    // The choices have no getter: on this signal, ask selectedTab() for the section again.
    void tabChoicesChanged();
    void scrollTargetChanged();
    // Named apart from the method messagesChanged(), which takes the new texts in.
    void messagesTableChanged();
    void requestedPageChanged();
    void editingLayoutChanged();
    // The keys have no getter; on this signal, ask isDismissed() or the visible banner getters
    // again.
    void dismissedKeysChanged();
    void lumoWritesChanged();
    void fetchGateReadyChanged();

private:
    // Remembered in m_failedDemoAction so that retry() knows which of the two to repeat.
    enum class DemoAction { start, stop };
    struct SyncResult {
        // Starts as a failure, so a result that was never filled in is not taken for a success.
        bool ok = false;
        std::optional<QString> message;
        bool locked = false;
    };

    // Sorts the rows on the calling thread; load() uses the other overload, with rows sorted
    // beforehand.
    void setView(DashboardView view);
    // As above, with the view's day-table rows already in the current sort's order.
    void setView(DashboardView view, QList<DayTableSection::Row> dayTableRows);
    // Recomputed on every assignment of the view, also of an equal answer, and on every sort change.
    void refreshDayTableRows();
    void setFocus(std::optional<QString> kpi, std::optional<DashboardSectionID> section);
    QCoro::Task<> refreshUnits();
    // Takes the day by value: load() passes the selected day, which may change while the brief is
    // being fetched.
    QCoro::Task<> loadBrief(QString day);
    void applyBriefAnswer(const QString& day, std::optional<DayBriefView> answer);
    // Asks for the workouts' online extras; when they change, the brief of that day loads again if
    // it is still the one shown.
    void requestExtras(const QList<WorkoutSummaryView>& workouts, const QString& day, bool widget);
    // Static with a QPointer, so the coroutine can be left running when the store goes; it must
    // check the pointer before using it.
    static QCoro::Task<> reloadAfterExtras(QPointer<DashboardStore> self, QString day, bool widget);
    static QCoro::Task<> openTrainingHome(QPointer<DashboardStore> self);
    void makeFocusStore(DashboardBackend& backend, Platform::Clock::Duration debounce);
    // The dashboard's period and comparison, read afresh for every request.
    std::function<ChartFocusStore::Query()> focusQuery() const;
    std::optional<QString> neighbourDay(qint64 offset) const;
    std::optional<QString> scrollID(std::optional<DashboardSectionID> section) const;
    std::optional<QString> dismissKey(DashboardBanner banner) const;
    // Can be null, and sortedRowsBeside() then hands nothing to the worker.
    static const DayTableSection* dayTableOf(const DashboardView& view);
    // The rows of the view's day table in the sort's order; none without a table. Thread-safe.
    static QList<DayTableSection::Row> sortedRows(const DashboardView& view, const DayTableSort& sort);
    static QCoro::Task<QList<DayTableSection::Row>> sortedRowsBeside(const DashboardView& view, DayTableSort sort);
    QCoro::Task<SyncResult> runSync();
    QCoro::Task<SyncResult> runAction(QString name, std::optional<JSONValue> payload, std::chrono::milliseconds limit);
    void noteSyncFailure(const std::optional<QString>& message);
    // The same mapping as errorText(), for a failure that was carried out of its catch block.
    QString failureText(const std::exception_ptr& failure) const;
    void hideWelcome();
    void rememberWelcomed();
    std::optional<DashboardLayout> editLayout() const;
    QCoro::Task<> applyLayout(DashboardLayout layout);
    QList<DashboardEditView::Section> provisionalSections(const QList<DashboardEditView::Section>& rows,
                                                          const DashboardLayout& layout) const;
    void refocusAfterLayoutChange(const std::optional<QStringList>& previous);
    QCoro::Task<> runDemoAction(DemoAction action);
    void finishDemoAction(DemoAction action, std::exception_ptr failure);

    // Not owned, and also handed to the focus and training stores, so it must outlive this object.
    DashboardBackend& m_backend;
    // Not owned either; the focus store's consent check holds a reference to it as well.
    Platform::Defaults& m_defaults;
    QString m_appName;
    std::function<MacUnitDefaults()> m_macUnits;
    std::unique_ptr<ChartFocusStore> m_focus;
    // Keep this below m_focus: members are destroyed in reverse order, so the training store goes
    // first and its pointer into the focus store stays valid until then.
    std::unique_ptr<TrainingStore> m_training;
    // Turns null by itself when the board is destroyed, so it is tested before each use.
    QPointer<WidgetBoardStore> m_widgetBoard;
    std::function<void()> m_onHealthDataChanged;
    TakeOverAction m_takeOver;

    // Empty until the first load succeeds; a failed load keeps the last view and sets m_loadError
    // beside it.
    std::optional<DashboardView> m_view;
    // Starts at 14, one of the built-in periods, so preselect() has a valid value to replace.
    qint64 m_days = 14;
    std::optional<CompareRequest> m_compare;
    // Set at the start of a load and cleared by the latest one alone, so overlapping loads show
    // one unbroken loading phase.
    bool m_loading = false;
    bool m_syncing = false;
    bool m_dataFixRunning = false;
    bool m_demoBusy = false;
    std::optional<QString> m_syncMessage;
    bool m_syncFailed = false;
    // Holds finished text, not the exception; the next published load clears it.
    std::optional<QString> m_loadError;
    WelcomeState m_welcome = WelcomeState::unknown;
    qint64 m_welcomeEpoch = 0;
    bool m_welcomeRequested = false;
    bool m_welcomeLater = false;
    std::optional<QString> m_selectedDay;
    BriefPresentation m_briefPresentation = BriefPresentation::inline_;
    std::optional<qint64> m_briefDaysOverride;
    QList<QString> m_briefDayList;
    std::optional<WorkoutSummaryView> m_workoutDetail;
    std::optional<QString> m_workoutDetailStart;
    bool m_workoutDetailMissing = false;
    std::optional<QString> m_workoutDetailError;
    qint64 m_workoutDetailGeneration = 0;
    std::optional<ChartTopic> m_selectedTopic;
    std::optional<DashboardSectionID> m_selectedSection;
    DayPartFold m_dayPart;
    std::optional<DayBriefView> m_brief;
    std::optional<QString> m_briefError;
    std::optional<DayBriefView> m_widgetBrief;
    std::optional<QString> m_widgetBriefError;
    qint64 m_viewEpoch = 0;
    qint64 m_widgetBriefGeneration = 0;
    DayTableSort m_sort;
    // Derived from m_view and m_sort, so it has to be refreshed whenever either of them changes.
    QList<DayTableSection::Row> m_dayTableRows;
    std::optional<QString> m_focusedKPI;
    std::optional<DashboardSectionID> m_focusedSection;
    // Kept across loads and not tied to a chart being present. A section without an entry leaves
    // the choice of tab to its chart.
    QMap<ChartSectionID, QString> m_tabChoices;
    std::optional<QString> m_scrollTarget;
    Messages m_messages;
    std::optional<DashboardPageID> m_requestedPage;
    bool m_editingLayout = false;
    // The dismissed key per banner, mirroring the stored settings; dismiss() writes both.
    QMap<DashboardBanner, QString> m_dismissedKeys;
    bool m_lumoWrites = false;
    bool m_fetchGateReady = false;
    // Belongs to load() alone, so a new load overtakes an older one without disturbing requests of
    // other kinds.
    qint64 m_loadGeneration = 0;
    qint64 m_briefGeneration = 0;
    // load() watches this without moving it: a change during the request makes load() drop its
    // answer.
    qint64 m_layoutEpoch = 0;
    // False at the start, so the first load sends the units. A restart, a locale change or a
    // failed refresh sets it back to false.
    bool m_unitsReady = false;
    // Cleared when the latest load succeeds or fails, so retry() does not repeat an outdated demo
    // action.
    std::optional<DemoAction> m_failedDemoAction;
    // Remembers the last reported failure text, so it has to live as long as the store for repeats
    // to stay silent.
    AutoSyncPolicy m_autoSyncPolicy;
};

} // namespace DodiZavudiKit
