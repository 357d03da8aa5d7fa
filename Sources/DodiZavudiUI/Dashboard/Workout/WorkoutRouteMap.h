#pragma once

#include "DodiZavudiKit/Layout/RouteGeometry.h"
#include "DodiZavudiKit/Layout/RouteMapSnapshotPlan.h"
#include "DodiZavudiKit/Models/Training/WorkoutRouteView.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <optional>

class QPainter;
class QSpacerItem;

namespace DodiZavudiUI {

class ChartTabBar;
class DashboardText;
class EmptyNote;
class RouteMapBackground;
class RouteSlider;
struct DashboardPalette;

// The route of one workout: metric tabs, the map box with the coloured route over its map picture,
// the position marker with its readout tip, and the position slider between the start and end labels.
// The link runs one way: moving the marker reports the matching series x; nothing moves the marker
// from the chart, so there is no setter for it.
class WorkoutRouteMap : public QWidget {
    Q_OBJECT

public:
    static constexpr double cornerRadius = 10;
    static constexpr double tipOffset = 10;
    // Above the tabs, and between the tabs, the box and the start and end row.
    static constexpr double topSpace = 11.2;
    static constexpr double rowGap = 8.8;
    // Below the no-data note when no block follows the map.
    static constexpr double noteGapIsLast = 9.6;
    static constexpr qreal labelSize = 10.88;
    static constexpr qreal noteSize = 12.48;
    // The route's stroke in route units, thinner for the plain metric.
    static constexpr double plainWidth = 2.2;
    static constexpr double metricWidth = 3;
    static constexpr qreal lineMiterLimit = 10;
    // The marker in route units: its radius and ring.
    static constexpr double markerRadius = 5;
    static constexpr double markerLine = 1.4;
    static constexpr qreal idealWidth = 320;

    explicit WorkoutRouteMap(const DodiZavudiKit::WorkoutRouteView& view, QWidget* parent = nullptr);
    ~WorkoutRouteMap() override;

    void setView(const DodiZavudiKit::WorkoutRouteView& view);
    const DodiZavudiKit::WorkoutRouteView& view() const { return m_view; }

    // The identity of the workout shown (the page passes its start key). Another id restarts the
    // marker at the start without reporting it; the metric stays.
    void setWorkout(const QString& workout);
    // Set by the page when no block follows the map: space under the no-data note.
    void setIsLast(bool isLast);

    const DodiZavudiKit::RouteMapState& state() const { return m_state; }
    // The series chart's x at the marker, for the page to pass to WorkoutSeriesChart::setLinkedX.
    std::optional<double> linkedX() const;
    // The chosen metric when the route offers it, else the route's default.
    QString metric() const;
    // Points per route unit: the box's width over 640; 0 before the first layout.
    double scale() const;
    bool dragging() const { return m_dragging; }
    // The marker on screen, in the box's coordinates; none without points.
    std::optional<QPointF> marker() const;
    // Where the readout tip stands in the box; none before layout or without a readout.
    std::optional<QRectF> tipRect() const;
    std::optional<DodiZavudiKit::RouteMapSnapshotPlan> mapPlan() const;

    QWidget* mapBox() const { return m_box; }

    static QString metric(const DodiZavudiKit::WorkoutRouteView& view, const QString& chosen);
    // The route's stroke in route units: thinner for the plain metric.
    static double lineWidth(const QString& metric);
    // One colour per segment; a missing or unreadable colour falls back to muted.
    static QList<QColor> segmentColors(const DodiZavudiKit::WorkoutRouteView& view, const QString& metric,
                                       const QColor& muted);
    // The tip beside the marker: to its left past 0.62 of the route's width, else to its right; its
    // middle level with the marker.
    static QRectF tipRect(QPointF markerOnScreen, double markerRouteX, QSizeF tip);

Q_SIGNALS:
    // The user moved the marker within one workout.
    void ratioChanged(double ratio);
    // The same move as a position of the series chart (none where the route has no series x).
    void linkedXChanged(std::optional<double> x);

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class RouteMapBox;
    friend class RouteDrawing;

    void setState(const DodiZavudiKit::RouteMapState& next);
    void refresh();
    void refreshPlan();
    void readDefaults();
    void dragTo(QPointF at);
    void endDrag();
    void paintRoute(QPainter& painter, const DashboardPalette& palette);
    const QPixmap& routeLayer(const DashboardPalette& palette, double devicePixelRatio);
    std::optional<DodiZavudiKit::WorkoutRouteView::Readout> readout() const;

    DodiZavudiKit::WorkoutRouteView m_view;
    DodiZavudiKit::RouteMapState m_state;
    bool m_isLast = false;
    bool m_dragging = false;
    bool m_mapEnabled = true;
    bool m_consentAnswered = false;

    // The segments drawn once per route, metric, box size, colour and ratio; drags repaint only the marker
    // and tip. The size, not just the width: a box squeezed below 640:280 grows back at the same width.
    struct LayerKey {
        quint64 view = 0;
        QString metric;
        QSize size;
        double ratio = 0;
        QColor muted;
        bool operator==(const LayerKey&) const = default;
    };
    quint64 m_viewGeneration = 0;
    std::optional<LayerKey> m_layerKey;
    QPixmap m_layer;

    ChartTabBar* m_tabs;
    QWidget* m_box;
    RouteMapBackground* m_background;
    QWidget* m_drawing;
    DashboardText* m_start;
    RouteSlider* m_slider;
    DashboardText* m_end;
    EmptyNote* m_note;
    QSpacerItem* m_noteGap;
};

} // namespace DodiZavudiUI
