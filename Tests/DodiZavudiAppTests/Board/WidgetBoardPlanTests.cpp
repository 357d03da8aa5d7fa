/*
 * Tests the board's rules as plain functions, without a window, a store or an event loop. They
 * cover how widgets become tile specs, how a stored page layout is read for the board and written
 * back after an edit, which view a tile shows, and what its menu and a click offer. Reading and
 * writing belong together: what read leaves out of the overview, write has to put back from the
 * stored layout. Most tests run a table of named cases, and the name is printed when one fails.
 */
#include "DodiZavudiApp/Board/WidgetBoardPlan.h"

#include "TestSupport/QtPrinters.h"

#include <gtest/gtest.h>

using namespace DodiZavudiApp;
using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;
using Page = DashboardPageID;
using Tile = WidgetBoardPlan::Tile;
using Entry = WidgetBoardPlan::MenuEntry;
using Target = WidgetBoardPlan::Target;

namespace {

// The title differs from the id, so a test notices when one is used for the other.
WidgetView widget(const QString& id, WidgetSize size = WidgetSize::small, std::optional<ChartSectionID> focus = {})
{
    WidgetView view;
    view.id = id;
    view.title = id + u" title"_s;
    view.size = size;
    view.hasData = true;
    if (focus)
        view.focus = WidgetFocus{*focus, u"tab"_s};
    return view;
}

WidgetPageLayout page(QList<QString> order, QList<QString> hidden)
{
    return {std::move(order), std::move(hidden), std::nullopt, std::nullopt};
}

} // namespace

TEST(WidgetBoardPlan, ALargeWidgetFillsARowAndASmallOneTakesAColumn)
{
    const QList<BramwickUI::TileSpec> tiles =
        WidgetBoardPlan::tiles({widget(u"kpi.sleep"_s), widget(u"section.sleep"_s, WidgetSize::large)});
    ASSERT_EQ(tiles.size(), 2);
    // The last number is the span: 1 takes one column, and 0 stands for the whole row.
    EXPECT_EQ(tiles[0], (BramwickUI::TileSpec{u"kpi.sleep"_s, u"kpi.sleep title"_s, 1}));
    EXPECT_EQ(tiles[1], (BramwickUI::TileSpec{u"section.sleep"_s, u"section.sleep title"_s, 0}));
}

TEST(WidgetBoardPlan, ReadingKeepsHiddenIdsOffTheOverviewOnlyAndCopiesSpansAndHeights)
{
    // The widget b is in the order and also hidden. The overview drops it from both lists and
    // reads a, c with nothing hidden; the sleep page keeps a, b, c and marks b as hidden.
    WidgetPageLayout stored = page({u"a"_s, u"b"_s, u"c"_s}, {u"b"_s});
    stored.spans = QHash<QString, qint64>{{u"a"_s, 2}};
    stored.heights = QHash<QString, double>{{u"c"_s, 240.5}};

    const TileLayout overview = WidgetBoardPlan::read(Page::overview, stored);
    EXPECT_EQ(overview.order, (QStringList{u"a"_s, u"c"_s}));
    EXPECT_TRUE(overview.hidden.isEmpty());
    EXPECT_EQ(overview.spans, (QMap<QString, qint64>{{u"a"_s, 2}}));
    EXPECT_EQ(overview.heights, (QMap<QString, double>{{u"c"_s, 240.5}}));

    const TileLayout sleep = WidgetBoardPlan::read(Page::sleep, stored);
    EXPECT_EQ(sleep.order, (QStringList{u"a"_s, u"b"_s, u"c"_s}));
    EXPECT_EQ(sleep.hidden, QStringList{u"b"_s});
    // Absent and empty are different states for spans and heights, so reading must not turn a
    // missing map into an empty one.
    EXPECT_EQ(WidgetBoardPlan::read(Page::sleep, page({}, {})).spans, std::nullopt) << "an absent map stays absent";
}

TEST(WidgetBoardPlan, WritingTheOverviewKeepsWidgetsOffItAtTheEndAndHidden)
{
    struct Case {
        const char* name;
        WidgetPageLayout stored;
        TileLayout edited;
        WidgetPageLayout expected;
    };
    // In the first case the board edits B, A and knows nothing of C. Writing takes C from the
    // stored hidden list, appends it to the order and keeps it hidden, giving B, A, C. Without
    // that step an edit of the overview would lose C from the layout.
    const QList<Case> cases{
        {"reordered with one already off",
         page({u"A"_s, u"B"_s, u"C"_s}, {u"C"_s}),
         {{u"B"_s, u"A"_s}, {}, std::nullopt, std::nullopt},
         page({u"B"_s, u"A"_s, u"C"_s}, {u"C"_s})},
        {"a tile hidden on the board leaves",
         page({u"A"_s, u"B"_s}, {}),
         {{u"A"_s, u"B"_s}, {u"B"_s}, std::nullopt, std::nullopt},
         page({u"A"_s, u"B"_s}, {u"B"_s})},
        {"nothing stored yet", page({}, {}), {{u"A"_s}, {}, std::nullopt, std::nullopt}, page({u"A"_s}, {})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WidgetBoardPlan::write(Page::overview, c.edited, c.stored), c.expected) << c.name;
}

TEST(WidgetBoardPlan, WritingAnotherPagePassesEveryFieldThrough)
{
    // The span of 0 and the empty heights map are there on purpose: both must come through as they
    // are and not be taken for missing values.
    const TileLayout edited{{u"a"_s, u"b"_s}, {u"b"_s}, QMap<QString, qint64>{{u"a"_s, 0}}, QMap<QString, double>{}};
    WidgetPageLayout expected = page({u"a"_s, u"b"_s}, {u"b"_s});
    expected.spans = QHash<QString, qint64>{{u"a"_s, 0}};
    expected.heights = QHash<QString, double>{};
    // The stored layout holds an x that is in neither list of the edit. It must not turn up in the
    // result, because outside the overview the edit already carries the hidden widgets.
    EXPECT_EQ(WidgetBoardPlan::write(Page::sleep, edited, page({u"x"_s}, {u"x"_s})), expected)
        << "the overview's stored order plays no part";
}

TEST(WidgetBoardPlan, TheColumnsTextReplacesEveryPlaceholderLiterally)
{
    EXPECT_EQ(WidgetBoardPlan::columns(u"{n} of {total} ({n})"_s, 2, 6), u"2 of 6 (2)"_s);
    // A %1 in the text stays as it is, which it would not if the text were filled through
    // QString::arg.
    EXPECT_EQ(WidgetBoardPlan::columns(u"%1 {n}"_s, 3, 4), u"%1 3"_s) << "no argument filling";
    // The overview has its own text for a board with nothing to show; the vitals page uses the
    // general one for an empty page.
    EXPECT_EQ(WidgetBoardPlan::allHiddenKey(Page::overview), u"macos.widgets.tile.allHidden"_s);
    EXPECT_EQ(WidgetBoardPlan::allHiddenKey(Page::vitals), u"macos.family.page.empty"_s);
}

TEST(WidgetBoardPlan, ATileShowsTheFirstViewThatFits)
{
    // The answer contains one section, sources. A widget that names sleep therefore asks for a
    // section the answer does not have.
    DashboardView answer = DashboardView::decode(JSONValue::parse(
        R"({"title":"t","subtitle":"s","days":14,"ranges":[],"demo":false,"canSync":false,"hasData":true,"kpis":[],
            "sections":[{"id":"sources","title":"Sources","lines":[],"rule":"r","disclaimer":"d"}]})"));
    WidgetView dayBrief = widget(u"dayBrief"_s, WidgetSize::large);
    WidgetView training = widget(u"training"_s, WidgetSize::large);
    training.training = WidgetTraining{};
    WidgetView trainingWithout = training;
    trainingWithout.hasData = false;
    WidgetView section = widget(u"section.sources"_s, WidgetSize::large);
    section.section = u"sources"_s;
    WidgetView missing = section;
    missing.section = u"sleep"_s;
    // A small widget that also names a section found in the answer; its size has to decide before
    // the section is looked at.
    WidgetView smallWithSection = widget(u"kpi.sleep"_s);
    smallWithSection.section = u"sources"_s;

    struct Case {
        const char* name;
        WidgetView widget;
        std::optional<DashboardView> answer;
        Tile expected;
    };
    // The day brief needs no answer, while a section needs one that contains it. Training falls
    // back to the placeholder when hasData is false, even though its training part is set.
    const QList<Case> cases{
        {"small", smallWithSection, answer, Tile::small},
        {"day brief", dayBrief, std::nullopt, Tile::dayBrief},
        {"training with data", training, answer, Tile::training},
        {"training without data", trainingWithout, answer, Tile::placeholder},
        {"section in the answer", section, answer, Tile::section},
        {"section not in the answer", missing, answer, Tile::placeholder},
        {"no answer yet", section, std::nullopt, Tile::placeholder},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WidgetBoardPlan::tile(c.widget, c.answer), c.expected) << c.name;
}

TEST(WidgetBoardPlan, TheMenuOffersTheOpenEntryOnlyWhereAClickOpensSomething)
{
    struct Case {
        const char* name;
        WidgetView widget;
        QList<Entry> expected;
    };
    // The large widget has a focus and still gets no open entry, so a focus counts for small
    // widgets here. A focus on the workout chart leads to training instead of to the focus view,
    // and hide and customize are offered in all five cases.
    const QList<Case> cases{
        {"small with a focus",
         widget(u"kpi.sleep"_s, WidgetSize::small, ChartSectionID::sleep),
         {Entry::openFocus, Entry::hide, Entry::customize}},
        {"large with a focus elsewhere",
         widget(u"section.body"_s, WidgetSize::large, ChartSectionID::body),
         {Entry::hide, Entry::customize}},
        {"training by id",
         widget(u"training.run"_s, WidgetSize::large),
         {Entry::openTraining, Entry::hide, Entry::customize}},
        {"workout chart focus",
         widget(u"kpi.workouts"_s, WidgetSize::small, ChartSectionID::workoutChart),
         {Entry::openTraining, Entry::hide, Entry::customize}},
        {"nothing to open", widget(u"kpi.vo2max"_s), {Entry::hide, Entry::customize}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WidgetBoardPlan::menu(c.widget), c.expected) << c.name;
}

TEST(WidgetBoardPlan, OpeningFollowsTheTargetAndDoesNothingWhileEditing)
{
    const WidgetView focus = widget(u"kpi.sleep"_s, WidgetSize::small, ChartSectionID::sleep);
    // Neither a focus nor training data is set, so the id alone makes this widget open training.
    const WidgetView training = widget(u"training"_s, WidgetSize::large);
    EXPECT_EQ(WidgetBoardPlan::open(focus, false), Target::focus);
    EXPECT_EQ(WidgetBoardPlan::open(training, false), Target::training);
    EXPECT_EQ(WidgetBoardPlan::open(widget(u"kpi.vo2max"_s), false), Target::none);
    // The same two widgets that opened something above give none once editing is true, so edit
    // mode comes before both kinds of target.
    EXPECT_EQ(WidgetBoardPlan::open(focus, true), Target::none);
    EXPECT_EQ(WidgetBoardPlan::open(training, true), Target::none);
}
