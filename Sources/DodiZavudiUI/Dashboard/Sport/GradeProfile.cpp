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

// The slices and the axis texts over them.
class GradeProfileChart : public QWidget {
public:
    explicit GradeProfileChart(const GradeProfileView& view, QWidget* parent = nullptr) : QWidget(parent), m_view(view)
    {
        setFixedHeight(int(GradeProfile::chartHeight));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QColor muted = paletteOf(this).muted;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF p = GradeProfile::plot(size());
        if (p.width() > 0 && p.height() > 0) {
            for (qsizetype i = 0; i + 1 < m_view.points.size(); ++i) {
                const GradeProfileView::Point& a = m_view.points[i];
                const GradeProfileView::Point& b = m_view.points[i + 1];
                const QColor color = GradeProfile::sliceColor(m_view, i + 1, muted);
                const QPointF top1(p.left() + a.x * p.width(), p.bottom() - a.y * p.height());
                const QPointF top2(p.left() + b.x * p.width(), p.bottom() - b.y * p.height());
                QPainterPath slice;
                slice.moveTo(top1.x(), p.bottom());
                slice.lineTo(top1);
                slice.lineTo(top2);
                slice.lineTo(top2.x(), p.bottom());
                slice.closeSubpath();
                painter.fillPath(slice, withOpacity(color, 0.55));
                painter.setPen(QPen(color, 1.5));
                painter.drawLine(top1, top2);
            }
        }
        const AxisText axis;
        axis.drawInBox(painter, m_view.high, QPointF(18, p.top() + 4), 36, Qt::AlignRight);
        axis.drawInBox(painter, m_view.low, QPointF(18, p.bottom() - 4), 36, Qt::AlignRight);
        // Start at the plot's left edge, end at its right, never closer than 8 to each other.
        const double startWidth = axis.width(m_view.start);
        const double endWidth = axis.width(m_view.end);
        const double rowWidth = std::max(p.width(), startWidth + 8 + endWidth);
        const double left = p.center().x() - rowWidth / 2;
        axis.drawInBox(painter, m_view.start, QPointF(left + startWidth / 2, p.bottom() + 12), startWidth,
                       Qt::AlignLeft);
        axis.drawInBox(painter, m_view.end, QPointF(left + rowWidth - endWidth / 2, p.bottom() + 12), endWidth,
                       Qt::AlignRight);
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
    column->addWidget(new GradeProfileChart(m_view));
    column->addWidget(new ChartLegend(m_view.legend));
    setAccessibleName(label.value_or(QString()));
}

QRectF GradeProfile::plot(QSizeF chart)
{
    return {44, 6, std::max(chart.width() - 44 - 8, 0.0), std::max(chart.height() - 6 - 20, 0.0)};
}

QColor GradeProfile::sliceColor(const GradeProfileView& view, qsizetype endPoint, const QColor& fallback)
{
    if (endPoint < 0 || endPoint >= view.points.size())
        return fallback;
    const std::optional<QString> text = view.color(view.points[endPoint].band);
    return text ? coreColor(*text, fallback) : fallback;
}

} // namespace DodiZavudiUI
