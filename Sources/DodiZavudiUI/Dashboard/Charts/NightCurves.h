#pragma once

#include "BramwickUI/KeptPixels.h"
#include "DodiZavudiKit/Layout/NightLayers.h"
#include "DodiZavudiKit/Models/Chart/ChartView.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardPalette.h"

#include <QPainterPath>
#include <QWidget>

#include <optional>

namespace DodiZavudiUI {

using DodiZavudiKit::DayNightView;
using DodiZavudiKit::NightLayers;

class MutedParagraph;
class NightLayerToggle;

struct NightCurvesStyle {
    // The layer toggles: their spacing, and each one's dot: inset, size, gap to the label, opacity when off.
    static constexpr double toggleSpacing = 4.8;
    static constexpr double toggleDotInset = 11.2;
    static constexpr double dot = 7;
    static constexpr double dotGap = 5.6;
    static constexpr double offDotOpacity = 0.35;
    // Above the scrub area: below the toggles, or at the top without them.
    static constexpr double scrubGap = 8.8;
    static constexpr double scrubTop = 1.6;
    // The stage band over the line area.
    static constexpr double bandHeight = 18;
    static constexpr double bandRadius = 6;
    static constexpr double bandGap = 5.6;
    static constexpr double lineAreaHeight = 140;
    static constexpr double lineWidth = 1.05;
    static constexpr double miterLimit = 10;
    // The range labels: inset at the sides, reaching beyond the area's top and bottom.
    static constexpr double labelSize = 9.92;
    static constexpr double labelInset = 3.2;
    static constexpr double labelReach = 0.95;
    // The pointer readout: its line, and its box beside the line and below the area's top.
    static constexpr double cursorWidth = 1;
    static constexpr double readoutOffset = 10;
    static constexpr double readoutTop = 18.4;
    static constexpr double readoutMinWidth = 131.2;
    // The stage legend below the area: dot to label, label to the next dot.
    static constexpr double legendGap = 6.4;
    static constexpr double legendSize = 10.88;
    static constexpr double legendDotGap = 4.8;
    static constexpr double legendSpacing = 12.8;
    // The empty note's room above it.
    static constexpr double emptyTop = 6.6;
    static constexpr int idealWidth = 360;
};

// A night's points as a polyline over a rectangle, closed down to its bottom edge for the fill.
struct NightLineShape {
    QList<DayNightView::Point> points;
    bool closed = false;

    QPainterPath path(const QRectF& rect) const;
};

// Shows the crosshair while the pointer is over the scrub area, on the widget's own cursor so no
// other view's cursor is touched.
class CrosshairPointerModifier {
public:
    void update(QWidget* widget, bool inside);
    bool pushed() const { return m_pushed; }

private:
    bool m_pushed = false;
};

// The night of a day brief: layer toggles, the stage band, heart-rate and variability lines with their
// range labels, a pointer readout, the stage legend and the empty note. Every text comes from the view.
class NightCurves : public QWidget {
    Q_OBJECT

public:
    explicit NightCurves(DayNightView view, QWidget* parent = nullptr);

    const NightLayers& layers() const { return m_layers; }
    void toggle(const QString& id);
    std::optional<double> hover() const { return m_hover; }
    // The scrub area in the widget's coordinates; empty when it is not shown.
    QRectF scrubArea() const;
    // The readout's box, and whether it stands left of the cursor line; none without a readout.
    std::optional<QRectF> readoutFrame() const;
    // Where the dot of a line sits at the readout; none for lines without one.
    std::optional<QPointF> cursorDot(const QString& id) const;
    void setHover(double x);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    double togglesHeight() const;
    double scrubTop() const;
    double scrubHeight() const;
    double legendTop() const;
    // Where the painted parts end and the empty text begins.
    double drawnBottom() const;
    void relayout();
    // The readout at the hovered sample, as a tooltip's date and rows.
    DodiZavudiKit::ChartPoint readoutPoint() const;
    void paintScrubArea(QPainter& painter, const DashboardPalette& palette) const;
    // All the scrub area's drawing depends on besides the view, which the widget keeps for its life.
    QByteArray scrubLook(const DashboardPalette& palette) const;
    void paintReadout(QPainter& painter, const DashboardPalette& palette) const;
    void paintLegend(QPainter& painter, const DashboardPalette& palette) const;

    DayNightView m_view;
    NightLayers m_layers;
    std::optional<double> m_hover;
    bool m_dragging = false;
    double m_measuredWidth = 0; // zero until the first layout
    CrosshairPointerModifier m_crosshair;
    BramwickUI::KeptPixels m_scrubPixels;
    QList<NightLayerToggle*> m_toggles;
    MutedParagraph* m_emptyText = nullptr;
};

} // namespace DodiZavudiUI
