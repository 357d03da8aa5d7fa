#pragma once

#include "DodiZavudiKit/Backends/DashboardBackend.h"
#include "DodiZavudiKit/Chart/ChartFocusStore.h"
#include "DodiZavudiKit/Chart/WorkoutExtrasRequester.h"
#include "DodiZavudiKit/Foundation/ObservedField.h"
#include "DodiZavudiKit/Models/Training/TrainingHomeView.h"
#include "DodiZavudiKit/Models/Training/TrainingLevel.h"
#include "DodiZavudiKit/Models/Training/WorkoutExploreView.h"
#include "DodiZavudiKit/Training/TrainingPageLayout.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

namespace DodiZavudiKit {

// The state of the training area: the level shown, the home, sport page and workout answers it draws,
// and the navigation between them. Answers count only when no newer load of their kind started; a
// workout outside the dashboard's period is pinned: asked for with a day count reaching back to it.
class TrainingStore : public QObject {
    Q_OBJECT

public:
    // The list the open workout was reached from; stepping and the position follow it.
    enum class Origin { home, sport };

    struct Neighbours {
        std::optional<QString> older;
        std::optional<QString> newer;
        bool operator==(const Neighbours&) const = default;
    };

    static constexpr std::chrono::seconds loadTimeout{600};

    TrainingStore(DashboardBackend& backend, WorkoutExtrasRequester* extras, QObject* parent = nullptr);

    void setQuery(std::function<ChartFocusStore::Query()> query) { m_query = std::move(query); }
    void setNow(std::function<QDateTime()> now) { m_now = std::move(now); }
    void setExtras(WorkoutExtrasRequester* extras) { m_extras = extras; }

    const std::optional<TrainingHomeView>& home() const { return m_home; }
    const std::optional<SportCalendarView>& sportPage() const { return m_sportPage; }
    const std::optional<WorkoutSummaryView>& detail() const { return m_detail; }
    const TrainingLevel& level() const { return m_level; }
    bool failed() const { return m_failed; }
    bool pinned() const { return m_pinned; }
    bool visible() const { return m_visible; }
    qint64 topRequest() const { return m_topRequest; }
    Origin origin() const { return m_origin; }
    std::optional<qint64> pinnedDays() const { return m_pinnedDays; }
    bool stale() const { return m_stale; }

    Neighbours neighbours() const;
    std::optional<TrainingListPosition> position() const;
    bool contentReady() const;

    QCoro::Task<> open(TrainingLevel level);
    QCoro::Task<> go(TrainingLevel level);
    QCoro::Task<> openWorkout(QString start, std::optional<QString> sport);
    QCoro::Task<> openDay(QString day);
    QCoro::Task<> openSportDay(QString day);
    bool canStep(int delta) const;
    QCoro::Task<> step(int delta);
    QCoro::Task<> returnToStart();
    // Goes one level up in a task of its own; false on the home.
    bool handleEscape();
    QCoro::Task<> setVisible(bool shown);
    QCoro::Task<> reloadAfterDataChange();
    QCoro::Task<> retry();
    void requestExtrasForOpenWorkout();

    // The days from the workout's day through today, both counted; 1 for a day after today.
    std::optional<qint64> daysSince(const QString& start) const;

Q_SIGNALS:
    void homeChanged();
    void sportPageChanged();
    void detailChanged();
    void levelChanged();
    void failedChanged();
    void pinnedChanged();
    void visibleChanged();
    void topRequestChanged();

private:
    void setLevel(TrainingLevel level) { assign(this, m_level, std::move(level), &TrainingStore::levelChanged); }
    void setFailed() { assign(this, m_failed, true, &TrainingStore::failedChanged); }
    void setPinned(bool pinned, std::optional<qint64> days);
    std::optional<CompareRequest> compare() const;
    const QList<WorkoutListEntry>* originList() const;
    bool homeOffers(const QString& sport) const { return m_home && m_home->tabs.contains(sport); }

    QCoro::Task<> reloadAll();
    QCoro::Task<bool> loadHome();
    QCoro::Task<> loadSport(QString sport);
    QCoro::Task<> loadDetail(QString start, qint64 days);
    void showHome();
    QCoro::Task<> showSport(QString sport);
    QCoro::Task<> openWorkout(QString start, std::optional<QString> sport, Origin origin);
    void requestExtras(const WorkoutSummaryView& workout, qint64 days);
    static QCoro::Task<> reloadWithExtras(QPointer<TrainingStore> self, QString start, qint64 days);

    DashboardBackend& m_backend;
    WorkoutExtrasRequester* m_extras;
    std::function<ChartFocusStore::Query()> m_query = [] { return ChartFocusStore::Query(); };
    std::function<QDateTime()> m_now = [] { return QDateTime::currentDateTime(); };

    std::optional<TrainingHomeView> m_home;
    std::optional<SportCalendarView> m_sportPage;
    std::optional<WorkoutSummaryView> m_detail;
    TrainingLevel m_level;
    bool m_failed = false;
    bool m_pinned = false;
    bool m_visible = false;
    qint64 m_topRequest = 0;

    std::optional<qint64> m_pinnedDays;
    bool m_stale = false;
    bool m_sportPageStale = false;
    Origin m_origin = Origin::home;
    qint64 m_homeGeneration = 0;
    qint64 m_sportGeneration = 0;
    qint64 m_detailGeneration = 0;
    int m_homeLoads = 0;
    bool m_pinUndecided = false;
};

} // namespace DodiZavudiKit
