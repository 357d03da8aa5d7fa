#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardSectionView.h"
#include "DodiZavudiKit/Models/Training/ChartFocusView.h"
#include "DodiZavudiUI/Dashboard/Focus/KeyedSlot.h"

#include <QCoro/QCoroTask>

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace DodiZavudiKit {
class DashboardStore;
class ChartFocusStore;
} // namespace DodiZavudiKit

namespace DodiZavudiUI {

class ChartLegend;
class ChartTabBar;
class ChartFooter;
class DashboardButton;
class DashboardText;
class FocusBrush;
class FocusStatsTable;
class SeriesChart;

using DodiZavudiKit::ChartSection;
using DodiZavudiKit::ChartSectionID;
using DodiZavudiKit::ChartTab;

struct FocusChartColumnStyle {
    // The chart's height with the brush below it, and without.
    static constexpr double zoomableChartHeight = 398;
    static constexpr double chartHeight = 420;
    // The brush: inset at the sides, reaching up into the chart, with room below it.
    static constexpr qreal brushSides = 8;
    static constexpr qreal brushOverlap = 2;
    static constexpr qreal brushBottom = 2;
};

struct ChartFocusContentStyle {
    static constexpr qreal titleSize = 16.8;
    // Between the header and the close button, and between the sport tabs and the way back.
    static constexpr qreal headSpacing = 12;
    // Above the focus tabs and the sport tabs.
    static constexpr qreal tabsTop = 11.2;
    static constexpr qreal bodyTop = 11.2;
    static constexpr qreal bodySpacing = 11;
    static constexpr qreal errorSize = 12;
    static constexpr qreal errorSpacing = 4;
    static constexpr qreal retryRingRadius = 3;
    static constexpr qreal loadingSize = 13.1;
    static constexpr qreal toolsBottom = 9.6;
    static constexpr qreal footerTop = 12;
    static constexpr qreal keysHintTop = 12.8;
    static constexpr qreal keysHintSize = 10.9;
    // The workout panel: the explore figures' room above, the calendar's below, the blocks' leading margin.
    static constexpr qreal exploreTop = 16;
    static constexpr qreal calendarBottom = 12.8;
    static constexpr double blocksLeading = 12.8;
    static constexpr qreal emptyNoteSize = 13.76;
};

// The focus chart of one tab: the series chart (shorter with the brush below it when the answer is
// zoomable), its legend and, when there are statistics, the statistics table. The chart,
// brush and table are kept across updates, so a drag on the brush goes on while the range changes.
class FocusChartColumn : public QWidget {
    Q_OBJECT

public:
    FocusChartColumn(DodiZavudiKit::DashboardStore& store, bool selectsDay, std::function<void(bool)> chartFocused,
                     QWidget* parent = nullptr);

    // Tells the owner when the focused chart goes, unless the owner went first and disconnected.
    ~FocusChartColumn() override;
    void disconnectOwner() { m_chartFocused = {}; }

    void refresh(const ChartTab& tab, bool zoomable, const QString& title);

    SeriesChart* chart() const { return m_chart; }
    FocusBrush* brush() const { return m_brush; }
    ChartLegend* legend() const { return m_legend; }
    FocusStatsTable* stats() const { return m_stats; }

private:
    void writeRange(const DodiZavudiKit::FocusRange& range);
    void showRange();
    void dropChart();

    DodiZavudiKit::DashboardStore& m_store;
    bool m_selectsDay;
    std::function<void(bool)> m_chartFocused;
    QVBoxLayout* m_column;
    SeriesChart* m_chart = nullptr;
    std::optional<double> m_chartHeight;
    QWidget* m_brushBox;
    FocusBrush* m_brush;
    ChartLegend* m_legend;
    FocusStatsTable* m_stats = nullptr;
};

// Everything inside the chart focus: the head (symbol, title, help, close, focus tabs, sport tabs and
// the way back from a workout page) and the main area (error line, loading line, the chart with its
// brush, tools, legend and statistics or the workout panel, footer and keys hint). It draws the two
// stores and sends every action to them; the modal uses it twice, as its head and as its body.
class ChartFocusContent : public QWidget {
    Q_OBJECT

public:
    enum class Part { whole, head, body };
    // Which main-area state shows.
    enum class Shown { loading, nothing, chartBlock, workoutPanel, workoutPage };

    ~ChartFocusContent() override;
    ChartFocusContent(DodiZavudiKit::DashboardStore& store, ChartSectionID section, std::optional<ChartSection> card,
                      std::function<void()> onClose, std::function<void(bool)> chartFocused, Part part,
                      QWidget* parent = nullptr);

    // Derived values, from the stores and the card.
    bool isWorkout() const;
    std::optional<ChartTab> headTab() const;
    std::optional<QList<DodiZavudiKit::ChartFooterItem>> footer() const;
    QString title() const;
    std::optional<DodiZavudiKit::SportFocusView> sportFocus() const;
    QString symbol() const;
    std::optional<DodiZavudiKit::ChartView> chartModel() const;
    Shown shown() const;

    // Told whenever the focus chart gains or loses the keyboard focus.
    void setChartFocusedAction(std::function<void(bool)> action) { m_chartFocused = std::move(action); }

    // A heat-map day: the workout focus takes it when it has a workouts block, else the dashboard's day.
    void pickHeatDay(const QString& day);
    static QCoro::Task<> pickHeatDay(QPointer<DodiZavudiKit::DashboardStore> store, QString day);

    QWidget* header() const { return m_header.widget(); }
    FocusChartColumn* chartColumn() const;

private:
    void buildHead(QVBoxLayout* column);
    void buildBody(QVBoxLayout* column);
    void scheduleRefresh();
    void refresh();
    void refreshHead();
    void refreshBody();
    void refreshChartBlock();
    QWidget* makeChartBlock();
    QWidget* makeWorkoutPanel();
    void refreshWorkoutPanel();
    QWidget* makeWorkoutPage();
    QWidget* makeBackButton();
    void retry();
    void chartFocusChanged(bool focused);

    DodiZavudiKit::DashboardStore& m_store;
    DodiZavudiKit::ChartFocusStore& m_focus;
    ChartSectionID m_section;
    std::optional<ChartSection> m_card;
    std::function<void()> m_onClose;
    std::function<void(bool)> m_chartFocused;
    Part m_part;
    bool m_refreshPending = false;

    // Head.
    KeyedSlot<std::tuple<QString, QString, std::optional<QString>, std::optional<DodiZavudiKit::DashboardKPI::Help>>>
        m_header{new QWidget};
    QWidget* m_tabsBox = nullptr;
    ChartTabBar* m_tabs = nullptr;
    KeyedSlot<std::tuple<std::optional<DodiZavudiKit::SportFocusView>, QString, bool>> m_sportRow{new QWidget};

    // Main area.
    QWidget* m_errorLine = nullptr;
    DashboardText* m_errorText = nullptr;
    DashboardButton* m_retry = nullptr;
    KeyedSlot<Shown> m_state{new QWidget};
    std::unique_ptr<KeyedSlot<DodiZavudiKit::ChartFocusView::Tools>> m_toolsSlot;
    QPointer<FocusChartColumn> m_chartColumn;
    struct WorkoutSlots;
    std::unique_ptr<WorkoutSlots> m_workout;
    std::unique_ptr<KeyedSlot<std::tuple<std::optional<DodiZavudiKit::WorkoutSummaryView>, bool>>> m_pageSlot;
    QWidget* m_footerBox = nullptr;
    ChartFooter* m_footer = nullptr;
    DashboardText* m_keysHint = nullptr;
};

} // namespace DodiZavudiUI
