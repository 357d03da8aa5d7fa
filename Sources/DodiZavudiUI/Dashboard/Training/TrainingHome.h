#pragma once

#include "DodiZavudiKit/Training/TrainingPageLayout.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace DodiZavudiKit {
class DashboardStore;
}

namespace DodiZavudiUI {

class TrainingTimeBySport;

struct TrainingHomeStyle {
    // Between the home's parts, and between the calendar card's title, tabs and heat map.
    static constexpr qreal spacing = 12;
    static constexpr qreal calendarSpacing = 10;
    static constexpr qreal titleSize = 14.7;
    static constexpr qreal emptyNoteSize = 13.76;
    static constexpr double cardTop = 16;
    static constexpr double cardSide = 16.8;
    static constexpr double cardBottom = 14.4;
};

// The row of sport tabs that leads from the home to the sport pages and back: "All" and one tab per
// sport of the home answer, the one of the current level selected. Nothing without sports.
class TrainingSportTabs : public QWidget {
    Q_OBJECT

public:
    explicit TrainingSportTabs(DodiZavudiKit::DashboardStore& store, QWidget* parent = nullptr);
};

// The training home: its parts in one column, by what the answer carries. A new answer redraws the
// parts and keeps the picked calendar measure and the time-by-sport card's state.
class TrainingHome : public QWidget {
    Q_OBJECT

public:
    TrainingHome(DodiZavudiKit::DashboardStore& store, DodiZavudiKit::TrainingHomeView home, QWidget* parent = nullptr);

    void setHome(DodiZavudiKit::TrainingHomeView home);
    const DodiZavudiKit::TrainingHomeView& home() const { return m_home; }
    QList<DodiZavudiKit::TrainingHomePart> parts() const { return m_parts.keys(); }
    QWidget* part(DodiZavudiKit::TrainingHomePart kind) const { return m_parts.value(kind); }
    // The measure the calendar shows.
    QString heatmapTab() const;
    void selectHeatmapTab(const QString& id);

private:
    void build();
    QWidget* partView(DodiZavudiKit::TrainingHomePart kind);
    QWidget* calendarCard();
    QString text(const QString& key) const;

    DodiZavudiKit::DashboardStore& m_store;
    DodiZavudiKit::TrainingHomeView m_home;
    std::optional<QString> m_heatTab;
    QVBoxLayout* m_column;
    QMap<DodiZavudiKit::TrainingHomePart, QWidget*> m_parts;
    QPointer<TrainingTimeBySport> m_timeBySport;
};

} // namespace DodiZavudiUI
