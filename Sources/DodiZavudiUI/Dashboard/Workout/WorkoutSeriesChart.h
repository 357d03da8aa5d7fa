#pragma once

#include "DodiZavudiKit/Models/Training/WorkoutSummaryView.h"

#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QWidget>

#include <optional>

class QPainter;

namespace DodiZavudiUI {

class ChartLegend;
class DashboardText;
struct DashboardPalette;

// The recorded series of one workout as lines over the workout's course, with the decoupling band,
// a cursor with a dot on every line, a hover tooltip, thinned x labels and the legend. The cursor
// follows the pointer while it hovers and the linked position otherwise; hovering reports nothing.
class WorkoutSeriesChart : public QWidget {
    Q_OBJECT

public:
    // The chart area: padding around the plot, the plot and the tick row under it, in points.
    static constexpr double areaHeight = 220;
    static constexpr double padTop = 6;
    static constexpr double padSide = 8;
    static constexpr double plotHeight = 182;
    static constexpr double tickGap = 32;
    static constexpr double tickFontSize = 11;
    static constexpr double tickBaseline = 15.81;
    static constexpr qreal titleSize = 12.8;
    static constexpr qreal titleGap = 5.6;
    static constexpr double lineWidth = 1.5;
    static constexpr qreal lineMiterLimit = 10;
    // The dots on the lines at the cursor, ringed in the marker colour.
    static constexpr double dotDiameter = 8;
    static constexpr double dotRing = 2;
    // Room around the plot in the cached lines so strokes at the edges are not cut.
    static constexpr double layerMargin = 4;
    // The decoupling band's tint, and the cursor's rule.
    static constexpr double shadeOpacity = 0.1;
    static constexpr double cursorOpacity = 0.18;
    static constexpr qreal cursorWidth = 1;
    static constexpr qreal idealWidth = 320;

    // One drawable sample of one line; `piece` numbers the line's unbroken runs from 0.
    struct PlotPoint {
        double x = 0;
        double y = 0;
        qint64 piece = 0;
        bool operator==(const PlotPoint&) const = default;
    };

    // The dot of one line at the cursor.
    struct ActiveDot {
        QString key;
        double x = 0;
        double value = 0;
        QColor color;
        bool operator==(const ActiveDot&) const = default;
    };

    // One kept x label: its tick's index and its centre from the plot's left edge.
    struct TickLabel {
        qint64 index = 0;
        double centre = 0;
        bool operator==(const TickLabel&) const = default;
    };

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

    // The pointer's sample, else the sample nearest the linked position.
    std::optional<qint64> cursorIndex() const;
    std::optional<qint64> hoverIndex() const { return m_hoverIndex; }
    QList<ActiveDot> activeDots() const;
    // Where the tooltip box stands in the chart area; none while nothing is hovered.
    std::optional<QRectF> tooltipRect() const;
    QList<TickLabel> ticks() const;
    double plotWidth() const { return m_plotWidth; }
    // The widget that takes the pointer and draws the plot.
    QWidget* chartArea() const { return m_area; }

    static QList<PlotPoint> plotPoints(const DodiZavudiKit::WorkoutSeriesView::Line& line, const QList<double>& xs);
    // The sample under a point of the chart area; none outside the plot's rectangle.
    static std::optional<qint64> index(QPointF at, double plotWidth, const QList<double>& xs);
    static std::optional<qint64> cursorIndex(std::optional<qint64> hover, std::optional<double> linkedX,
                                             const QList<double>& xs);
    static QList<ActiveDot> activeDots(const DodiZavudiKit::WorkoutSeriesView& view, std::optional<qint64> cursor,
                                       const QColor& muted);
    static QList<TickLabel> ticks(const DodiZavudiKit::WorkoutSeriesView& view, double plotWidth);

Q_SIGNALS:
    // Emitted when setLinkedX changes the linked position.
    void linkedXChanged(std::optional<double> x);

private:
    friend class WorkoutSeriesArea;

    void rebuild();
    void hover(std::optional<QPointF> at);
    void paintArea(QPainter& painter, const DashboardPalette& palette);
    const QPixmap& linesLayer(const DashboardPalette& palette, double devicePixelRatio);
    void setPlotWidth(double width);

    DodiZavudiKit::WorkoutSeriesView m_view;
    QList<double> m_xs;
    std::optional<double> m_linkedX;
    qreal m_topMargin = 0;
    bool m_showsTitle = true;
    std::optional<qint64> m_hoverIndex;
    double m_pointerY = 0;
    double m_plotWidth = 0;

    // The lines drawn once per view, width, colour and ratio; hover repaints only what lies over them.
    struct LayerKey {
        quint64 view = 0;
        double plotWidth = 0;
        double ratio = 0;
        QColor muted;
        bool operator==(const LayerKey&) const = default;
    };
    quint64 m_viewGeneration = 0;
    std::optional<LayerKey> m_layerKey;
    QPixmap m_layer;

    DashboardText* m_title;
    QWidget* m_area;
    ChartLegend* m_legend;
};

} // namespace DodiZavudiUI
