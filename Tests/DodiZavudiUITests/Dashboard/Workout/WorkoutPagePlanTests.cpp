/*
 * Tests the plan that decides which children a workout page has, in what order, on which card and
 * with what spacing. No widgets are involved: a view and a few inputs go into the plan, and its
 * children are flattened into short text lines that are compared with the expected list. Views
 * without part titles give the classic layout, and views with them give a body grouped under
 * headings. A failing comparison therefore prints the whole layout and not a single number.
 */
#include "Dashboard/Workout/WorkoutPageFixtures.h"

#include "DodiZavudiUI/Dashboard/Workout/WorkoutPagePlan.h"

#include <QStringList>

#include <gtest/gtest.h>

using DodiZavudiUI::WorkoutPagePlan;
using namespace WorkoutPageFixtures;
using Kind = WorkoutPagePlan::Kind;
using namespace Qt::StringLiterals;

namespace {

// Prints without trailing zeros, so 12.0 appears as 12 and 12.8 as 12.8, which is how the expected
// lines are written.
QString number(double value) { return QString::number(value); }

// The plan's children in a line each: kind, then what sets it apart ("+" space above, "-" space
// below, "@" the section, "card" the head card or the sport card).
QStringList outline(const WorkoutPagePlan& plan)
{
    // A kind missing from this table would come out as an empty name, so a new kind needs an entry
    // here.
    static const QHash<Kind, QString> names{{Kind::lead, u"lead"_s},           {Kind::head, u"head"_s},
                                            {Kind::texts, u"texts"_s},         {Kind::consent, u"consent"_s},
                                            {Kind::routeMap, u"map"_s},        {Kind::seriesChart, u"chart"_s},
                                            {Kind::analysis, u"analysis"_s},   {Kind::sectionHeading, u"heading"_s},
                                            {Kind::sectionBlocks, u"blocks"_s}};
    QStringList lines;
    for (const WorkoutPagePlan::Child& child : plan.children) {
        QStringList parts{names.value(child.kind)};
        if (child.inHeadCard)
            parts.prepend(u"[card]"_s);
        // Tests whether a section is set and not its value, because index 0 is a real section and
        // must print as @0.
        if (child.section)
            parts.append(u"@"_s + number(*child.section));
        // A space of 0 is left out, so a line without a plus sign asserts that there is no space
        // above.
        if (child.spaceAbove > 0)
            parts.append(u"+"_s + number(child.spaceAbove));
        if (child.spaceBelow > 0)
            parts.append(u"-"_s + number(child.spaceBelow));
        // The top margin is printed even when it is 0, as it tells a chart with its own margin
        // from one that takes its space from outside.
        if (child.kind == Kind::seriesChart) {
            parts.append(u"top"_s + number(child.topMargin));
            if (!child.showsTitle)
                parts.append(u"untitled"_s);
            if (child.inSportCard)
                parts.append(u"in-sport-card"_s);
        }
        // Only maps show this mark; another child that ends the page is not marked in the outline.
        if (child.kind == Kind::routeMap && child.isLast)
            parts.append(u"last"_s);
        lines.append(parts.join(u' '));
    }
    return lines;
}

// The unframed page that asks for consent, with the question still unanswered; pending says
// whether there is a prompt to ask with.
WorkoutPagePlan plain(const WorkoutSummaryView& view, bool pending = false)
{
    return WorkoutPagePlan::make(view, {.askConsent = true, .hasPrompt = pending, .consentAnswered = false});
}

struct Pieces {
    bool series = false;
    bool route = false;
    bool analysis = false;
    bool head = false;
    bool extras = false;
};

// Starts from a bare workout and sets only the requested pieces. The head is an empty one, since
// its mere presence replaces the texts in the plan.
WorkoutSummaryView with(const Pieces& pieces)
{
    WorkoutSummaryView view = workout();
    if (pieces.series)
        view.series = series();
    if (pieces.route)
        view.route = route();
    if (pieces.analysis)
        view.analysis = QList<SportBlock>{note(u"Steady"_s)};
    if (pieces.head)
        view.head = DodiZavudiKit::WorkoutHeadView{};
    if (pieces.extras)
        view.extrasKey = u"extras-1"_s;
    return view;
}

TEST(WorkoutPagePlanTest, ClassicLayoutsPlaceAndSpaceTheirChildren)
{
    // A chart followed by blocks goes into the sport card with space above and no top margin,
    // while a chart without blocks keeps a top margin of 12.8. In a framed page everything stays
    // in the head card until blocks exist; then the chart leaves it together with them. An extras
    // key brings the consent child even where there is no route.
    const struct {
        const char* name;
        Pieces pieces;
        bool framed;
        QStringList children;
    } cases[] = {
        {"series and blocks",
         {.series = true, .analysis = true},
         false,
         {u"lead"_s, u"texts"_s, u"chart +12.8 top0 in-sport-card"_s, u"analysis +12"_s}},
        {"blocks alone", {.analysis = true}, false, {u"lead"_s, u"texts"_s, u"analysis +14"_s}},
        {"series alone", {.series = true}, false, {u"lead"_s, u"texts"_s, u"chart top12.8"_s}},
        {"route alone", {.route = true}, false, {u"lead"_s, u"texts"_s, u"consent"_s, u"map last"_s}},
        {"route and series",
         {.series = true, .route = true, .head = true},
         false,
         {u"lead"_s, u"head"_s, u"consent"_s, u"map"_s, u"chart top12.8"_s}},
        {"extras key without route", {.extras = true}, false, {u"lead"_s, u"texts"_s, u"consent"_s}},
        {"framed, no blocks",
         {.series = true, .route = true},
         true,
         {u"[card] lead"_s, u"[card] texts"_s, u"[card] consent"_s, u"[card] map"_s, u"[card] chart top12.8"_s}},
        {"framed with blocks",
         {.series = true, .route = true, .analysis = true},
         true,
         {u"[card] lead"_s, u"[card] texts"_s, u"[card] consent"_s, u"[card] map"_s, u"chart +12 top0 in-sport-card"_s,
          u"analysis +12"_s}},
    };
    for (const auto& c : cases) {
        // No prompt is given, yet the consent child is expected wherever there is a route or an
        // extras key.
        const WorkoutPagePlan plan =
            WorkoutPagePlan::make(with(c.pieces), {.framedHead = c.framed, .askConsent = true});
        // Without part titles the plan has no section list at all, which differs from an empty
        // one.
        EXPECT_EQ(plan.sections, std::nullopt) << c.name;
        EXPECT_EQ(outline(plan), c.children) << c.name;
    }
}

TEST(WorkoutPagePlanTest, TextBlockSpacingFollowsWhatComesAfterTheHead)
{
    WorkoutSummaryView bare = workout();
    bare.sportLine = u"5.2 km · 5:10 /km"_s;
    // With nothing after the texts, the last one carries the gap of 9.6. Here that is the sport
    // line, and 4.8 separates it from the line above.
    EXPECT_EQ(plain(bare).texts, (WorkoutPagePlan::Texts{14.7, 0, 5.6, 4.8, 9.6}));

    WorkoutSummaryView noSportLine = workout();
    // With no sport line, the line itself is last and takes the 9.6.
    EXPECT_EQ(plain(noSportLine).texts.lineBelow, 9.6);

    // A chart or a map after the texts removes the closing gap: the last text gets 0 below it, and
    // the line keeps 4.8 only when a sport line follows.
    for (const Pieces pieces : {Pieces{.series = true}, Pieces{.route = true}}) {
        const WorkoutSummaryView view = with(pieces);
        EXPECT_EQ(plain(view).texts.lineBelow, 0);
        WorkoutSummaryView sportLine = view;
        sportLine.sportLine = u"5.2 km"_s;
        EXPECT_EQ(plain(sportLine).texts.lineBelow, 4.8);
        EXPECT_EQ(plain(sportLine).texts.sportLineBelow, 0);
    }

    const WorkoutPagePlan inDay = WorkoutPagePlan::make(workout(), {.inDaySection = true});
    EXPECT_EQ(inDay.texts.titleSize, 12.5);
    EXPECT_EQ(inDay.texts.titleTracking, 0.12);
    EXPECT_EQ(inDay.texts.titleBelow, 7.2);
}

TEST(WorkoutPagePlanTest, SectionBodyGroupsEachPartUnderItsHeading)
{
    WorkoutSummaryView view = with({.series = true, .route = true});
    view.partTitles = partTitles();
    view.series->title = u"Course"_s; // the chart needs no title line of its own
    // Splits has no part and so lands in the third group, Parts. The chart always belongs to
    // Course, and consent and map lead the Environment group ahead of its blocks.
    view.analysis = QList<SportBlock>{section(u"Warm-up"_s, WorkoutPart::context), note(u"Splits"_s),
                                      section(u"Weather"_s, WorkoutPart::environment)};

    // The first heading has 12.8 above it and later ones 12. The chart is untitled because its
    // title equals the Course heading.
    EXPECT_EQ(outline(plain(view)), (QStringList{
                                        u"lead"_s,
                                        u"texts"_s,
                                        u"heading @0 +12.8 -6"_s,
                                        u"blocks @0"_s,
                                        u"heading @1 +12 -6"_s,
                                        u"chart @1 top0 untitled in-sport-card"_s,
                                        u"heading @2 +12 -6"_s,
                                        u"blocks @2"_s,
                                        u"heading @3 +12 -6"_s,
                                        u"consent @3"_s,
                                        u"map @3"_s,
                                        u"blocks @3"_s,
                                    }));

    // Course with blocks keeps 12 under its chart; an environment without blocks ends on the map.
    view.analysis = QList<SportBlock>{section(u"Pace"_s, WorkoutPart::course)};
    view.series->title = u"Heart rate"_s;
    const WorkoutPagePlan framed = WorkoutPagePlan::make(view, {.framedHead = true, .askConsent = true});
    // The head card ends with the texts here, the chart shows its own title again, and the first
    // heading has 12 above it instead of 12.8.
    EXPECT_EQ(outline(framed), (QStringList{
                                   u"[card] lead"_s,
                                   u"[card] texts"_s,
                                   u"heading @0 +12 -6"_s,
                                   u"chart @0 -12 top0 in-sport-card"_s,
                                   u"blocks @0"_s,
                                   u"heading @1 +12 -6"_s,
                                   u"consent @1"_s,
                                   u"map @1 last"_s,
                               }));
}

TEST(WorkoutPagePlanTest, AnEnvironmentHeldOnlyByThePendingQuestionLeavesWithTheAnswer)
{
    // The note without a part fills the Parts group. The extras key without a route leaves the
    // Environment group nothing but the question.
    WorkoutSummaryView view = with({.analysis = true, .extras = true});
    view.partTitles = partTitles();
    const QStringList pending{
        u"lead"_s, u"texts"_s, u"heading @0 +12.8 -6"_s, u"blocks @0"_s, u"heading @1 +12 -6"_s, u"consent @1"_s};
    // The same page without its last two children: the heading must go with the question, or it
    // would stand over nothing.
    const QStringList settled{u"lead"_s, u"texts"_s, u"heading @0 +12.8 -6"_s, u"blocks @0"_s};

    // The question is pending only when the page asks, a prompt exists and no answer has been
    // given. Each later case breaks one of the three conditions and must give the settled page.
    const struct {
        const char* name;
        WorkoutPagePlan::Inputs inputs;
        bool pendingConsent;
    } cases[] = {
        {"unanswered", {.askConsent = true, .hasPrompt = true}, true},
        {"answered", {.askConsent = true, .hasPrompt = true, .consentAnswered = true}, false},
        {"no prompt in the environment", {.askConsent = true}, false},
        {"page does not ask", {.hasPrompt = true}, false},
    };
    for (const auto& c : cases) {
        const WorkoutPagePlan plan = WorkoutPagePlan::make(view, c.inputs);
        EXPECT_EQ(plan.consentPending, c.pendingConsent) << c.name;
        EXPECT_EQ(outline(plan), c.pendingConsent ? pending : settled) << c.name;
    }
}

} // namespace
