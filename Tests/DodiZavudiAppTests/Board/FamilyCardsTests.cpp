/*
 * Tests the small widget card and the KPI band as real widgets in a shown window. Cards are built
 * from the shared sample widgets and looked up by the text they show; bands are built from the
 * KPIs of the recorded answer after a few fields are changed. Most checks have the same shape:
 * build, hand over a new answer through present or setKPIs, let the event loop run, then compare
 * texts, colours, geometry and widget identity. The opened counter tells whether a click or an
 * accessible press ran the card's action.
 */
#include "BoardTestSupport.h"

#include "DodiZavudiApp/Board/FamilyKPIBand.h"
#include "DodiZavudiApp/Board/FamilyWidgetCard.h"

#include "BramwickUI/Environment.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Text/CSSText.h"
#include "BramwickUICore/Colour/BW.h"
#include "DodiZavudiUI/Dashboard/KPI/KPITileAccessories.h"
#include "DodiZavudiUI/Dashboard/Spark/WidgetSparkChart.h"
#include "Platform/Pasteboard.h"
#include "TestSupport/AccessibleLookup.h"

#include <QAccessible>
#include <QMenu>

using namespace BoardTest;
using DodiZavudiApp::FamilyKPIBand;
using DodiZavudiApp::FamilyWidgetCard;
namespace BW = BramwickUICore::BW;

namespace {

class FamilyCardsTest : public BoardFixture {
protected:
    // The window owns each card made here, so several cards of one test live side by side until
    // the host goes. Events are processed before returning, so layout and painting requests are
    // handled by the time a test measures the card.
    FamilyWidgetCard* card(const WidgetView& widget)
    {
        auto* made = new FamilyWidgetCard(
            widget, u"No data"_s, [this] { ++opened; }, &host.window);
        made->resize(360, 200);
        host.show();
        made->show();
        QCoreApplication::processEvents();
        return made;
    }
    // A text's colour is dynamic and has to be resolved against a widget before it can be compared
    // as a plain QColor.
    QColor colour(const BramwickUI::CSSText* text) { return BramwickUI::resolved(text->color(), text); }

    UITest::Host host;
    int opened = 0;
};

} // namespace

TEST_F(FamilyCardsTest, TheFigureIsTheValueAnEnDashOrTheEmptyText)
{
    WidgetView noValue = small(u"kpi.sleep"_s, u"sleep"_s);
    noValue.value.reset();
    // This widget keeps its value of "7 h 50 min" and loses just hasData, which shows that the
    // flag wins over the value. The one above keeps hasData and loses the value, and so gets an en
    // dash in the normal colour.
    WidgetView noData = small(u"kpi.sleep"_s, u"sleep"_s);
    noData.hasData = false;
    struct Case {
        const char* name;
        WidgetView widget;
        QString text;
        BramwickUICore::DynamicColor color;
    };
    const QList<Case> cases{
        {"value", small(u"kpi.sleep"_s, u"sleep"_s), u"7 h 50 min"_s, BW::bone()},
        {"data without value", noValue, u"\u2013"_s, BW::bone()},
        {"no data though a value", noData, u"No data"_s, BW::mist()},
    };
    for (const Case& c : cases) {
        FamilyWidgetCard* made = card(c.widget);
        auto* figure = TestSupport::widgetNamed<BramwickUI::CSSText>(made, c.text);
        ASSERT_TRUE(figure) << c.name;
        EXPECT_EQ(colour(figure), BramwickUI::resolved(c.color, made)) << c.name;
        // Tabular digits are expected of the dash and the empty text as well, not of real figures
        // alone.
        EXPECT_TRUE(figure->css().tabular) << c.name;
    }
}

TEST_F(FamilyCardsTest, TheTrendTakesTheColourOfItsTone)
{
    // The accent is read from the window's theme instead of being written out, so the test holds
    // for whatever theme the host has.
    const QColor accent =
        BramwickUI::resolved(BramwickUI::Environment::of(&host.window).bramwickTheme().accent, &host.window);
    struct Case {
        std::optional<WidgetTone> tone;
        QColor expected;
    };
    // A missing tone has to look like the neutral one. In the failure message it prints as -1,
    // since it has no number of its own.
    for (const Case& c : QList<Case>{{WidgetTone::good, accent},
                                     {WidgetTone::bad, BramwickUI::resolved(BW::red(), &host.window)},
                                     {WidgetTone::neutral, BramwickUI::resolved(BW::mist(), &host.window)},
                                     {std::nullopt, BramwickUI::resolved(BW::mist(), &host.window)}}) {
        WidgetView widget = small(u"kpi.sleep"_s, u"sleep"_s);
        widget.trendTone = c.tone;
        auto* trend = TestSupport::widgetNamed<BramwickUI::CSSText>(card(widget), *widget.trendText);
        ASSERT_TRUE(trend);
        EXPECT_EQ(colour(trend), c.expected) << (c.tone ? int(*c.tone) : -1);
    }
}

TEST_F(FamilyCardsTest, WithoutSparkTheTrendFollowsTheHeadAndTheCurveTakesTheFreeHeight)
{
    // Without a spark the card must not create a chart at all; an empty or hidden chart would fail
    // the lookup below.
    WidgetView bare = small(u"kpi.sleep"_s, u"sleep"_s);
    bare.spark.reset();
    FamilyWidgetCard* without = card(bare);
    EXPECT_EQ(without->findChild<DodiZavudiUI::WidgetSparkChart*>(), nullptr);
    const WidgetView sparked = small(u"kpi.sleep"_s, u"sleep"_s);
    FamilyWidgetCard* with = card(sparked);
    const auto* curve = with->findChild<DodiZavudiUI::WidgetSparkChart*>();
    const auto* trend = TestSupport::widgetNamed<BramwickUI::CSSText>(with, *sparked.trendText);
    ASSERT_TRUE(curve && trend);
    // The card is 360 by 200, so the curve has to get at least 64 pixels of that height, and the
    // trend has to start below the curve's lower edge.
    EXPECT_GE(curve->height(), 64);
    EXPECT_GT(trend->y(), curve->y() + curve->height());
    EXPECT_EQ(curve->chartColor(), QColor(u"#6f6cd9"_s)) << "the spark's own colour";
}

TEST_F(FamilyCardsTest, OnlyACardThatOpensSomethingIsAButtonWithTheHand)
{
    FamilyWidgetCard* opens = card(small(u"kpi.sleep"_s, u"sleep"_s));
    // This widget has no focus, yet its card opens something. That makes it the counterpart of the
    // third card, which has neither a focus nor a training id and stays a plain group.
    FamilyWidgetCard* training = card(large(u"training.run"_s, u"workout"_s));
    FamilyWidgetCard* inert = card(small(u"kpi.vo2max"_s, u"workout"_s, std::nullopt));
    EXPECT_EQ(opens->accessibleRole(), QAccessible::Button);
    EXPECT_EQ(opens->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(training->opens());
    EXPECT_EQ(inert->accessibleRole(), QAccessible::Grouping);
    EXPECT_NE(inert->cursor().shape(), Qt::PointingHandCursor);

    // The three cards share one counter, so the inert card is tried first: the count must still be
    // 0 before the working card raises it to 1 by click and to 2 by accessible press.
    UITest::click(inert);
    EXPECT_FALSE(inert->accessiblePress());
    EXPECT_EQ(opened, 0);
    UITest::click(TestSupport::widgetNamed<BramwickUI::CSSText>(opens, u"7 h 50 min"_s));
    EXPECT_EQ(opened, 1) << "a click on a child reaches the card";
    EXPECT_TRUE(opens->accessiblePress());
    EXPECT_EQ(opened, 2);
}

// A new answer reaches the card shown: its figure, trend and spark, whose tip under a resting pointer
// reads the new points; a widget that lost its spark is left to a new card and changes nothing here.
TEST_F(FamilyCardsTest, ACardTakesANewAnswersFiguresInPlaceWhileItsPartsStay)
{
    FamilyWidgetCard* shown = card(small(u"kpi.sleep"_s, u"sleep"_s));
    auto* curve = shown->findChild<DodiZavudiUI::WidgetSparkChart*>();
    ASSERT_NE(curve, nullptr);
    // Placing the pointer at 99 % of the width selects the last of the five points, index 4. The
    // pointer then stays there while the answer changes, so with two points the index has to
    // become 1 without another hover call.
    curve->setHoverX(curve->width() * 0.99);
    ASSERT_EQ(curve->hoverIndex(), 4);

    WidgetView next = small(u"kpi.sleep"_s, u"sleep"_s);
    next.value = u"6 h 10 min"_s;
    next.trendText = u"↓ -9 % vs previous period"_s;
    next.trendTone = WidgetTone::bad;
    next.spark = lineSpark({0.4, 0.3});
    // A true result means the card took the answer itself and no new card is needed. The curve
    // pointer fetched earlier is used again below, so the chart has to survive the update too.
    ASSERT_TRUE(shown->present(next, [this] { ++opened; }));
    EXPECT_TRUE(UITest::shownNamed(shown, u"7 h 50 min"_s).isEmpty());
    EXPECT_NE(TestSupport::widgetNamed<BramwickUI::CSSText>(shown, u"6 h 10 min"_s), nullptr);
    auto* trend = TestSupport::widgetNamed<BramwickUI::CSSText>(shown, *next.trendText);
    ASSERT_NE(trend, nullptr);
    EXPECT_EQ(colour(trend), BramwickUI::resolved(BW::red(), trend));
    EXPECT_EQ(curve->hoverIndex(), 1) << "the resting pointer is over the new spark's last point";
    EXPECT_TRUE(shown->accessibleName().contains(u"6 h 10 min"_s));
    // The action handed to present has to be live afterwards; the count goes from 0 to 1, so it
    // also runs once and not twice.
    UITest::click(shown);
    EXPECT_EQ(opened, 1) << "the new answer's action opens";

    // The value changes together with the lost spark to show that a refusal is complete: present
    // returns false and the figure stays "6 h 10 min" instead of turning into "5 h".
    WidgetView lost = next;
    lost.spark.reset();
    lost.value = u"5 h"_s;
    EXPECT_FALSE(shown->present(lost, {}));
    EXPECT_NE(TestSupport::widgetNamed<BramwickUI::CSSText>(shown, u"6 h 10 min"_s), nullptr);
}

// A period without a comparison has no trend: the card shown leaves it out, or takes it back, and
// looks as a card made for the answer does, with or without its spark.
TEST_F(FamilyCardsTest, ACardThatGainsOrLosesItsTrendLooksAsOneMadeForTheAnswer)
{
    // Two spark states times two directions give four rounds. The figure differs between the two
    // widgets as well, so a card that kept its old text would fail the picture comparison.
    for (const bool sparked : {true, false}) {
        WidgetView with = small(u"kpi.sleep"_s, u"sleep"_s);
        if (!sparked)
            with.spark.reset();
        WidgetView without = with;
        without.trendText.reset();
        without.value = u"6 h 10 min"_s;
        for (const auto& [from, to] : {std::pair(with, without), std::pair(without, with)}) {
            FamilyWidgetCard* shown = card(from);
            ASSERT_TRUE(shown->present(to, [this] { ++opened; }));
            QCoreApplication::processEvents();
            // The reference card is made from the target widget directly and has the same size, so
            // the two pictures can be compared pixel by pixel.
            FamilyWidgetCard* made = card(to);
            // The first card of the window takes the focus, and with it its ring.
            shown->clearFocus();
            EXPECT_EQ(shown->grab().toImage(), made->grab().toImage())
                << "spark " << sparked << ", trend " << to.trendText.has_value();
            EXPECT_EQ(shown->accessibleName(), made->accessibleName());
        }
    }
}

TEST_F(FamilyCardsTest, TheKPIBandKeepsTheSmallLineOfATileWithoutTrend)
{
    loadWith(recorded());
    // The list is a copy, so removing a trend here leaves the store's own view as it was.
    QList<DashboardKPI> kpis = store->view()->kpis;
    ASSERT_GE(kpis.size(), 2);
    kpis[1].trendLabel.reset();
    FamilyKPIBand band(*store, kpis);
    EXPECT_EQ(FamilyKPIBand::smallLine(kpis[0]), *kpis[0].trendText());
    // The line holds a no-break space instead of an empty string. The tile counts below show that
    // a tile without a trend is still built with its accessories.
    EXPECT_EQ(FamilyKPIBand::smallLine(kpis[1]), u"\u00A0"_s);
    EXPECT_EQ(band.findChildren<DodiZavudiUI::KPITileAccessories*>().size(), kpis.size());
    EXPECT_NE(band.findChild<DodiZavudiUI::KPITileAccessories*>(kpis[0].id), nullptr);
    // An empty list is valid input and gives a band without tiles.
    FamilyKPIBand none(*store, {});
    EXPECT_TRUE(none.findChildren<DodiZavudiUI::KPITileAccessories*>().isEmpty());
}

// A new answer's figures reach the tiles kept: fewer figures leave no stale tile, a help gone takes
// its (i) along, the Copy menu copies the new figure, and more figures add tiles that show.
TEST_F(FamilyCardsTest, TheKPIBandGivesANewAnswersFiguresToTheTilesItKeeps)
{
    loadWith(recorded());
    QList<DashboardKPI> kpis = store->view()->kpis;
    ASSERT_GE(kpis.size(), 3);
    // The help is set by hand so that the first tile has an (i) button whatever the recorded
    // answer says. Its title HRV is also what the button's accessible name is built from.
    kpis[0].help = DashboardKPI::Help{u"HRV"_s, u"Beat to beat."_s, u"Oura"_s};
    auto* band = new FamilyKPIBand(*store, kpis, &host.window);
    // The band's height depends on its width, so it is asked for the height that fits 600 before
    // it is shown.
    band->resize(600, band->heightForWidth(600));
    host.show();
    band->show();
    const QString explain = store->text(u"health.metric.explain"_s, {{u"title"_s, u"HRV"_s}});
    auto* first = band->findChild<DodiZavudiUI::KPITileAccessories*>(kpis[0].id);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(TestSupport::widgetNamed<QWidget>(first, explain, QAccessible::Button), nullptr);

    // Keeps the first two figures. The first tile has to remain the very same object with its new
    // value, while the tile of the third figure can no longer be found by its id.
    QList<DashboardKPI> fewer = kpis.mid(0, 2);
    fewer[0].value = u"99 ms"_s;
    fewer[0].help.reset();
    band->setKPIs(fewer);
    QCoreApplication::processEvents();
    EXPECT_EQ(band->findChild<DodiZavudiUI::KPITileAccessories*>(kpis[0].id), first);
    EXPECT_EQ(band->findChild<DodiZavudiUI::KPITileAccessories*>(kpis[2].id), nullptr);
    EXPECT_NE(TestSupport::widgetNamed<BramwickUI::CSSText>(first, u"99 ms"_s), nullptr);
    EXPECT_TRUE(UITest::shownNamed(first, explain).isEmpty());
    // The signal is emitted directly, so no mouse event is needed to open the menu. The band has
    // had two answers by now, and one menu shows that an update does not add another to the tile.
    Q_EMIT first->customContextMenuRequested(QPoint(5, 5));
    const QList<QMenu*> menus = first->findChildren<QMenu*>();
    ASSERT_EQ(menus.size(), 1) << "one Copy menu however many answers came";
    menus.front()->actions().first()->trigger();
    EXPECT_EQ(Platform::Pasteboard::general().text(), fewer[0].copyText());
    menus.front()->close();

    // Going back to the full list tests the way up: the third tile is made anew and the first gets
    // its (i) back. Visibility is checked separately, because Qt leaves a child added to a parent
    // already shown hidden until it is shown itself.
    band->setKPIs(kpis);
    QCoreApplication::processEvents();
    auto* third = band->findChild<DodiZavudiUI::KPITileAccessories*>(kpis[2].id);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->isVisible());
    const QWidget* info = TestSupport::widgetNamed<QWidget>(first, explain, QAccessible::Button);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
}

// A label as long as the tile is wide stops short of the tile's (i) instead of running under it.
TEST_F(FamilyCardsTest, ATilesLabelStopsShortOfItsInfoButton)
{
    loadWith(recorded());
    QList<DashboardKPI> kpis = store->view()->kpis;
    ASSERT_FALSE(kpis.isEmpty());
    // The label has to be long enough to reach the button in a band 600 wide; a short one would
    // pass without being cut off.
    kpis[0].label = u"Heart rate variability over the night"_s;
    kpis[0].help = DashboardKPI::Help{u"HRV"_s, u"Beat to beat."_s, u"Oura"_s};
    auto* band = new FamilyKPIBand(*store, kpis, &host.window);
    band->resize(600, band->heightForWidth(600));
    host.show();
    auto* label = TestSupport::widgetNamed<BramwickUI::CSSText>(band, kpis[0].label);
    const QString explain = store->text(u"health.metric.explain"_s, {{u"title"_s, u"HRV"_s}});
    auto* info = TestSupport::widgetNamed<QWidget>(band, explain, QAccessible::Button);
    ASSERT_TRUE(label && info);
    // Label and button can have different parents, so both edges are mapped into the band before
    // they are compared. The content rectangle is used because it leaves out the label's margins.
    const int labelEnd = label->mapTo(band, label->contentsRect().topRight()).x();
    EXPECT_LT(labelEnd, info->mapTo(band, QPoint(0, 0)).x());
}
