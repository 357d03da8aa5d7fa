// The chart card over the real dashboard store and the fake backend.
#include "CardsTestSupport.h"
#include "DodiZavudiUITests/PageTestSupport.h"

#include "DodiZavudiKit/Chart/ChartFocusStore.h"
#include "DodiZavudiUI/Components/ChartCardParts.h"
#include "DodiZavudiUI/Components/InfoButton.h"
#include "DodiZavudiUI/Dashboard/Cards/ChartCard.h"
#include "DodiZavudiUI/Dashboard/Charts/SeriesChart.h"
#include "DodiZavudiUI/Dashboard/Notices/SectionCardHeader.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include "TestSupport/AccessibleLookup.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using DodiZavudiKit::ChartSection;
using DodiZavudiKit::ChartSectionID;
using TestSupport::AccessibleLookup;
using UITest::shownNamed;

namespace {

// Builds cards over the store and backend inherited from the page fixture. The host is a member
// here, so it and the cards it owns are destroyed before the base's store that they were built on.
// Tests load an answer first, then make cards from the sections now in the store.
class ChartCardTest : public UITest::PageFixture {
protected:
    // Set before any card exists, so cards made in this host are built with a chart height of 180.
    ChartCardTest() { host.environment().set(DashboardKeys::seriesChartHeight, 180.0); }

    // Returns a copy, which stays usable after a later load replaces the store's view. An unknown
    // id records a failure and yields an empty section; a known one must be a chart section, as
    // the cast is dereferenced directly.
    ChartSection section(const QString& id) const
    {
        for (const auto& each : store->view()->sections)
            if (each.id() == id)
                return *each.as<ChartSection>();
        ADD_FAILURE() << "no section " << id.toStdString();
        return {};
    }
    ChartCard* card(const QString& id)
    {
        // Owned by the host window. No layout is involved, so the size is given by hand, and the
        // card becomes visible once the host is shown.
        auto* made = new ChartCard(*store, section(id), &host.window);
        made->setGeometry(0, 0, 560, 500);
        made->show();
        return made;
    }
    DashboardIconButton* expandButton(const ChartCard* card) const
    {
        // Looked up by accessible name and role, with the name taken from the store's own texts,
        // so the test does not depend on the wording.
        return TestSupport::widgetNamed<DashboardIconButton>(card, store->text(QStringLiteral("health.focus.open")),
                                                                               QAccessible::Button);
    }
    static DashboardButton* tab(const ChartCard* card, const QString& label)
    {
        return TestSupport::widgetNamed<DashboardButton>(card, label, QAccessible::Button);
    }
    static QString chart(const QString& id, const QString& chart)
    {
        // Both places marked %1 take the id, so section sleep is titled "T sleep", the name by
        // which the series chart is found later. The two-argument arg() fills everything in one
        // pass and leaves any percent sign inside the chart's JSON alone.
        return QStringLiteral(R"({"id":"%1","title":"T %1","halfWidth":false,"chart":%2})").arg(id, chart);
    }

    UITest::Host host{QSize(600, 1200)};
};

} // namespace

TEST_F(ChartCardTest, FocusReturnsToTheExpandButtonOfTheClosedSectionOnly)
{
    welcomeHidden();
    loadWith(DashboardFixtures::answer(DashboardFixtures::chartSection(
        QStringLiteral("sleep")) + QLatin1Char(',') + DashboardFixtures::chartSection(QStringLiteral("body"))));
    ChartCard* sleep = card(QStringLiteral("sleep"));
    ChartCard* body = card(QStringLiteral("body"));
    host.show();
    // A neutral place for the focus. If it is still there after closing, no card has claimed it.
    auto* elsewhere = new QWidget(&host.window);
    elsewhere->setFocusPolicy(Qt::StrongFocus);
    elsewhere->show();

    // Opening through the button sets the store's focus and sends a single request to the backend.
    KitTest::click(expandButton(sleep));
    EXPECT_EQ(store->focus().open(), ChartSectionID::sleep);
    EXPECT_EQ(backend.count(QStringLiteral("chart.focus")), 1);

    struct Case {
        const char* name;
        ChartSectionID opened;
        bool returnFocus;
        QWidget* focused;
    };
    // Focus moves when two things hold: the closed section is the card's own, and the close asked
    // for a return. The vitals row has no card at all, so focus must stay where it was.
    const Case cases[] = {
        {"closing this card's focus with return", ChartSectionID::sleep, true, expandButton(sleep)},
        {"closing without return", ChartSectionID::sleep, false, elsewhere},
        {"closing another card's focus", ChartSectionID::vitals, true, elsewhere},
        {"the other card", ChartSectionID::body, true, expandButton(body)},
    };
    for (const Case& c : cases) {
        elsewhere->setFocus();
        auto task = store->focus().open(c.opened, std::nullopt);
        // The section counts as open as soon as the call returns, before any events are processed.
        ASSERT_EQ(store->focus().open(), c.opened) << c.name;
        store->focus().close(c.returnFocus);
        // Lets a focus change that was queued during the close take effect before the check.
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), c.focused) << c.name;
    }
}

TEST_F(ChartCardTest, TheWorkoutChartExpandsIntoTrainingWithoutATab)
{
    welcomeHidden();
    loadWith(DashboardFixtures::answer(DashboardFixtures::chartSection(QStringLiteral("workoutChart"))));
    ChartCard* workouts = card(QStringLiteral("workoutChart"));
    host.show();
    KitTest::click(expandButton(workouts));
    // The button is present on this card too, but pressing it must neither ask the backend for a
    // focus chart nor leave a section open in the store.
    EXPECT_EQ(backend.count(QStringLiteral("chart.focus")), 0);
    EXPECT_FALSE(store->focus().open().has_value());
}

TEST_F(ChartCardTest, TabsFallBackAndTheBarFollowsTheStore)
{
    welcomeHidden();
    loadWith(DashboardFixtures::answer(DashboardFixtures::chartSection(QStringLiteral("sleep"))));
    ChartCard* sleep = card(QStringLiteral("sleep"));
    host.show();
    // The fixture's tabs are labelled by their ids.
    DashboardButton* a = tab(sleep, QStringLiteral("a"));
    DashboardButton* b = tab(sleep, QStringLiteral("b"));
    // Both pointers are dereferenced from here on, so a missing tab ends the test.
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(a->isVisible() && b->isVisible());
    EXPECT_TRUE(a->isAccessibleSelected());
    EXPECT_FALSE(b->isAccessibleSelected());
    // A click changes the card's current tab and moves the selected state, so that exactly one of
    // the two tabs reports it.
    KitTest::click(b);
    EXPECT_EQ(sleep->currentTab()->id, QStringLiteral("b"));
    EXPECT_TRUE(b->isAccessibleSelected());
    EXPECT_FALSE(a->isAccessibleSelected());
    // A remembered tab the answer no longer has: the default tab.
    store->selectTab(QStringLiteral("gone"), ChartSectionID::sleep);
    // The fallback is the chart's default tab a, not b, which was chosen last. The bar follows
    // although nothing was clicked this time.
    EXPECT_EQ(sleep->currentTab()->id, QStringLiteral("a"));
    EXPECT_TRUE(a->isAccessibleSelected());
    EXPECT_FALSE(b->isAccessibleSelected());
}

TEST_F(ChartCardTest, WhatACardShowsFollowsItsChart)
{
    const QString oneTab = DashboardFixtures::chartTab(QStringLiteral("a"), {QStringLiteral("2025-03-01")});
    // The edit matches the exact text the fixture writes for an empty footer; without that text
    // replace() would change nothing. The tab gains a footer stat and a weekday strip of its own
    // that is present but empty.
    const QString stripTab = QString(oneTab).replace(QStringLiteral(R"("footer":[])"), QStringLiteral(R"("footer":[{"label":"Avg","value":"7 h"}],"weekdayStrip":[])"));
    const QString strip = QStringLiteral(R"("weekdayStrip":[{"label":"Mo","level":2,"tone":"green","title":"Mon"}])");
    // The heat map has no weeks for any tab, which is what brings up the note in place of the
    // grid.
    const QString heat = QStringLiteral(R"("heatmap":{"tone":"green","weekdayLabels":[],"months":[],"tabs":{}})");
    const QString heatTab = QString(oneTab).replace(QStringLiteral(R"("footer":[])"),
        QStringLiteral(R"("footer":[],"typeBars":[{"label":"Run","value":"2","ratio":0.5,"color":"#f00"}])"));
    struct Case {
        const char* name;
        QString chart;
        // The tab bar is seen by the tab's capsule, the strip by its Monday, the footer by its stat; a
        // heat map's body shows its note (or grid) in place of the series chart.
        bool expand, tabBar, series, strip, footer;
        bool emptyNote;
    };
    // The flags follow the order of the struct: expand, tab bar, series, strip, footer, note. One
    // tab can be expanded but gets no tab bar. A strip set on the tab wins over the chart's even
    // when it is empty. A heat map replaces the series chart, and without tabs it shows the note
    // but cannot be expanded.
    const Case cases[] = {
        {"no tabs",
         QStringLiteral(R"({"icon":"moon","tone":"t","defaultTab":"","tabs":[]})"), false, false, false, false, false,
                        false},
         {"one tab",
          QStringLiteral(R"({"icon":"moon","tone":"t","defaultTab":"a","tabs":[%1],%2})").arg(oneTab, strip), true,
                         false, true, true, false, false},
          {"a tab's empty strip hides the chart's",
           QStringLiteral(R"({"icon":"moon","tone":"t","defaultTab":"a","tabs":[%1],%2})").arg(stripTab, strip), true,
                          false, true, false, true, false},
           {"heat map without the tab's weeks",
            QStringLiteral(R"({"icon":"flame","tone":"t","defaultTab":"a","tabs":[%1],%2})").arg(heatTab, heat), true,
                           false, false, false, false, true},
            {"heat map without tabs",
             QStringLiteral(R"({"icon":"flame","tone":"t","defaultTab":"","tabs":[],%1})").arg(heat), false, false,
                            false, false, false, true},
           };
    welcomeHidden();
    for (const Case& c : cases) {
        // All cases reuse the section id activity, so the card has to be made after the load to
        // pick up this case's chart.
        loadWith(DashboardFixtures::answer(chart(QStringLiteral("activity"), c.chart)));
        ChartCard* shown = card(QStringLiteral("activity"));
        host.show();
        // isVisible() is true only when all ancestors are shown as well, so the host must be shown
        // first.
        EXPECT_EQ(expandButton(shown)->isVisible(), c.expand) << c.name;
        EXPECT_EQ(!shownNamed(shown, QStringLiteral("a")).isEmpty(), c.tabBar) << c.name;
        // Compares a count, not mere presence: a true flag demands exactly one series chart.
        EXPECT_EQ(AccessibleLookup::all<SeriesChart>(shown, QStringLiteral("T activity")).size(), int(c.series))
                  << c.name;
        EXPECT_EQ(!shownNamed(shown, QStringLiteral("Mon")).isEmpty(), c.strip) << c.name;
        EXPECT_EQ(!shownNamed(shown, QStringLiteral("Avg: 7 h")).isEmpty(), c.footer) << c.name;
        const auto notes = shown->findChildren<EmptyNote*>();
        EXPECT_EQ(!notes.isEmpty(), c.emptyNote) << c.name;
        if (c.emptyNote) {
            EXPECT_EQ(notes.front()->plainText(), store->text(QStringLiteral("health.chart.emptyDays"))) << c.name;
        }
        // Removes the card from the window, so cards of earlier cases do not pile up under the
        // next one.
        delete shown;
    }
}

TEST_F(ChartCardTest, APickedDayMovesTheMarkerAndKeepsTheChartAndTheHeader)
{
    // Tab a carries a help text and a meta line, while tab b below has neither, so switching
    // between them shows what the header adds and takes away.
    const QString helped = DashboardFixtures::chartTab(
        QStringLiteral("a"),
            {QStringLiteral("2025-03-01"), QStringLiteral("2025-03-02")})
                .replace(QStringLiteral(R"("footer":[])"),
                    QStringLiteral(R"("footer":[],"meta":"2 of 2","help":{"title":"Sleep","body":"B","source":"S"})"));
    welcomeHidden();
    const QString plain = DashboardFixtures::chartTab(QStringLiteral("b"), {QStringLiteral("2025-03-01")});
    loadWith(DashboardFixtures::answer(chart(QStringLiteral("sleep"), QStringLiteral(R"({"icon":"moon","tone":"t","defaultTab":"a","tabs":[%1,%2]})").arg(helped, plain))));
    ChartCard* sleep = card(QStringLiteral("sleep"));
    host.show();
    // Kept as a plain pointer to compare later: the same address means the header was updated in
    // place rather than built anew.
    SectionCardHeader* header = sleep->header();
    const QString explain =
        store->text(QStringLiteral("health.metric.explain"), {{QStringLiteral("title"), QStringLiteral("Sleep")}});
    EXPECT_NE(TestSupport::widgetNamed<InfoButton>(header, explain), nullptr) << "the tab's help has its info button";
    DashboardText* meta = TestSupport::widgetNamed<DashboardText>(header, QStringLiteral("2 of 2"));
    ASSERT_NE(meta, nullptr);
    auto* chart = TestSupport::widgetNamed<SeriesChart>(sleep, QStringLiteral("T sleep"));
    ASSERT_NE(chart, nullptr);

    // Picking a day changes the marked day in the store, and the card may react with no more than
    // a moved marker. Rebuilding the chart would drop its hover and keyboard focus.
    auto pick = store->selectChartDay(QStringLiteral("2025-03-02"), ChartSectionID::sleep);
    QCoreApplication::processEvents();
    ASSERT_EQ(store->markedDay(), QStringLiteral("2025-03-02"));
    EXPECT_EQ(TestSupport::widgetNamed<SeriesChart>(sleep, QStringLiteral("T sleep")), chart)
              << "the series chart is kept";
    EXPECT_EQ(sleep->header(), header) << "the header's inputs did not change";

    // A tab without help: the kept header follows, without an info button or meta.
    store->selectTab(QStringLiteral("b"), ChartSectionID::sleep);
    // The header object survives the change of tab while its contents follow. The meta text is
    // hidden, not deleted, as the pointer taken earlier is still read below.
    EXPECT_EQ(sleep->header(), header);
    EXPECT_EQ(UITest::shownOfType<InfoButton>(header), nullptr);
    EXPECT_FALSE(meta->isVisible());
}

// A new period's answer reaches the chart shown: kept with its focus, it shows nothing of the old
// points, neither the hover tooltip nor a point to assistive technology.
TEST_F(ChartCardTest, ANewPeriodKeepsTheChartAndLeavesNothingOfTheOldPoints)
{
    // Points with a tooltip row, so the pointer has one to show.
    const auto answer = [&](const QStringList& days) {
        // replace() changes every occurrence, so all the points of the tab get a tooltip row,
        // however many days are passed in.
        const QString tab = DashboardFixtures::chartTab(
            QStringLiteral("a"), days)
                .replace(QStringLiteral(R"("rows":[])"),
                                        QStringLiteral(R"("rows":[{"name":"Sleep","color":"#f00","text":"7 h"}])"));
        return DashboardFixtures::answer(chart(QStringLiteral("sleep"), QStringLiteral(R"({"icon":"moon","tone":"t","defaultTab":"a","tabs":[%1]})").arg(tab)));
    };
    welcomeHidden();
    loadWith(answer({QStringLiteral("2025-03-01"), QStringLiteral("2025-03-02"), QStringLiteral("2025-03-03")}));
    ChartCard* sleep = card(QStringLiteral("sleep"));
    host.show();
    auto* shown = TestSupport::widgetNamed<SeriesChart>(sleep, QStringLiteral("T sleep"));
    ASSERT_NE(shown, nullptr);
    shown->setFocus(Qt::TabFocusReason);
    // Nine points in from the right edge, which is nearest the last of the three days, index 2.
    const QPointF end(shown->width() - 9, 60);
    QMouseEvent move(QEvent::MouseMove, end, shown->mapToGlobal(end), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Sent straight to the chart, so the result does not depend on where the real pointer is.
    QCoreApplication::sendEvent(shown, &move);
    ASSERT_EQ(shown->hoverIndex(), 2);
    ASSERT_TRUE(shown->tooltipShown());
    // Fetched once and used again after the new answer, the way a screen reader holds on to an
    // element.
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(shown);
    QAccessibleInterface* third = element->child(2);
    ASSERT_NE(third, nullptr);

    loadWith(answer({QStringLiteral("2025-03-09")}));
    // The new section is handed to the existing card. The chart must take over the single new
    // point without being replaced, or the focus set above would be lost.
    sleep->setSection(section(QStringLiteral("sleep")));
    EXPECT_EQ(TestSupport::widgetNamed<SeriesChart>(sleep, QStringLiteral("T sleep")), shown);
    EXPECT_TRUE(shown->hasFocus());
    // The old index 2 would lie beyond the new list, which has one point.
    EXPECT_EQ(shown->hoverIndex(), std::nullopt);
    EXPECT_FALSE(shown->tooltipShown());
    ASSERT_EQ(element->childCount(), 1);
    EXPECT_TRUE(element->child(0)->text(QAccessible::Name).contains(QStringLiteral("2025-03-09")));
    // The element of a vanished point must still answer, but as invalid and no longer among the
    // chart's children, so a client holding it does not read old data.
    EXPECT_FALSE(third->isValid());
    EXPECT_EQ(element->indexOfChild(third), -1);
}

TEST_F(ChartCardTest, TheAccentTakesTheToneElseMuted)
{
    const QString tab = DashboardFixtures::chartTab(QStringLiteral("a"), {QStringLiteral("2025-03-01")});
    welcomeHidden();
    // One tone is a hex colour and the other a word. QColor itself knows violet by name, so the
    // muted result shows that such a name is not taken as a colour here.
    loadWith(DashboardFixtures::answer(chart(QStringLiteral("sleep"), QStringLiteral(R"({"icon":"moon","tone":"#ff0000","defaultTab":"a","tabs":[%1]})").arg(tab)) +
        QLatin1Char(',') +
        chart(QStringLiteral("body"), QStringLiteral(R"({"icon":"body","tone":"violet","defaultTab":"a","tabs":[%1]})").arg(tab))));
    EXPECT_EQ(card(QStringLiteral("sleep"))->accentColor(), QColor(255, 0, 0));
    // Compared with the palette of the window that holds the card, so the check works in either
    // appearance.
    EXPECT_EQ(card(QStringLiteral("body"))->accentColor(), paletteOf(&host.window).muted);
}

TEST_F(ChartCardTest, RendersEveryRecordedChartSection)
{
    // The page's recorded answer, and the stand-in's answer with heat map, weekday strip and type bars.
    QFile lively(TestSupport::fixturesDir() + QStringLiteral("/answers/DashboardView.d14.json"));
    ASSERT_TRUE(lively.open(QIODevice::ReadOnly));
    // Pairs a short name with its JSON. The name becomes part of the image file names, which keeps
    // the two answers from overwriting each other.
    const QList<std::pair<QString, QString>> answers{{QStringLiteral("page"), recorded()},
                                                      {QStringLiteral("d14"), QString::fromUtf8(lively.readAll())}};
    welcomeHidden();
    for (const auto& [name, json] : answers) {
        // Replaces the store's view, so the sections are read only after it. The section pointer
        // below refers into that view and is used before the next load.
        loadWith(json);
        for (const auto& each : store->view()->sections) {
            // Null for a section of another kind, which is skipped.
            const auto* chartSection = each.as<ChartSection>();
            if (!chartSection)
                continue;
            // Draws a wide and a narrow card of the same section. With light and dark at two pixel
            // ratios that makes eight images per section.
            for (const int width : {560, 360})
                UITest::renderView(QStringLiteral("chartcard-%1-%2-%3").arg(name, each.id()).arg(width), width,
                                                  [&] { return new ChartCard(*store, *chartSection); });
        }
    }
}
