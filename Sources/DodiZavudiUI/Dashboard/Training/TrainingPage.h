#pragma once

#include "DodiZavudiKit/Models/Training/TrainingHomeView.h"
#include "DodiZavudiKit/Models/Training/WorkoutExploreView.h"
#include "DodiZavudiKit/Models/Training/WorkoutSummaryView.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>

class QVBoxLayout;

namespace BramwickUI {
class EscapeClaim;
}

namespace DodiZavudiKit {
class DashboardStore;
}

namespace DodiZavudiUI {

class LoadFailedLine;
class SwipeBackMonitor;

struct TrainingPageStyle {
    // Between the failure line, the level's view and its loading line.
    static constexpr qreal spacing = 12;
    // A level that is still showing its parts is asked for its first control again this often.
    static constexpr std::chrono::milliseconds focusRetry{100};
    // A workout's card.
    static constexpr double cardTop = 16;
    static constexpr double cardSide = 16.8;
    static constexpr double cardBottom = 14.4;
};

// The views a training level is drawn with. `workout` gets the shown detail, or none while it
// loads, and shows its own loading line then. A refresh hands the shown view of the same level a new
// answer, so it keeps its own state; without one, or when it answers false, the view is made again.
struct TrainingLevelViews {
    std::function<QWidget*(DodiZavudiKit::DashboardStore&, const DodiZavudiKit::TrainingHomeView&)> home;
    std::function<QWidget*(DodiZavudiKit::DashboardStore&)> sportTabs;
    std::function<QWidget*(DodiZavudiKit::DashboardStore&, const DodiZavudiKit::SportCalendarView&)> sportPage;
    std::function<QWidget*(DodiZavudiKit::DashboardStore&, const std::optional<DodiZavudiKit::WorkoutSummaryView>&)>
        workout;
    std::function<bool(QWidget* shown, const DodiZavudiKit::TrainingHomeView&)> refreshHome;
    std::function<bool(QWidget* shown, const DodiZavudiKit::SportCalendarView&)> refreshSportPage;
    std::function<bool(QWidget* shown, const DodiZavudiKit::WorkoutSummaryView&)> refreshWorkout;
};

// The dashboard's workout page: the training home, a sport's page or one workout by the training
// store's level, a failure line above it, dimmed and closed to clicks while the dashboard loads or
// syncs. Escape and a back swipe go up a level; showing and hiding tell the store it is on screen.
class TrainingPage : public QWidget {
    Q_OBJECT

public:
    TrainingPage(DodiZavudiKit::DashboardStore& store, TrainingLevelViews views, QWidget* parent = nullptr);

    QWidget* levelContent() const { return m_level; }
    bool escapeActive() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool busy() const;
    void rebuild();
    void updateBusy();
    QWidget* levelView();
    bool refreshed();
    static void retire(QWidget* view);
    QWidget* loadingWith(QWidget* above);
    void focusLevelLater(int attempts);

    DodiZavudiKit::DashboardStore& m_store;
    TrainingLevelViews m_views;
    QVBoxLayout* m_stack;
    LoadFailedLine* m_failure = nullptr;
    QWidget* m_level = nullptr;
    // What m_level shows: a home or a sport page that a refresh can update, or anything else.
    enum class Shown { other, home, sportPage, workout } m_shown = Shown::other;
    BramwickUI::EscapeClaim* m_escape;
    // The level changed from the keyboard and its first control has not taken focus yet.
    bool m_focusPending = false;
    // Where that focus went; while it stays there, a level that grows again picks its first control anew.
    QPointer<QWidget> m_focusPicked;
    static constexpr int focusAttempts = 30;
    SwipeBackMonitor* m_swipe;
};

} // namespace DodiZavudiUI
