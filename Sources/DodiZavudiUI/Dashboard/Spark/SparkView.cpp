/*
 * Paints a spark straight onto a translucent widget, with shapes that WidgetSparkGeometry computes
 * afresh on each paint. The spark is set once at construction, and palette and size are read while
 * painting. Its kind selects either bars or an area with a line.
 */
#include "DodiZavudiUI/Dashboard/Spark/SparkView.h"

#include "BramwickUI/Painting.h"
#include "DodiZavudiUI/Dashboard/Spark/WidgetSparkGeometry.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QPainter>

namespace DodiZavudiUI {

SparkView::SparkView(DodiZavudiKit::WidgetSpark spark, QWidget* parent) : QWidget(parent), m_spark(std::move(spark))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(QString());
}

QRectF SparkView::drawingRect() const
{
    // The 1.5 inset exceeds half the 1.6 line width, so a stroke at value 0 or 1 is not cut off.
    return QRectF(rect()).adjusted(0, SparkViewStyle::insetV, 0, -SparkViewStyle::insetV);
}

void SparkView::paintEvent(QPaintEvent*)
{
    const DashboardPalette palette = paletteOf(this);
    const QRectF area = drawingRect();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_spark.kind == DodiZavudiKit::WidgetSpark::Kind::bars) {
        const QColor fill = withOpacity(palette.accent, SparkViewStyle::barOpacity);
        for (const QRectF& bar :
             WidgetSparkGeometry::bars(m_spark.points, m_spark.baseline, area, SparkViewStyle::barGap))
            BramwickUI::Painting::fill(painter, BramwickUI::Shape::rounded(SparkViewStyle::barRadius), bar, fill);
        return;
    }
    // The area goes down first so that the line's stroke lies over its edge.
    painter.fillPath(WidgetSparkGeometry::areaPath(m_spark.points, area, m_spark.bridge), palette.accentSoft);
    QPen pen(palette.accent, SparkViewStyle::lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.strokePath(WidgetSparkGeometry::linePath(m_spark.points, area, m_spark.bridge), pen);
}

} // namespace DodiZavudiUI
