/*
 * Turns a workout view and a few inputs into a flat, ordered list of page children with their
 * spacing and card flags; it creates no widgets. make() starts with the lead and the head or
 * texts, then follows one of two paths, plain or with a framed head. Each path uses the sections
 * when the layout gives them and otherwise the classic order of consent, map, chart and analysis.
 * The helpers append to the same list, so the order of calls is the order on the page.
 */
#include "DodiZavudiUI/Dashboard/Workout/WorkoutPagePlan.h"

namespace DodiZavudiUI {

using DodiZavudiKit::WorkoutPageLayout;
using DodiZavudiKit::WorkoutPageSection;
using DodiZavudiKit::WorkoutSummaryView;
using Kind = WorkoutPagePlan::Kind;
using Child = WorkoutPagePlan::Child;

namespace {

using Style = WorkoutPageStyle;

Child child(Kind kind, double spaceAbove = 0)
{
    Child made;
    made.kind = kind;
    made.spaceAbove = spaceAbove;
    return made;
}

Child chart(double spaceAbove, double topMargin, bool inSportCard)
{
    Child made = child(Kind::seriesChart, spaceAbove);
    made.topMargin = topMargin;
    made.inSportCard = inSportCard;
    return made;
}

Child routeMap(bool isLast)
{
    Child made = child(Kind::routeMap);
    made.isLast = isLast;
    return made;
}

// An analysis that is present but empty counts as none, so no child or gap is planned for it.
bool hasAnalysis(const WorkoutSummaryView& view) { return view.analysis && !view.analysis->isEmpty(); }

// The card is placed only where it may ask: the card itself decides whether it shows.
void addConsent(QList<Child>& children, const WorkoutSummaryView& view, bool askConsent)
{
    if (askConsent && (view.route || view.extrasKey))
        children.append(child(Kind::consent));
}

// Consent card and route map of the classic layout.
void addClassicEnvironment(QList<Child>& children, const WorkoutSummaryView& view, bool askConsent)
{
    addConsent(children, view, askConsent);
    // In the classic order only the chart can follow the map within its group, so the map is last
    // exactly when there is no series.
    if (view.route)
        children.append(routeMap(!view.series));
}

void addSectionBody(QList<Child>& children, const WorkoutSummaryView& view, const QList<WorkoutPageSection>& sections,
                    double bodyTop, bool askConsent)
{
    // The first heading stands bodyTop below what precedes it, later ones groupGap below the
    // previous section. Each section is collected in its own group first, so that its index can be
    // set on all members at once.
    for (qint64 index = 0; index < sections.size(); ++index) {
        const WorkoutPageSection& section = sections[index];
        const bool hasBlocks = !section.blocks.isEmpty();
        QList<Child> group;
        Child heading = child(Kind::sectionHeading, index == 0 ? bodyTop : Style::groupGap);
        heading.spaceBelow = Style::headingBelow;
        group.append(heading);
        if (section.showsSeries && view.series) {
            Child made = chart(0, 0, true);
            made.showsTitle = section.showsSeriesTitle;
            // The gap belongs below the chart only if the section has blocks; otherwise the next
            // section's heading brings its own space.
            made.spaceBelow = hasBlocks ? Style::blocksGap : 0;
            group.append(made);
        }
        if (section.showsEnvironment) {
            addConsent(group, view, askConsent);
            // Within a section only the blocks can come after the map, so they decide whether it
            // is last.
            if (view.route)
                group.append(routeMap(!hasBlocks));
        }
        if (hasBlocks)
            group.append(child(Kind::sectionBlocks));
        for (Child& member : group)
            member.section = index;
        children.append(group);
    }
}

// Picks the sizes and gaps of the text lines, with smaller day values in a day section.
WorkoutPagePlan::Texts textSpacing(const WorkoutSummaryView& view, bool inDaySection)
{
    WorkoutPagePlan::Texts made;
    made.titleSize = inDaySection ? Style::dayTitleSize : Style::titleSize;
    made.titleTracking = inDaySection ? Style::dayTitleTracking : 0;
    made.titleBelow = inDaySection ? Style::dayTitleBelow : Style::titleBelow;
    // The last line keeps a gap only when nothing else follows the head.
    const double textBottom = !view.series && !view.route ? Style::textBottom : 0;
    // The bottom gap moves to whichever line is last. With a sport line, the line above it gets
    // lineBelow and the sport line textBottom; without one, the line itself gets textBottom. With
    // a series or route textBottom is 0.
    made.lineBelow = view.sportLine ? Style::lineBelow : textBottom;
    made.sportLineBelow = textBottom;
    return made;
}

} // namespace

WorkoutPagePlan WorkoutPagePlan::make(const WorkoutSummaryView& view, const Inputs& inputs)
{
    WorkoutPagePlan plan;
    // Pending only while asking is allowed, a prompt exists and no answer was given. This affects
    // the choice of sections; the consent child itself depends on askConsent, so it can be planned
    // even when nothing is pending.
    plan.consentPending = inputs.askConsent && inputs.hasPrompt && !inputs.consentAnswered;
    plan.sections = WorkoutPageLayout::sections(view, plan.consentPending);
    plan.texts = textSpacing(view, inputs.inDaySection);
    const bool analysis = hasAnalysis(view);
    QList<Child>& children = plan.children;
    children.append(child(Kind::lead));
    children.append(child(view.head ? Kind::head : Kind::texts));

    // Without a framed head nothing gets inHeadCard, and both branches return here.
    if (!inputs.framedHead) {
        if (plan.sections) {
            addSectionBody(children, view, *plan.sections, Style::sectionBodyTopPlain, inputs.askConsent);
            return plan;
        }
        addClassicEnvironment(children, view, inputs.askConsent);
        if (view.series)
            children.append(analysis ? chart(Style::chartAboveAnalysis, 0, true)
                                     : chart(0, Style::chartTopMargin, false));
        if (analysis)
            children.append(child(Kind::analysis, view.series ? Style::blocksGap : Style::analysisAboveAlone));
        return plan;
    }

    // In the classic framed layout the consent card, the map and a chart without analysis are
    // added now, so that the loop below places them in the head card.
    if (!plan.sections) {
        addClassicEnvironment(children, view, inputs.askConsent);
        if (!analysis && view.series)
            children.append(chart(0, Style::chartTopMargin, false));
    }
    // Marks only what is in the list so far. The sections, or the analysis with its chart, must be
    // appended after this loop, or they would land inside the head card.
    for (Child& member : children)
        member.inHeadCard = true;
    if (plan.sections) {
        addSectionBody(children, view, *plan.sections, Style::sectionBodyTopFramed, inputs.askConsent);
    } else if (analysis) {
        // The chart skipped above because there is an analysis is added here instead, so it is
        // planned once, right before the analysis.
        if (view.series)
            children.append(chart(Style::blocksGap, 0, true));
        children.append(child(Kind::analysis, Style::blocksGap));
    }
    return plan;
}

} // namespace DodiZavudiUI
