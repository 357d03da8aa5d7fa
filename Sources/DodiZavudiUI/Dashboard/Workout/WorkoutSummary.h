#pragma once

#include "DodiZavudiKit/Models/Training/WorkoutSummaryView.h"
#include "DodiZavudiUI/Dashboard/Sport/SportBlocks.h"
#include "DodiZavudiUI/Dashboard/Workout/WorkoutPagePlan.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace DodiZavudiUI {

class OnlineConsentCard;
class OnlineContentWatch;
class WorkoutRouteMap;
class WorkoutSeriesChart;

// The page of one workout: the caller's lead, the head (or the plain texts), the consent card, the
// route map, the series chart and the analysis blocks; with part titles, the same gathered under the
// four part headings. What stands where follows WorkoutPagePlan. The page keeps only the options
// picked in its choice blocks and the chart position the route map links to, which a new workout
// resets; the map and the chart live on across updates, so a reload keeps their state.
class WorkoutSummary : public QWidget {
    Q_OBJECT

public:
    WorkoutSummary(const DodiZavudiKit::WorkoutSummaryView& view, bool inDaySection, bool framedHead, bool askConsent,
                   QWidget* lead = nullptr, QWidget* parent = nullptr);

    void setView(const DodiZavudiKit::WorkoutSummaryView& view);
    const DodiZavudiKit::WorkoutSummaryView& view() const { return m_view; }

    const WorkoutPagePlan& plan() const { return m_plan; }
    std::optional<double> linkedX() const { return m_linkedX; }
    const QHash<QString, QString>& choices() const { return m_choices.picks(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    WorkoutPagePlan makePlan() const;
    void replan();
    void rebuild();
    QWidget* childView(const WorkoutPagePlan::Child& child);
    QWidget* texts() const;
    QWidget* blocks(const QList<DodiZavudiKit::SportBlock>& blocks);
    void setLinkedX(std::optional<double> x);

    DodiZavudiKit::WorkoutSummaryView m_view;
    bool m_inDaySection;
    bool m_framedHead;
    bool m_askConsent;
    OnlineContentWatch* m_watch;
    WorkoutPagePlan m_plan;
    SportChoiceMap m_choices;
    std::optional<double> m_linkedX;
    QVBoxLayout* m_column;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_lead;
    QPointer<WorkoutRouteMap> m_routeMap;
    QPointer<WorkoutSeriesChart> m_chart;
};

} // namespace DodiZavudiUI
