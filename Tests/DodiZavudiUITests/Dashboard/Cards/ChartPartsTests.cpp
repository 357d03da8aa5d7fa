// The small chart views that cards, the focus view and the training views draw with.
#include "CardsTestSupport.h"

#include "DodiZavudiUI/Components/ChartCardParts.h"
#include "DodiZavudiUI/Components/ChartLegend.h"
#include "DodiZavudiUI/Components/ChartTooltip.h"
#include "DodiZavudiUI/Components/MutedParagraph.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using DodiZavudiKit::ChartFooterItem;
using DodiZavudiKit::ChartLegendItem;
using DodiZavudiKit::ChartMarkKind;

namespace {

// Adds nothing to the dashboard fixture and only gives these tests a suite of their own. The tests
// build small views, most of them as children of a host window, and read back sizes, colours,
// flags and texts instead of comparing pixels; Renders at the end hands whole views to the render
// helper.
class ChartPartsTest : public UITest::DashboardFixture {};

// Wraps its three strings as the stat form of a footer item. A footer item can also hold bare
// text, which FooterTexts and Renders build straight from a string. Passing std::nullopt for the
// extra leaves the part after the value out altogether.
ChartFooterItem stat(QString label, QString value, std::optional<QString> extra)
{
    return {ChartFooterItem::Stat{std::move(label), std::move(value), std::move(extra)}};
}

} // namespace

TEST_F(ChartPartsTest, LegendSwatchesByKindStyleAndColour)
{
    // One legend entry and the mark expected for it. The frame is the swatch's size, and hollow
    // says whether it is drawn as an outline.
    struct Case {
        const char* name;
        ChartMarkKind kind;
        ChartLegend::Style style;
        QString color;
        QSizeF frame;
        bool hollow;
        QColor drawn; // an invalid colour stands for the palette's muted
    };
    // The size follows the kind alone: line and area share 14 by 2, a bar is 13 by 11 and a band
    // 14 by 10. Both sport rows, an area and a bar, expect a hollow mark. In the band row the
    // alpha comes last in the hex text, so #ff000080 is red at 128/255, about 0.50, and the band's
    // factor of 0.3 brings that to about 0.15.
    const Case cases[] = {
        {"line", ChartMarkKind::line, ChartLegend::Style::standard, "#ff0000", {14, 2}, false, QColor(255, 0, 0)},
        {"area", ChartMarkKind::area, ChartLegend::Style::sport, "#00ff00", {14, 2}, true, QColor(0, 255, 0)},
        {"bar", ChartMarkKind::bar, ChartLegend::Style::standard, "#0000ff", {13, 11}, false, QColor(0, 0, 255)},
        {"hollow bar", ChartMarkKind::bar, ChartLegend::Style::sport, "#0000ff", {13, 11}, true, QColor(0, 0, 255)},
        {"band keeps alpha times 0.3",
         ChartMarkKind::band,
         ChartLegend::Style::standard,
         "#ff000080",
         {14, 10},
         false,
         QColor::fromRgbF(1, 0, 0, float(0x80 / 255.0 * 0.3))},
        {"rgba alpha",
         ChartMarkKind::line,
         ChartLegend::Style::standard,
         "rgba(0, 0, 0, 0.5)",
         {14, 2},
         false,
         QColor::fromRgbF(0, 0, 0, 0.5f)},
        {"empty colour", ChartMarkKind::line, ChartLegend::Style::standard, "", {14, 2}, false, QColor()},
        {"colour name", ChartMarkKind::bar, ChartLegend::Style::standard, "blue", {13, 11}, false, QColor()},
    };
    // Supplies the palette that the muted fallback is read from. It is declared before the legends
    // because they are children of its window but live on the stack: they have to be destroyed
    // first, or the window would delete them too.
    UITest::Host host;
    for (const Case& c : cases) {
        // The empty list selects the constructor that takes a style. setContent then feeds in the
        // real entry with its own kind, so a row can pair its kind with either style.
        ChartLegend sport(QList<DodiZavudiKit::SportChartView::LegendItem>{}, c.style, &host.window);
        sport.setContent({{QStringLiteral("A"), c.color, c.kind}}, std::nullopt);
        const LegendMark mark = sport.mark(0);
        EXPECT_EQ(mark.frame(), c.frame) << c.name;
        EXPECT_EQ(mark.hollow, c.hollow) << c.name;
        // The last two rows expect the muted colour: an empty string, and the word blue, which
        // shows that colour names are not looked up. A band falling back to muted would be thinned
        // by 0.3 like a coloured one.
        const QColor expected = c.drawn.isValid()
                                    ? c.drawn
                                    : (c.kind == ChartMarkKind::band ? withOpacity(paletteOf(&host.window).muted, 0.3)
                                                                     : paletteOf(&host.window).muted);
        // Alpha gets its own check with a tolerance, since it passes through floating-point
        // products and rounding. The rgb() value below treats the colour as opaque, so that line
        // compares red, green and blue alone and would miss a wrong alpha.
        EXPECT_NEAR(mark.drawnColor().alphaF(), expected.alphaF(), 0.01) << c.name;
        EXPECT_EQ(mark.drawnColor().rgb(), expected.rgb()) << c.name;
    }
}

// Covers the ways to construct a legend: from chart items with a note, from grade entries, and
// from sport entries with a style.
TEST_F(ChartPartsTest, LegendBuildersAndEmptyLegend)
{
    UITest::Host host;
    // No entries: nothing drawn, the note neither.
    ChartLegend empty(QList<ChartLegendItem>{}, QStringLiteral("note"), &host.window);
    // The window must be shown before the check. A child of a hidden window reports itself as not
    // visible whatever it contains, so the expectation would otherwise pass without proving that
    // the legend hid itself.
    host.show();
    EXPECT_FALSE(empty.isVisible());

    // Grade entries carry only a label and a colour, so the legend has to choose the kind itself:
    // a filled bar for each. The second entry has an empty colour and must still get its mark.
    ChartLegend grade(QList<DodiZavudiKit::GradeProfileView::LegendItem>{
        {QStringLiteral("Flat"), QStringLiteral("#888")}, {QStringLiteral("Steep"), QStringLiteral("")}}, &host.window);
    // Stops the test here if an entry is missing, because the loop below indexes both.
    ASSERT_EQ(grade.entries().size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(grade.entries()[i].kind, ChartMarkKind::bar);
        EXPECT_FALSE(grade.mark(i).hollow);
    }
    // Sport entries bring their own kind, which maps to the same frames as in the table test: 14
    // by 2 for the line and 13 by 11 for the bar. The sport style is what makes the bar hollow.
    ChartLegend sport(QList<DodiZavudiKit::SportChartView::LegendItem>{
        {QStringLiteral("Pace"), QStringLiteral("#f00"), DodiZavudiKit::SportChartView::Kind::line},
         {QStringLiteral("Time"), QStringLiteral("#0f0"), DodiZavudiKit::SportChartView::Kind::bar}},
         ChartLegend::Style::sport, &host.window);
    EXPECT_EQ(sport.mark(0).frame(), QSizeF(14, 2));
    EXPECT_EQ(sport.mark(1).frame(), QSizeF(13, 11));
    EXPECT_TRUE(sport.mark(1).hollow);
    EXPECT_FALSE(sport.note().has_value());
}

// The selection belongs to the caller. A press only reports an id through the callback, and the
// highlighted capsule changes when the caller passes a new selection to setItems.
TEST_F(ChartPartsTest, TabBarMarksTheCallersSelectionOnly)
{
    UITest::Host host;
    // Collects the reported ids in order. The callback captures it by reference, so it is declared
    // before the bar and outlives it.
    QStringList picked;
    ChartTabBar bar(
        QList<ChartTabBar::Item>{{QStringLiteral("a"), QStringLiteral("Week")},
                                  {QStringLiteral("b"), QStringLiteral("Month")}},
                                  QStringLiteral("a"), [&](const QString& id) { picked.append(id); }, &host.window);
    host.show();
    // Reads the flag from the capsule's current style on each call. std::get throws if the button
    // holds another style alternative, so the lambda also checks that the capsules are styled as
    // capsules.
    auto active = [&](const QString& id) { return std::get<CapsuleButtonStyle>(bar.capsule(id)->style()).active; };
    EXPECT_TRUE(active(QStringLiteral("a")));
    EXPECT_FALSE(active(QStringLiteral("b")));

    // A click, Space and Return each report the id once, which gives the three entries expected in
    // picked. Pressing the same capsule again is reported again, since the bar has not taken b as
    // its selection.
    KitTest::click(bar.capsule(QStringLiteral("b")));
    bar.capsule(QStringLiteral("b"))->setFocus();
    KitTest::key(bar.capsule(QStringLiteral("b")), Qt::Key_Space);
    KitTest::key(bar.capsule(QStringLiteral("b")), Qt::Key_Return, true);
    EXPECT_EQ(picked, QStringList({"b", "b", "b"}));
    EXPECT_TRUE(active(QStringLiteral("a"))) << "the bar waits for the caller's selection";

    // Keeps the address of the old button. Handing the bar its own items back leaves the selection
    // as the only difference, so the same address afterwards means the capsule was restyled in
    // place. A rebuilt one would lose the keyboard focus it was given above.
    DashboardButton* before = bar.capsule(QStringLiteral("b"));
    bar.setItems(bar.items(), QStringLiteral("b"));
    EXPECT_EQ(bar.capsule(QStringLiteral("b")), before) << "same items keep their capsules";
    EXPECT_TRUE(active(QStringLiteral("b")));
    EXPECT_FALSE(active(QStringLiteral("a")));
}

// A stat is joined as label, colon, value and then the extra after a space, with no trailing space
// when there is none. A text item passes through unchanged: the tags in the last line are ordinary
// characters and are not stripped.
TEST_F(ChartPartsTest, FooterTexts)
{
    EXPECT_EQ(ChartFooter::plainText(stat("Avg", "7 h", std::nullopt)), QStringLiteral("Avg: 7 h"));
    EXPECT_EQ(ChartFooter::plainText(stat("Avg", "7 h", QStringLiteral("(+3%)"))), QStringLiteral("Avg: 7 h (+3%)"));
    EXPECT_EQ(ChartFooter::plainText({QStringLiteral("<b>plain</b>")}), QStringLiteral("<b>plain</b>"));
}

// Compares tooltips that differ in one respect at a time: no rows, two rows with dots, the same
// rows without dots, and one row with a very long name.
TEST_F(ChartPartsTest, ChartTooltipGeometry)
{
    UITest::Host host;
    // No rows: the date alone, still 120 wide.
    ChartTooltip bare(QStringLiteral("Mon"), {}, 120, true, &host.window);
    // The 120 passed in is a lower bound, not a fixed width. The box with the long name further
    // down grows beyond it.
    EXPECT_GE(bare.geometry().size.width(), 120);
    EXPECT_TRUE(bare.geometry().names.isEmpty());

    // The two values have different lengths so that equal right edges can only come from right
    // alignment. The second row gives its colour as a name to get a dot that is not seen.
    const QList<ChartTooltip::Row> rows{
        {QStringLiteral("#f00"), QStringLiteral("Steps"), QStringLiteral("9,812")},
                        {QStringLiteral("blue"), QStringLiteral("Goal"), QStringLiteral("10,000")}};
    ChartTooltip tip(QStringLiteral("Mon 3 Mar"), rows, 120, true, &host.window);
    // A copy of the two-row layout, used as the reference for the tooltips built below.
    const auto g = tip.geometry();
    // Both rows get a dot rectangle, the invisible one included. Dropping it would shift that
    // row's name to the left.
    ASSERT_EQ(g.dots.size(), 2);
    EXPECT_EQ(ChartTooltip::dotColor(rows[1]).alpha(), 0) << "a colour name gives an invisible dot";
    EXPECT_EQ(g.names[0].left(), g.names[1].left()) << "names stay aligned beside an invisible dot";
    EXPECT_GE(g.names[0].width(), 72);
    EXPECT_EQ(g.values[0].right(), g.values[1].right());

    // With the flag off, the same rows give no dot rectangles at all and the names start further
    // left. That differs from an invisible dot, which keeps its space.
    ChartTooltip plain(QStringLiteral("Mon 3 Mar"), rows, 120, false, &host.window);
    EXPECT_TRUE(plain.geometry().dots.isEmpty());
    EXPECT_LT(plain.geometry().names[0].left(), g.names[0].left()) << "no room kept for dots";

    // Sixty wide letters are far more than 120 can hold, so the box has to either widen or wrap.
    ChartTooltip wide(QStringLiteral("Mon"),
                                     {{QStringLiteral("#f00"), QString(60, QLatin1Char('W')), QStringLiteral("1")}},
                                      120, true, &host.window);
    EXPECT_GT(wide.geometry().size.width(), g.size.width()) << "a long name widens the box, never wraps";
    // Half the height difference between two rows and none is the height of one row. If the bare
    // box were 30 high and the two-row box 70, a row would be 20 and this box would have to be 50.
    // A wrapped name would make it taller.
    EXPECT_EQ(wide.geometry().size.height(),
              bare.geometry().size.height() + (g.size.height() - bare.geometry().size.height()) / 2);
}

// A floating box hugs short text and wraps long text near a fixed width. The box is smaller than
// its widget, which also has to hold the shadow around it.
TEST_F(ChartPartsTest, FloatingBoxWrapsAtItsLimit)
{
    UITest::Host host;
    TextFloatingTooltip word(QStringLiteral("Run"), &host.window);
    // Repeats 25 characters 20 times, so 500 characters are certain to need several lines.
    TextFloatingTooltip paragraph(QString(QStringLiteral("a long paragraph of text ")).repeated(20), &host.window);
    // Room the widget keeps outside the box for its shadow. The width check below adds the left
    // and right margins back to the box to get the widget's full width.
    const QMargins shadow = FloatingTipBox::shadowMargins();
    EXPECT_LT(word.boxRect().width(), 80);
    // The two bounds together show that the paragraph uses nearly all of the allowed width before
    // wrapping. The upper bound alone would also accept a needlessly narrow box.
    EXPECT_LE(paragraph.boxRect().width(), 286);
    EXPECT_GE(paragraph.boxRect().width(), 280);
    EXPECT_GT(paragraph.boxRect().height(), 3 * word.boxRect().height());
    EXPECT_EQ(paragraph.width(), paragraph.boxRect().width() + shadow.left() + shadow.right());
    // Mouse events pass through to the widget underneath, so the tip does not take the hover away
    // from whatever it is covering.
    EXPECT_TRUE(paragraph.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(paragraph.accessibleHidden());

    // Without lines the box holds only the date. The two lines of the second tooltip have to add
    // height below it.
    HeatmapTooltip dateOnly(QStringLiteral("3 Mar"), {}, &host.window);
    HeatmapTooltip lines(QStringLiteral("3 Mar"), {QStringLiteral("Run 5 km"), QStringLiteral("Ride 20 km")},
                                                   &host.window);
    EXPECT_GT(lines.boxRect().height(), dateOnly.boxRect().height());
}

// The second argument sets the top margin only: 0 removes the space above while the bottom stays
// at 14. Leaving it out gives 14 above as well.
TEST_F(ChartPartsTest, MutedParagraphSpacing)
{
    MutedParagraph none(QStringLiteral("Nothing"), 0);
    MutedParagraph usual(QStringLiteral("Nothing"));
    EXPECT_EQ(none.contentsMargins().top(), 0);
    EXPECT_EQ(none.contentsMargins().bottom(), 14);
    EXPECT_EQ(usual.contentsMargins().top(), 14);
    EXPECT_EQ(usual.plainText(), QStringLiteral("Nothing"));
    // Core text shows as written, markup included.
    MutedParagraph markup(QStringLiteral("<b>x</b> & y"));
    // text() holds rich text, so the angle brackets must be escaped there or the label would show
    // a bold x. plainText(), checked above, returns the wording without such escapes.
    EXPECT_TRUE(markup.text().contains(QStringLiteral("&lt;b&gt;")));
}

// Makes no checks of its own. It builds each view with content that reaches its different looks
// and passes a name, a width and a factory to the render helper.
TEST_F(ChartPartsTest, Renders)
{
    // Area, line, bar and band appear side by side, and the last entry has an unreadable colour so
    // that the muted fallback is rendered too.
    const QList<ChartLegendItem> legend{{QStringLiteral("Deep"), QStringLiteral("#3b5bdb"), ChartMarkKind::area},
                                         {QStringLiteral("Goal"), QStringLiteral("#e8590c"), ChartMarkKind::line},
                                          {QStringLiteral("Steps"), QStringLiteral("#2f9e44"), ChartMarkKind::bar},
                                           {QStringLiteral("Range"), QStringLiteral("#7950f2"), ChartMarkKind::band},
                                            {QStringLiteral("Bad colour"), QStringLiteral("nope"), ChartMarkKind::bar}};
    UITest::renderView(QStringLiteral("legend"), 360,
                                      [&] { return new ChartLegend(legend, QStringLiteral("Shaded: normal range")); });
    UITest::renderView(QStringLiteral("legend-sport"), 360, [&] {
        return new ChartLegend(QList<DodiZavudiKit::SportChartView::LegendItem>{
            {QStringLiteral("Pace"), QStringLiteral("#e8590c"), DodiZavudiKit::SportChartView::Kind::line},
             {QStringLiteral("Time"), QStringLiteral("#2f9e44"), DodiZavudiKit::SportChartView::Kind::bar}},
             ChartLegend::Style::sport);
    });
    // Five tabs with the second one selected. The callback is empty because nothing presses a tab
    // here.
    UITest::renderView(QStringLiteral("tabbar"), 360, [] {
        return new ChartTabBar(
            QList<ChartTabBar::Item>{
                {"a", "Duration"}, {"b", "Stages"}, {"c", "Heart rate"}, {"d", "Breathing"}, {"e", "Consistency"}},
            QStringLiteral("b"), [](const QString&) {});
    });
    // Covers the three forms of a footer item: a stat with an extra, a stat without one, and a
    // sentence too long for a single line at this width.
    UITest::renderView(QStringLiteral("footer"), 320, [] {
        return new ChartFooter({stat(
            "Average", "7 h 12 min", QStringLiteral("(+4%)")), stat("Best", "8 h 40 min", std::nullopt),
            {QStringLiteral("Fewer nights recorded than days in the period, so the averages lean on what there is.")}});
    });
    UITest::renderView(QStringLiteral("emptynote"), 320, [] {
        return new EmptyNote(QStringLiteral("No workouts in this period yet. Record one to see it here."), 13.76);
    });
    UITest::renderView(QStringLiteral("weekdays"), 360, [] {
        QList<DodiZavudiKit::ChartWeekdayCell> cells;
        const QStringList days{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
        // The level repeats after five, so the seven days get 0, 1, 2, 3, 4, 0, 1: the levels 0 to
        // 4 all appear, and Saturday and Sunday start over.
        for (int i = 0; i < days.size(); ++i)
            cells.append({days[i], i % 5,
                          QStringLiteral("green"), days[i] + QStringLiteral(": level ") + QString::number(i % 5)});
        return new WeekdayStrip(cells);
    });
    UITest::renderView(QStringLiteral("tooltip-chart"), 240, [] {
        // Stacks several tooltips in one picture. The left alignment lets each keep its own width;
        // without it the layout would stretch them all to the column.
        auto* holder = new QWidget;
        auto* layout = new QVBoxLayout(holder);
        layout->addWidget(new ChartTooltip(QStringLiteral("Mon 3 Mar"),
                                                          {{"#3b5bdb", "Deep", "1 h 20 min"},
                                                           {"blue", "Light", "4 h 2 min"},
                                                           {"#e8590c80", "REM", "1 h 31 min"}},
                                                          120, true),
                                           0, Qt::AlignLeft);
        layout->addWidget(new ChartTooltip(QStringLiteral("Tue 4 Mar"), {}, 120, true), 0, Qt::AlignLeft);
        layout->addWidget(new ChartTooltip(QStringLiteral("Wed"), {{"", "Steps", "9,812"}}, 120, false), 0,
                                           Qt::AlignLeft);
        return holder;
    });
    // Stacks the heatmap tip, a one-word tip and a long text in one picture, so the snug and the
    // wrapped box can be compared.
    UITest::renderView(QStringLiteral("tooltip-floating"), 360, [] {
        auto* holder = new QWidget;
        auto* layout = new QVBoxLayout(holder);
        layout->addWidget(new HeatmapTooltip(QStringLiteral("Mon 3 Mar"), {"Run · 5.2 km", "Ride · 21 km"}), 0,
                                             Qt::AlignLeft);
        layout->addWidget(new TextFloatingTooltip(QStringLiteral("Run")), 0, Qt::AlignLeft);
        layout->addWidget(new TextFloatingTooltip(
            QString(QStringLiteral("Morning run, evening ride and a swim. ")).repeated(5)), 0, Qt::AlignLeft);
        return holder;
    });
    UITest::renderView(QStringLiteral("muted-paragraph"), 320, [] {
        return new MutedParagraph(
            QStringLiteral("Figures come from the sources you connected. They are not medical advice."));
    });
}
