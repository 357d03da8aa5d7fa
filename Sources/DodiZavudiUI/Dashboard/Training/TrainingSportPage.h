#pragma once

#include "DodiZavudiKit/Models/Training/WorkoutExploreView.h"
#include "DodiZavudiUI/Dashboard/Sport/SportBlocks.h"

#include <QWidget>

class QVBoxLayout;

namespace DodiZavudiKit {
class DashboardStore;
}

namespace DodiZavudiUI {

class TrainingWorkoutList;

struct TrainingSportPageStyle {
    // Between the page's parts, and between the calendar card's title and calendar.
    static constexpr qreal spacing = 12;
    static constexpr qreal calendarSpacing = 10;
    static constexpr qreal titleSize = 14.7;
    static constexpr double cardTop = 16;
    static constexpr double cardSide = 16.8;
    static constexpr double cardBottom = 14.4;
};

// The page of one sport: the sport tabs, its analysis blocks, its calendar and its workout list. The
// choices of its blocks are forgotten when another sport's page takes its place; the picked calendar
// measure stays.
class TrainingSportPage : public QWidget {
    Q_OBJECT

public:
    TrainingSportPage(DodiZavudiKit::DashboardStore& store, DodiZavudiKit::SportCalendarView page,
                      QWidget* parent = nullptr);

    void setPage(DodiZavudiKit::SportCalendarView page);
    const DodiZavudiKit::SportCalendarView& page() const { return m_page; }
    const QHash<QString, QString>& choices() const { return m_choices.picks(); }
    TrainingWorkoutList* list() const { return m_list; }
    QString heatmapTab() const;
    void selectHeatmapTab(const QString& id);

private:
    void build();

    DodiZavudiKit::DashboardStore& m_store;
    DodiZavudiKit::SportCalendarView m_page;
    SportChoiceMap m_choices;
    std::optional<QString> m_heatTab;
    QVBoxLayout* m_column;
    TrainingWorkoutList* m_list = nullptr;
};

} // namespace DodiZavudiUI
