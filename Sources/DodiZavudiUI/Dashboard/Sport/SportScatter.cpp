#include "DodiZavudiUI/Dashboard/Sport/SportScatter.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "DodiZavudiKit/Layout/SportChartGeometry.h"
#include "DodiZavudiUI/Components/ChartTooltip.h"
#include "DodiZavudiUI/Components/CoreColor.h"
#include "DodiZavudiUI/Dashboard/Charts/TooltipPlacement.h"
#include "DodiZavudiUI/Dashboard/Sport/AxisText.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace DodiZavudiUI {

using DodiZavudiKit::SportScatterGeometry;
using DodiZavudiKit::SportScatterView;

namespace {
using Style = SportScatterStyle;
} // namespace

SportScatter::SportScatter(SportScatterView view, std::optional<QString> label, QWidget* parent)
    : QWidget(parent), m_view(std::move(view))
{
    setMouseTracking(true);
    setFixedHeight(int(std::lround(std::max(0.0, m_view.height))));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(label.value_or(QString()));
}

QSize SportScatter::sizeHint() const
{
    return {BramwickUI::wholePoints(Style::idealWidth), int(std::lround(std::max(0.0, m_view.height)))};
}

void SportScatter::paintEvent(QPaintEvent*)
{
    const DashboardPalette palette = paletteOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = SportScatterGeometry::plot(size());
    if (plot.width() > 0 && plot.height() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(coreColor(m_view.color, palette.muted));
        const double r = SportScatterGeometry::dotRadius;
        for (const SportScatterView::Point& point : m_view.points)
            painter.drawEllipse(SportScatterGeometry::point(point, plot), r, r);
    }
    const AxisText axis;
    for (const SportScatterView::Tick& tick : m_view.xTicks)
        axis.drawCentred(painter, tick.label, plot.left() + tick.at * plot.width(), plot.bottom() + Style::xBaseline);
    for (const SportScatterView::Tick& tick : m_view.yTicks)
        axis.drawTrailing(painter, tick.label, plot.left() - Style::yLabelGap,
                          plot.bottom() - tick.at * plot.height() + Style::yBaselineDrop);
}

void SportScatter::hoverAt(QPointF at)
{
    setHover(SportScatterGeometry::hit(at, m_view.points, SportScatterGeometry::plot(size())));
}

void SportScatter::mouseMoveEvent(QMouseEvent* event) { hoverAt(event->position()); }

void SportScatter::leaveEvent(QEvent*) { setHover(std::nullopt); }

void SportScatter::setHover(std::optional<qint64> index)
{
    if (index == m_hover)
        return;
    m_hover = index;
    delete m_tooltip;
    m_tooltip = nullptr;
    if (!m_hover || *m_hover < 0 || *m_hover >= m_view.points.size() || *m_hover >= m_view.tips.size())
        return;
    const SportScatterView::Tip& tip = m_view.tips[qsizetype(*m_hover)];
    QList<ChartTooltip::Row> rows;
    for (const auto& row : tip.rows)
        rows.append({QString(), row.name, row.value.value_or(QString())});
    m_tooltip = new ChartTooltip(tip.date, rows, Style::tipMinWidth, false, this);
    m_tooltip->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPointF anchor =
        SportScatterGeometry::point(m_view.points[qsizetype(*m_hover)], SportScatterGeometry::plot(size()));
    m_tooltip->setGeometry(TooltipPlacement{anchor.x(), anchor.y()}.place(m_tooltip->sizeHint(), rect()).toRect());
    m_tooltip->show();
}

} // namespace DodiZavudiUI
