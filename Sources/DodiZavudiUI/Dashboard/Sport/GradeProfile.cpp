/*
 * Shows a route's elevation as coloured slices with axis texts, above a legend. The outer widget
 * only stacks the two and carries the accessible name, while the inner chart does the painting
 * from its own copy of the view. The chart takes its geometry and slice colours from the static
 * functions plot and sliceColor, which need no widget.
 */
#include "DodiZavudiUI/Dashboard/Sport/GradeProfile.h"

#include "DodiZavudiUI/Components/ChartLegend.h"
#include "DodiZavudiUI/Components/CoreColor.h"
#include "DodiZavudiUI/Dashboard/Sport/AxisText.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace DodiZavudiUI {

using DodiZavudiKit::GradeProfileView;

namespace {

using Style = GradeProfileStyle;

// The slices and the axis texts over them.
class GradeProfileChart : public QWidget {
public:
    explicit GradeProfileChart(const GradeProfileView& view, QWidget* parent = nullptr) : QWidget(parent), m_view(view)
    {
        // The height is fixed and only the width follows the layout, so the slices stretch
        // sideways.
        setFixedHeight(int(Style::chartHeight));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QColor muted = paletteOf(this).muted;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF p = GradeProfile::plot(size());
        // In a chart too small for a plot the slices are skipped, but the texts are still drawn.
        if (p.width() > 0 && p.height() > 0) {
            // Fewer than two points make no slice. The comparison adds to i rather than
            // subtracting from the size, and i + 1 is the slice's right-hand point.
            for (qsizetype i = 0; i + 1 < m_view.points.size(); ++i) {
                const GradeProfileView::Point& a = m_view.points[i];
                const GradeProfileView::Point& b = m_view.points[i + 1];
                const QColor color = GradeProfile::sliceColor(m_view, i + 1, muted);
                // The points' x and y are shares of the plot, with y counted upwards. A chart of
                // 300 by 160 has its plot at 44 to 292 across and 6 to 140 down, so the point
                // (0.5, 0.25) lands at (168, 106.5).
                const QPointF top1(p.left() + a.x * p.width(), p.bottom() - a.y * p.height());
                const QPointF top2(p.left() + b.x * p.width(), p.bottom() - b.y * p.height());
                QPainterPath slice;
                slice.moveTo(top1.x(), p.bottom());
                slice.lineTo(top1);
                slice.lineTo(top2);
                slice.lineTo(top2.x(), p.bottom());
                slice.closeSubpath();
                painter.fillPath(slice, withOpacity(color, Style::sliceOpacity));
                // The top edge is stroked in the full colour over the translucent fill.
                painter.setPen(QPen(color, Style::lineWidth));
                painter.drawLine(top1, top2);
            }
        }
        const AxisText axis;
        // Centre of the text column: 36 / 2 = 18, so right-aligned texts end at 36, 8 short of the
        // plot.
        const double elevationX = Style::elevationWidth / 2;
        axis.drawInBox(painter, m_view.high, QPointF(elevationX, p.top() + Style::elevationInset),
                       Style::elevationWidth, Qt::AlignRight);
        axis.drawInBox(painter, m_view.low, QPointF(elevationX, p.bottom() - Style::elevationInset),
                       Style::elevationWidth, Qt::AlignRight);
        // Start at the plot's left edge, end at its right, never closer than the gap to each other.
        const double startWidth = axis.width(m_view.start);
        const double endWidth = axis.width(m_view.end);
        // If the texts need more room than the plot has, the row grows evenly to both sides. Texts
        // of 40 and 30 need 78, which overhangs a plot of 60 by 9 on each side.
        const double rowWidth = std::max(p.width(), startWidth + Style::endsGap + endWidth);
        const double left = p.center().x() - rowWidth / 2;
        // drawInBox takes this as the vertical middle of the texts.
        const double endsY = p.bottom() + Style::endsBaseline;
        axis.drawInBox(painter, m_view.start, QPointF(left + startWidth / 2, endsY), startWidth, Qt::AlignLeft);
        axis.drawInBox(painter, m_view.end, QPointF(left + rowWidth - endWidth / 2, endsY), endWidth, Qt::AlignRight);
    }

private:
    GradeProfileView m_view;
};

} // namespace

GradeProfile::GradeProfile(GradeProfileView view, std::optional<QString> label, QWidget* parent)
    : QWidget(parent), m_view(std::move(view))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Reads the member, since the view parameter has already been moved from. The layout gives
    // both children this widget as parent, which then owns them.
    column->addWidget(new GradeProfileChart(m_view));
    column->addWidget(new ChartLegend(m_view.legend));
    setAccessibleName(label.value_or(QString()));
}

QRectF GradeProfile::plot(QSizeF chart)
{
    const QMarginsF& insets = GradeProfileStyle::plotInsets;
    // Clamped so that a chart smaller than its insets gives an empty plot instead of a negative
    // size.
    return {insets.left(), insets.top(), std::max(chart.width() - insets.left() - insets.right(), 0.0),
            std::max(chart.height() - insets.top() - insets.bottom(), 0.0)};
}

QColor GradeProfile::sliceColor(const GradeProfileView& view, qsizetype endPoint, const QColor& fallback)
{
    // An index outside the points gets the fallback instead of reading past the list.
    if (endPoint < 0 || endPoint >= view.points.size())
        return fallback;
    const std::optional<QString> text = view.color(view.points[endPoint].band);
    return text ? coreColor(*text, fallback) : fallback;
}

} // namespace DodiZavudiUI
