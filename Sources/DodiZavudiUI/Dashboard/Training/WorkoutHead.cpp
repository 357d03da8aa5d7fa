/*
 * Lays out the top of a workout's page and the summary that contains it. WorkoutHead stacks a
 * title row, the meta line, figure tiles, minor figures and badges, leaving out parts without data
 * so that they take no spacing. WorkoutSummary puts such a head first and adds the text line and
 * analysis blocks below. The step controls join the title row only when the head is shown, because
 * they are looked up through the surrounding widgets.
 */
#include "DodiZavudiUI/Dashboard/Training/WorkoutHead.h"

#include "DodiZavudiKit/Layout/WorkoutSportSymbol.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"
#include "DodiZavudiUI/Dashboard/Training/KpiTile.h"
#include "DodiZavudiUI/Dashboard/Training/SportBlocks.h"
#include "DodiZavudiUI/Dashboard/Training/SportKpis.h"
#include "DodiZavudiUI/Dashboard/Training/WorkoutStepBar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace DodiZavudiUI {

WorkoutHead::WorkoutHead(const QString& title, const std::optional<QString>& sport,
                         const DodiZavudiKit::WorkoutHeadView& head, bool, bool showsMinor, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* titleRow = new QWidget;
    m_titleRow = new QHBoxLayout(titleRow);
    m_titleRow->setContentsMargins(0, 0, 0, 0);
    m_titleRow->setSpacing(10);
    m_titleRow->addWidget(new LineIcon(DodiZavudiKit::WorkoutSportSymbol::name(sport), paletteOf(parent).accent));
    // The stretch gives the title all spare width, so a step bar appended later lands at the
    // trailing edge.
    m_titleRow->addWidget(new DashboardText(title, 18.4, QFont::Bold, &DashboardPalette::text), 1);
    column->addWidget(titleRow);
    if (!head.meta.isEmpty())
        column->addWidget(new DashboardText(head.meta, 12.5, QFont::Normal, &DashboardPalette::muted));
    if (!head.hero.isEmpty()) {
        auto* tiles = new QWidget;
        auto* grid = new SportKpiGrid(tiles);
        // A value of 12.4 with the unit km reads "12.4 km"; without a unit the value stands alone.
        for (const auto& tile : head.hero)
            grid->addWidget(new KpiTile(tile.label, tile.unit ? tile.value + QLatin1Char(' ') + *tile.unit : tile.value, true));
        column->addWidget(tiles);
    }
    if (showsMinor && !head.minor.isEmpty()) {
        // Copied into the figure type of the sport blocks, so that the same helper can word the
        // line.
        QList<DodiZavudiKit::SportBlock::Kpi> minor;
        for (const auto& figure : head.minor)
            minor.append({figure.label, figure.value});
        column->addWidget(new DashboardText(SportKpis::moreLine(minor), 11.2, QFont::Normal, &DashboardPalette::muted));
    }
    for (const auto& badge : head.badges)
        column->addWidget(new DashboardText(badge.text(), 11.52, QFont::Normal, &DashboardPalette::text));
}

void WorkoutHead::showEvent(QShowEvent* event)
{
    // Show events can come many times in a widget's life. Once the bar exists the method returns
    // early, so there is never a second one; if no controls were found, the next show looks again.
    QWidget::showEvent(event);
    // The steps are in the environment only once the head sits on the workout page.
    if (m_stepBar)
        return;
    if (const auto controls = Environment::of(this).value(workoutStepControls)) {
        m_stepBar = new WorkoutStepBar(*controls);
        m_titleRow->addWidget(m_stepBar);
    }
}

WorkoutSummary::WorkoutSummary(const DodiZavudiKit::WorkoutSummaryView& view, bool inDaySection, bool, bool,
                               QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // A view without a head gets an empty one, so the title and sport symbol still appear.
    column->addWidget(new WorkoutHead(view.title, view.sport, view.head.value_or(DodiZavudiKit::WorkoutHeadView()),
                                      inDaySection, true, this));
    if (!view.line.isEmpty())
        column->addWidget(new DashboardText(view.line, 12.5, QFont::Normal, &DashboardPalette::muted));
    // The picks are held by the summary and handed to the blocks as functions, so the summary's
    // m_choices is the place to read or keep them.
    if (view.analysis && !view.analysis->isEmpty())
        column->addWidget(new SportBlocksView(*view.analysis, 0, m_choices.pick(), m_choices.select()));
}

} // namespace DodiZavudiUI
