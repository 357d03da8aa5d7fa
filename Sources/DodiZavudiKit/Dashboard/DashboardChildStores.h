#pragma once

#include "DodiZavudiKit/Chart/ChartFocusStore.h"
#include "DodiZavudiKit/Models/Dashboard/DashboardSectionView.h"
#include "DodiZavudiKit/Models/Training/TrainingLevel.h"
#include "DodiZavudiKit/Models/Dashboard/WidgetView.h"
#include "DodiZavudiKit/Models/Training/WorkoutSummaryView.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace DodiZavudiKit {

// What the dashboard store uses of the training and widget-board stores; until those exist, these
// are the seams.

class DashboardTraining {
public:
    virtual ~DashboardTraining() = default;
    virtual void installQuery(std::function<ChartFocusStore::Query()> query) = 0;
    virtual QCoro::Task<> open(TrainingLevel level) = 0;
    virtual QCoro::Task<> openDay(QString day) = 0;
    virtual QCoro::Task<> reloadAfterDataChange() = 0;
    virtual void requestExtrasForOpenWorkout() = 0;
};

class DashboardWidgetBoard {
public:
    virtual ~DashboardWidgetBoard() = default;
    virtual QString origin() const = 0;
    virtual bool editing() const = 0;
    virtual bool hasPendingSave() const = 0;
    virtual void setLayout(WidgetLayout layout) = 0;
    // Replaces the widgets; a given layout replaces the board's unless the board has one and is being
    // edited or saving.
    virtual void apply(QList<WidgetView> widgets, std::optional<WidgetLayout> layout) = 0;
};

} // namespace DodiZavudiKit
