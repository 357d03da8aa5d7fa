/*
 * Shows a collapsible card of training figures for all sports together. The constructor makes one
 * column inside a dashboard card, and build() fills that column from m_all and m_open after
 * clearing it. Both setAll() and toggle() change the state first and then lead to build(), so the
 * widgets in the column are replaced rather than patched. What must outlive a rebuild, such as the
 * open flag and the block choices, is kept in members.
 */
#include "DodiZavudiUI/Dashboard/Training/TrainingTimeBySport.h"

#include "BramwickUI/Layout/WholePoints.h"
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

namespace {
using Style = TrainingTimeBySportStyle;
using BramwickUI::wholePoints;
} // namespace

TrainingTimeBySport::TrainingTimeBySport(const QString& title, DodiZavudiKit::TrainingHomeView::All all,
                                         QWidget* parent)
    : QWidget(parent), m_title(title), m_all(std::move(all))
{
    auto* content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(wholePoints(Style::spacing));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dashboardCard(content, Style::cardTop, Style::cardSide, Style::cardBottom, std::nullopt, parent));
    setAccessibleName(title);
    build();
}

void TrainingTimeBySport::setAll(DodiZavudiKit::TrainingHomeView::All all)
{
    // An equal answer leaves the widgets alone, so an unchanged refresh doesn't replace the header
    // and charts.
    if (all == m_all)
        return;
    m_all = std::move(all);
    build();
}

// The flag flips at once while the contents follow from the event loop, so isOpen() can briefly be
// ahead of what the card shows. Since the card is the timer's context object, a card destroyed in
// between gets no call.
void TrainingTimeBySport::toggle()
{
    m_open = !m_open;
    // Rebuilt after the click, which came from the header about to be replaced.
    QTimer::singleShot(0, this, &TrainingTimeBySport::build);
}

// Figures labelled Time and Runs with the values 12 h and 5 give "Time 12 h · Runs 5"; an empty
// list gives an empty string.
QString TrainingTimeBySport::summary(const QList<DodiZavudiKit::WorkoutListKpi>& kpis)
{
    QStringList parts;
    for (const auto& kpi : kpis)
        parts.append(kpi.label + QLatin1Char(' ') + kpi.value);
    return parts.join(QStringLiteral(" \u00B7 "));
}

void TrainingTimeBySport::build()
{
    // Read before the column is cleared, because the old header goes with it. The new header gets
    // the focus back further down, so the card can be toggled repeatedly from the keyboard. On the
    // first build m_header is still null.
    const bool hadFocus = m_header && m_header->hasFocus();
    clearLayout(m_column);
    auto* label = new QWidget;
    auto* row = new QHBoxLayout(label);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(wholePoints(Style::headerSpacing));
    row->addWidget(new CardTitle(m_title, Style::titleSize));
    if (!m_open) {
        auto* line =
            new DashboardText(summary(m_all.kpis), Style::summarySize, QFont::Normal, &DashboardPalette::muted);
        line->setWordWrap(false);
        // One line: a long summary is cut while the arrow keeps its place.
        line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(line, 1);
    } else {
        // The stretch stands in for the summary, so the arrow stays at the trailing edge when the
        // card is open.
        row->addStretch(1);
    }
    row->addSpacing(wholePoints(Style::arrowGap));
    auto* arrow = new DashboardText(m_open ? QStringLiteral("\u25B4")
                                           : QStringLiteral("\u25BE"), Style::summarySize, QFont::Normal,
                                                            &DashboardPalette::muted);
    arrow->setWordWrap(false);
    row->addWidget(arrow);
    m_header = new ContentButton(label, Shape::rounded(Style::headerRadius), [this] { toggle(); });
    m_header->setAccessibleName(m_title);
    m_column->addWidget(m_header);
    if (hadFocus)
        m_header->setFocus(Qt::OtherFocusReason);
    // A closed card ends here: tiles, charts and blocks are created only while it is open.
    if (!m_open)
        return;

    auto* tiles = new QWidget;
    auto* grid = new EqualColumnsGrid(Style::tileMinWidth, Style::tileSpacing, std::nullopt, tiles);
    for (const auto& kpi : m_all.kpis)
        grid->addWidget(new KpiTile(kpi.label, kpi.value, true));
    m_column->addWidget(tiles);
    if (const auto& cumulative = m_all.cumulative) {
        SeriesChartOptions options;
        options.height = Style::chartHeight;
        options.title = m_title;
        m_column->addWidget(new SeriesChart(cumulative->tab, options));
        m_column->addWidget(new ChartLegend(cumulative->tab.legend, cumulative->tab.legendNote));
        for (const auto& line : cumulative->lines)
            m_column->addWidget(new DashboardText(line.text, Style::lineSize, QFont::Normal,
                                                  line.muted ? &DashboardPalette::muted : &DashboardPalette::text));
    }
    if (!m_all.typeBars.isEmpty())
        m_column->addWidget(new TypeBars(m_all.typeBars));
    // The picks are held by m_choices and not by the view, so the view of the next build starts
    // from the same ones.
    m_column->addWidget(new SportBlocksView(m_all.blocks, 0, m_choices.pick(), m_choices.select()));
}

} // namespace DodiZavudiUI
