/*
 * Stacks a meta line, a grid of figure tiles and optional footnotes, and switches the grid between
 * one row and one column as the page's viewport width changes. The tiles are created once in the
 * constructor; placeTiles() only gives them a new grid layout, and only when columnCount() differs
 * from m_columns. It runs at construction, on each show and whenever the viewport size in the
 * environment changes.
 */
#include "DodiZavudiUI/Dashboard/Workout/WorkoutExplore.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "DodiZavudiUI/Components/ChartCardParts.h"
#include "DodiZavudiUI/Components/KpiTile.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace DodiZavudiUI {

namespace {
using Style = WorkoutExploreStyle;
} // namespace

qint64 WorkoutExplore::columnCount(double viewportWidth, qint64 kpis)
{
    // A width of 0 counts as not yet measured and takes the wide answer. With four figures, 820
    // gives 1 and 821 gives 4. With no figures the result is still 1, so it differs from the
    // initial m_columns of 0 and the first placeTiles() call builds a grid.
    if (viewportWidth > 0 && viewportWidth <= Style::singleColumnMaxWidth)
        return 1;
    return std::max<qint64>(kpis, 1);
}

WorkoutExplore::WorkoutExplore(const DodiZavudiKit::WorkoutExploreView& view, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* meta = new DashboardText(view.meta, Style::metaSize, QFont::Normal, &DashboardPalette::muted);
    meta->setWordWrap(true);
    column->addWidget(meta);
    column->addSpacing(BramwickUI::wholePoints(Style::metaGap));
    m_grid = new QWidget;
    // Tiles are children of m_grid, not of its layout, so they outlive the layout that
    // placeTiles() deletes.
    for (const DodiZavudiKit::WorkoutExploreView::Kpi& kpi : view.kpis)
        m_tiles.append(new KpiTile(kpi.label, kpi.value, false, m_grid));
    column->addWidget(m_grid);
    if (!view.foot.isEmpty()) {
        QList<DodiZavudiKit::ChartFooterItem> items;
        for (const QString& note : view.foot)
            items.append({note});
        column->addSpacing(BramwickUI::wholePoints(Style::footGap));
        column->addWidget(new ChartFooter(items));
    }
    placeTiles();
}

void WorkoutExplore::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each show looks the environment up again, so the old watch is dropped first; otherwise
    // repeated shows would pile up connections.
    QObject::disconnect(m_environmentWatch);
    m_environmentWatch =
        connect(&Environment::of(this), &Environment::valueChanged, this, [this](const QByteArray& name) {
            if (name == DashboardKeys::pageViewportSize.name)
                placeTiles();
        });
    // Nothing was watched before the first show, so the width read in the constructor may be out
    // of date.
    placeTiles();
}

void WorkoutExplore::placeTiles()
{
    const double viewport = Environment::of(this).value(DashboardKeys::pageViewportSize).width();
    const qint64 wanted = columnCount(viewport, m_tiles.size());
    if (wanted == m_columns)
        return;
    m_columns = wanted;
    // A fresh grid: QGridLayout keeps the stretch of columns it no longer uses.
    delete m_grid->layout();
    auto* grid = new QGridLayout(m_grid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(BramwickUI::wholePoints(Style::tileGap));
    for (qsizetype index = 0; index < m_tiles.size(); ++index)
        grid->addWidget(m_tiles[index], int(index / wanted), int(index % wanted), Qt::AlignTop);
    for (int place = 0; place < wanted; ++place)
        grid->setColumnStretch(place, 1);
}

} // namespace DodiZavudiUI
