/*
 * Lays out one workout's page by walking a plan: makePlan() derives the plan from the view, the
 * page's flags and the consent watch, and rebuild() turns its children into widgets. A new view
 * always rebuilds, while a change in the watch does so only if the plan differs. The lead, the
 * route map and the chart are carried from one layout to the next, and the rest is made anew. The
 * map's ratio is converted to a chart position, stored on the page and handed to the chart.
 */
#include "DodiZavudiUI/Dashboard/Workout/WorkoutSummary.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "DodiZavudiKit/Layout/RouteGeometry.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Workout/OnlineConsentCard.h"
#include "DodiZavudiUI/Dashboard/Workout/PaletteFill.h"
#include "DodiZavudiUI/Dashboard/Workout/WorkoutHead.h"
#include "DodiZavudiUI/Dashboard/Workout/WorkoutRouteMap.h"
#include "DodiZavudiUI/Dashboard/Workout/WorkoutSeriesChart.h"

#include <QVBoxLayout>

#include <cmath>

namespace DodiZavudiUI {

using DodiZavudiKit::WorkoutSummaryView;
using Kind = WorkoutPagePlan::Kind;

namespace {

QVBoxLayout* columnOf(QWidget* owner)
{
    auto* made = new QVBoxLayout(owner);
    made->setContentsMargins(0, 0, 0, 0);
    made->setSpacing(0);
    return made;
}

// Zero and negative amounts add no layout item at all.
void addSpace(QVBoxLayout* column, double points)
{
    if (points > 0)
        column->addSpacing(BramwickUI::wholePoints(points));
}

DashboardText* pageText(const QString& text, double size, QFont::Weight weight, DashboardText::Role color)
{
    auto* made = new DashboardText(text, size, weight, color);
    made->setWordWrap(true);
    made->setSelectable(true);
    return made;
}

} // namespace

// The watch must exist before makePlan(), which asks it for the prompt and the answer, and the
// plan must be set before rebuild() walks it.
WorkoutSummary::WorkoutSummary(const WorkoutSummaryView& view, bool inDaySection, bool framedHead, bool askConsent,
                               QWidget* lead, QWidget* parent)
    : QWidget(parent), m_view(view), m_inDaySection(inDaySection), m_framedHead(framedHead), m_askConsent(askConsent),
      m_watch(new OnlineContentWatch(this)), m_lead(lead)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_column = columnOf(this);
    connect(m_watch, &OnlineContentWatch::changed, this, [this] { replan(); });
    m_plan = makePlan();
    rebuild();
}

void WorkoutSummary::setView(const WorkoutSummaryView& view)
{
    if (view == m_view)
        return;
    // The start time tells workouts apart: the same start counts as a reload and keeps the linked
    // position. Clearing it before rebuild() matters, since childView() hands the stored value to
    // the chart.
    if (view.start != m_view.start)
        setLinkedX(std::nullopt);
    m_view = view;
    // No comparison of plans here, unlike in replan(): equal plans can still stand for different
    // texts and values, which the widgets take from the view.
    m_plan = makePlan();
    rebuild();
}

void WorkoutSummary::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_watch->attach();
}

WorkoutPagePlan WorkoutSummary::makePlan() const
{
    return WorkoutPagePlan::make(m_view, {.framedHead = m_framedHead,
                                          .inDaySection = m_inDaySection,
                                          .askConsent = m_askConsent,
                                          .hasPrompt = m_watch->prompt() != nullptr,
                                          .consentAnswered = m_watch->answered()});
}

// Compares first because a rebuild throws away the head, the texts and the blocks; a change in the
// watch that moves nothing leaves them alone.
void WorkoutSummary::replan()
{
    WorkoutPagePlan plan = makePlan();
    if (plan == m_plan)
        return;
    m_plan = std::move(plan);
    rebuild();
}

// Stored even while there is no chart, so one made later starts at this position.
void WorkoutSummary::setLinkedX(std::optional<double> x)
{
    m_linkedX = x;
    if (m_chart)
        m_chart->setLinkedX(x);
}

// Deleting the old content destroys its child widgets, so the kept ones must be given back to the
// page before that. They end up placed again only if the new plan names them; otherwise they stay
// hidden children of the page.
void WorkoutSummary::rebuild()
{
    // The lead, the map and the chart move into the new layout; everything else is made again.
    for (QWidget* kept :
         {m_lead.data(), static_cast<QWidget*>(m_routeMap.data()), static_cast<QWidget*>(m_chart.data())})
        if (kept)
            kept->setParent(this);
    // The QPointer clears itself on delete, so a later view with a route makes a fresh map in
    // childView(). The chart below follows the same rule.
    if (!m_view.route && m_routeMap)
        delete m_routeMap;
    if (!m_view.series && m_chart)
        delete m_chart;
    delete m_content;

    m_content = new QWidget;
    QVBoxLayout* column = columnOf(m_content);
    QWidget* card = nullptr;
    QVBoxLayout* cardColumn = nullptr;
    QWidget* group = nullptr;
    QVBoxLayout* groupColumn = nullptr;
    // Only the last section index is remembered, so a section's children must follow each other:
    // sections 0, 0, 1 open two groups, but 0, 1, 0 would open three.
    std::optional<qint64> groupIndex;
    for (const WorkoutPagePlan::Child& child : m_plan.children) {
        QVBoxLayout* into = column;
        if (child.inHeadCard) {
            // One card serves all head children and stands where the first of them comes in the
            // plan.
            if (!card) {
                card = new PaletteFill(BramwickUI::Shape::rounded(WorkoutPageStyle::headCardRadius),
                                       &DashboardPalette::card2);
                cardColumn = columnOf(card);
                cardColumn->setContentsMargins(BramwickUI::wholePoints(WorkoutPageStyle::headCardPadding));
                column->addWidget(card);
            }
            into = cardColumn;
        } else if (child.section) {
            if (child.section != groupIndex) {
                groupIndex = child.section;
                group = new QWidget;
                groupColumn = columnOf(group);
                column->addWidget(group);
            }
            into = groupColumn;
        }
        QWidget* view = childView(child);
        // Reached when the plan names a lead but none was given or it has been destroyed; its
        // spacing is skipped too.
        if (!view)
            continue;
        addSpace(into, child.spaceAbove);
        into->addWidget(view);
        view->show(); // a kept view was hidden when it left the old layout
        addSpace(into, child.spaceBelow);
    }
    // Takes up spare height so the children stay together at the top.
    column->addStretch(1);
    m_column->addWidget(m_content);
}

// The head, route, series and sections are dereferenced unchecked, so the plan may name such a
// child only when the view or the plan holds its data.
QWidget* WorkoutSummary::childView(const WorkoutPagePlan::Child& child)
{
    switch (child.kind) {
    case Kind::lead:
        return m_lead;
    case Kind::head:
        return new WorkoutHead(m_view.title, m_view.sport, *m_view.head, m_inDaySection, true);
    case Kind::texts:
        return texts();
    case Kind::consent:
        return new OnlineConsentCard(m_view.extrasKey);
    case Kind::routeMap:
        if (!m_routeMap) {
            m_routeMap = new WorkoutRouteMap(*m_view.route);
            // Connected once, when the map is made. The handler reads m_view at the time of the
            // signal, so a map kept across updates converts ratios with the current route.
            connect(m_routeMap, &WorkoutRouteMap::ratioChanged, this, [this](double ratio) {
                if (m_view.route)
                    setLinkedX(DodiZavudiKit::RouteGeometry::seriesX(ratio, *m_view.route));
            });
        } else {
            m_routeMap->setView(*m_view.route);
        }
        m_routeMap->setWorkout(m_view.start);
        m_routeMap->setIsLast(child.isLast);
        return m_routeMap;
    case Kind::seriesChart: {
        if (!m_chart)
            m_chart = new WorkoutSeriesChart(*m_view.series);
        else
            m_chart->setView(*m_view.series);
        m_chart->setTopMargin(child.topMargin);
        m_chart->setShowsTitle(child.showsTitle);
        m_chart->setLinkedX(m_linkedX);
        return child.inSportCard ? sportCard(m_chart) : m_chart.data();
    }
    case Kind::analysis:
        return blocks(m_view.analysis.value_or(QList<DodiZavudiKit::SportBlock>()));
    case Kind::sectionHeading: {
        const DodiZavudiKit::WorkoutPageSection& section = (*m_plan.sections)[*child.section];
        auto* heading = new CardTitle(section.title, WorkoutPageStyle::headingSize);
        heading->setWordWrap(true);
        return heading;
    }
    case Kind::sectionBlocks:
        return blocks((*m_plan.sections)[*child.section].blocks);
    }
    return nullptr;
}

QWidget* WorkoutSummary::texts() const
{
    const WorkoutPagePlan::Texts& plan = m_plan.texts;
    auto* block = new QWidget;
    QVBoxLayout* column = columnOf(block);
    DashboardText* title = pageText(m_view.title, plan.titleSize, QFont::Bold, &DashboardPalette::text);
    if (plan.titleTracking > 0) {
        QFont font = title->font();
        font.setLetterSpacing(QFont::AbsoluteSpacing, plan.titleTracking);
        title->setFont(font);
    }
    column->addWidget(title);
    addSpace(column, plan.titleBelow);
    column->addWidget(pageText(m_view.line, WorkoutPageStyle::lineSize, QFont::Normal, &DashboardPalette::muted));
    addSpace(column, plan.lineBelow);
    // The block is named by its lines in reading order: title "Run" and line "10 km" are spoken as
    // "Run 10 km", with the sport line last if there is one.
    QStringList spoken{m_view.title, m_view.line};
    if (m_view.sportLine) {
        column->addWidget(
            pageText(*m_view.sportLine, WorkoutPageStyle::lineSize, QFont::Normal, &DashboardPalette::text));
        addSpace(column, plan.sportLineBelow);
        spoken.append(*m_view.sportLine);
    }
    block->setAccessibleName(spoken.join(QLatin1Char(' ')));
    return block;
}

// The picks live in m_choices on the page, not in the blocks, so they outlast the block views that
// each rebuild replaces.
QWidget* WorkoutSummary::blocks(const QList<DodiZavudiKit::SportBlock>& blocks)
{
    return new SportBlocksView(blocks, 0, m_choices.pick(), m_choices.select());
}

} // namespace DodiZavudiUI
