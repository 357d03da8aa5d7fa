#pragma once

#include "DodiZavudiKit/Models/Dashboard/DayBriefView.h"

#include <QWidget>

#include <functional>

namespace DodiZavudiUI {

// One topic of a day brief on a rounded panel: title, fact tiles (or the empty text), tips, the
// activity and night charts, and one button row per workout.
class BriefSection : public QWidget {
    Q_OBJECT

public:
    using OpenWorkout = std::function<void(const DodiZavudiKit::WorkoutSummaryView&)>;

    BriefSection(const DodiZavudiKit::DayBriefView::Section& section, OpenWorkout openWorkout,
                 QWidget* parent = nullptr);

    // The workout rows, keyed as the workouts' keys name them.
    QList<QWidget*> workoutRows() const { return m_rows; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QWidget*> m_rows;
};

} // namespace DodiZavudiUI
