#pragma once

#include "DodiZavudiKit/Models/Dashboard/DayBriefView.h"

#include <QMarginsF>
#include <QWidget>

#include <functional>

namespace DodiZavudiUI {

struct BriefSectionStyle {
    static constexpr QMarginsF padding{12, 10, 12, 8};
    static constexpr qreal radius = 10;
    // The title, the empty text and the tips.
    static constexpr qreal textSize = 12.5;
    // Below the title, the facts and the tips, and above the activity chart.
    static constexpr qreal partGap = 7;
    // Fact tiles: columns at least this wide, this far apart.
    static constexpr qreal factMinWidth = 120;
    static constexpr qreal factSpacing = 12;
    static constexpr QMarginsF factPadding{9, 6, 9, 6};
    static constexpr qreal factRadius = 8;
    static constexpr qreal factLabelSize = 10.9;
    static constexpr qreal factValueSize = 14.7;
    // Between a fact's label and value, and between tips.
    static constexpr qreal lineGap = 2;
    static constexpr qreal bulletWidth = 18;
    static constexpr qreal tipLineSpacing = 3.6;
    // Above the activity's empty text.
    static constexpr qreal activityEmptyTop = 6.6;
    // Workout rows: the title over its line of two lines at most, then the chevron.
    static constexpr qreal rowTitleSize = 13;
    static constexpr qreal rowLineSize = 11;
    static constexpr qreal rowMinHeight = 44;
    static constexpr qreal rowRingRadius = 6;
    // The ideal width beyond the title, and the room the chevron keeps free of text.
    static constexpr qreal rowTrailing = 24;
    static constexpr qreal chevronRoom = 20;
    static constexpr qreal chevronWidth = 14;
    static constexpr qreal chevronSize = 11;
    static constexpr double chevronOpacity = 0.7;
};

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
