#include "DodiZavudiUI/Dashboard/Training/TrainingTimeBySport.h"

#include "DodiZavudiUI/Components/ChartLegend.h"
#include "DodiZavudiUI/Components/ClearLayout.h"
#include "DodiZavudiUI/Components/KpiTile.h"
#include "DodiZavudiUI/Dashboard/Charts/SeriesChart.h"
#include "DodiZavudiUI/Dashboard/Charts/TypeBars.h"
#include "DodiZavudiUI/Dashboard/Sport/SportBlocks.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Style/FlowLayout.h"
#include "DodiZavudiUI/Dashboard/Training/ContentButton.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace DodiZavudiUI {

TrainingTimeBySport::TrainingTimeBySport(const QString& title, DodiZavudiKit::TrainingHomeView::All all,
                                         QWidget* parent)
    : QWidget(parent), m_title(title), m_all(std::move(all))
{
    auto* content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(12);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dashboardCard(content, 16, 16.8, 14.4, std::nullopt, parent));
    setAccessibleName(title);
    build();
}

void TrainingTimeBySport::setAll(DodiZavudiKit::TrainingHomeView::All all)
{
    if (all == m_all)
        return;
    m_all = std::move(all);
    build();
}

void TrainingTimeBySport::toggle()
{
    m_open = !m_open;
    // Rebuilt after the click, which came from the header about to be replaced.
    QTimer::singleShot(0, this, &TrainingTimeBySport::build);
}

QString TrainingTimeBySport::summary(const QList<DodiZavudiKit::WorkoutListKpi>& kpis)
{
    QStringList parts;
    for (const auto& kpi : kpis)
        parts.append(kpi.label + QLatin1Char(' ') + kpi.value);
    return parts.join(QStringLiteral(" \u00B7 "));
}

void TrainingTimeBySport::build()
{
    const bool hadFocus = m_header && m_header->hasFocus();
    clearLayout(m_column);
    auto* label = new QWidget;
    auto* row = new QHBoxLayout(label);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new CardTitle(m_title, 14.7));
    if (!m_open) {
        auto* line = new DashboardText(summary(m_all.kpis), 12.5, QFont::Normal, &DashboardPalette::muted);
        line->setWordWrap(false);
        // One line: a long summary is cut while the arrow keeps its place.
        line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(line, 1);
    } else {
        row->addStretch(1);
    }
    row->addSpacing(8);
    auto* arrow = new DashboardText(m_open ? QStringLiteral("\u25B4")
                                           : QStringLiteral("\u25BE"), 12.5, QFont::Normal, &DashboardPalette::muted);
    arrow->setWordWrap(false);
    row->addWidget(arrow);
    m_header = new ContentButton(label, Shape::rounded(4), [this] { toggle(); });
    m_header->setAccessibleName(m_title);
    m_column->addWidget(m_header);
    if (hadFocus)
        m_header->setFocus(Qt::OtherFocusReason);
    if (!m_open)
        return;

    auto* tiles = new QWidget;
    auto* grid = new EqualColumnsGrid(140, 10.4, std::nullopt, tiles);
    for (const auto& kpi : m_all.kpis)
        grid->addWidget(new KpiTile(kpi.label, kpi.value, true));
    m_column->addWidget(tiles);
    if (const auto& cumulative = m_all.cumulative) {
        SeriesChartOptions options;
        options.height = 252;
        options.title = m_title;
        m_column->addWidget(new SeriesChart(cumulative->tab, options));
        m_column->addWidget(new ChartLegend(cumulative->tab.legend, cumulative->tab.legendNote));
        for (const auto& line : cumulative->lines)
            m_column->addWidget(new DashboardText(line.text, 12.16, QFont::Normal,
                                                  line.muted ? &DashboardPalette::muted : &DashboardPalette::text));
    }
    if (!m_all.typeBars.isEmpty())
        m_column->addWidget(new TypeBars(m_all.typeBars));
    m_column->addWidget(new SportBlocksView(m_all.blocks, 0, m_choices.pick(), m_choices.select()));
}

} // namespace DodiZavudiUI
