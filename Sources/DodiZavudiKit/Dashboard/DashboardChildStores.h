#pragma once

#include "DodiZavudiKit/Models/Dashboard/CompareRequest.h"
#include "DodiZavudiKit/Models/Dashboard/DashboardSectionView.h"
#include "DodiZavudiKit/Models/Training/WorkoutSummaryView.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>

namespace DodiZavudiKit {

// What the dashboard and training stores use of the chart focus store, which comes with the chart
// models; until then this is the seam.

// The period and comparison of the focus and training requests.
struct ChartFocusQuery {
    qint64 days = 14;
    std::optional<CompareRequest> compare;
    bool operator==(const ChartFocusQuery&) const = default;
};

// Asks the core once per workout for its online extras; one requester is shared by the stores.
class WorkoutExtrasRequester {
public:
    virtual ~WorkoutExtrasRequester() = default;
    virtual void request(const QList<WorkoutSummaryView>& workouts, std::function<QCoro::Task<>()> onChanged) = 0;
};

// Hooks the dashboard store installs in the focus store; each holds the dashboard store weakly.
struct ChartFocusHooks {
    std::function<ChartFocusQuery()> query;
    std::function<std::optional<QString>(ChartSectionID)> resolvedTab;
    std::function<void(const QString&, ChartSectionID)> onSelectTab;
    std::function<bool()> isLocked;
    std::function<QCoro::Task<>()> onOpenTraining;
    std::function<QString(const std::exception&)> errorText;
};

class DashboardChartFocus {
public:
    virtual ~DashboardChartFocus() = default;
    virtual void installHooks(ChartFocusHooks hooks) = 0;
    virtual std::optional<ChartSectionID> open() const = 0;
    virtual QCoro::Task<> load(bool resetZoom, std::optional<QString> tab, bool sharesTab) = 0;
    virtual void close(bool returnFocus) = 0;
    virtual std::optional<WorkoutSummaryView> workoutDetail() const = 0;
    virtual void requestExtras(const std::optional<WorkoutSummaryView>& workout) = 0;
    virtual void setUsesPhoneRanges(bool phoneRanges) = 0;
    virtual WorkoutExtrasRequester& workoutExtras() = 0;
};

} // namespace DodiZavudiKit
