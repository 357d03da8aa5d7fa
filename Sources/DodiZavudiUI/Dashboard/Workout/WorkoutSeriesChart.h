#pragma once

#include "DodiZavudiKit/Models/Training/WorkoutSummaryView.h"

#include <QWidget>

#include <optional>

namespace DodiZavudiUI {

// The recorded series of one workout as lines over the workout's course, with the decoupling band,
// a cursor with a dot on every line, a hover tooltip, thinned x labels and the legend. The cursor
// follows the pointer while it hovers and the linked position otherwise; hovering reports nothing.
class WorkoutSeriesChart : public QWidget {
    Q_OBJECT

public:
    explicit WorkoutSeriesChart(const DodiZavudiKit::WorkoutSeriesView& view, QWidget* parent = nullptr);
    ~WorkoutSeriesChart() override;

    void setView(const DodiZavudiKit::WorkoutSeriesView& view);
    const DodiZavudiKit::WorkoutSeriesView& view() const { return m_view; }

    // A position on the 0 to 1 x scale given by the owner (the route map's marker); none when unlinked.
    void setLinkedX(std::optional<double> x);
    std::optional<double> linkedX() const { return m_linkedX; }

    // Space above the chart (the page passes 12.8 or 0) and whether the title line is shown.
    void setTopMargin(qreal margin);
    void setShowsTitle(bool shows);

Q_SIGNALS:
    // Emitted when setLinkedX changes the linked position.
    void linkedXChanged(std::optional<double> x);

private:
    DodiZavudiKit::WorkoutSeriesView m_view;
    std::optional<double> m_linkedX;
    qreal m_topMargin = 0;
    bool m_showsTitle = true;
};

} // namespace DodiZavudiUI
