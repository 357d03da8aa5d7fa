/*
 * Checks the KPI strip from its column arithmetic up to the clicks on single tiles. Column widths,
 * ring colours and opening routes are tested as plain functions. The tile tests load a recorded
 * answer into a store, build cards from its KPIs and drive them with mouse, keys or the context
 * menu. Card and store are then compared, since a click on a tile sets or clears the focus the
 * store holds.
 */
#include "DodiZavudiUITests/PageTestSupport.h"

#include "DodiZavudiUI/Components/InfoButton.h"
#include "DodiZavudiUI/Dashboard/Brand/PhoneStyle.h"
#include "DodiZavudiUI/Dashboard/KPI/ActiveRing.h"
#include "DodiZavudiUI/Dashboard/KPI/KPICard.h"
#include "DodiZavudiUI/Dashboard/KPI/KPIOpenRoute.h"
#include "DodiZavudiUI/Dashboard/KPI/KPIStrip.h"
#include "DodiZavudiUI/Dashboard/KPI/KPITileAccessories.h"
#include "DodiZavudiUI/Dashboard/Style/FlowLayout.h"
#include "Platform/Pasteboard.h"
#include "TestSupport/AccessibleLookup.h"

#include <QJsonArray>
#include <QMenu>

#include <QTest>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using DodiZavudiKit::ChartSectionID;
using DodiZavudiKit::DashboardKPI;
using DodiZavudiKit::DashboardSectionID;

namespace {

class KPIStripTest : public UITest::PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        welcomeHidden();
        loadWith(recorded());
        // kpis() reads through the view unchecked, so a failed load has to end the test here.
        ASSERT_TRUE(store->view());
    }
    QList<DashboardKPI> kpis() const { return store->view()->kpis; }
    DashboardKPI kpi(const QString& id) const
    {
        for (const DashboardKPI& each : kpis())
            if (each.id == id)
                return each;
        // An unknown id fails the test but still returns an empty KPI, so the caller carries on
        // without a crash.
        ADD_FAILURE() << id.toStdString();
        return {};
    }
    // The recorded answer with one KPI pointing to no section.
    static QString answerWithoutTarget(const QString& id)
    {
        // JSON arrays and objects are taken out as copies. The changed KPI is therefore written
        // back into the array, and the array into the answer, or the removal would be lost.
        QJsonObject answer = QJsonDocument::fromJson(recorded().toUtf8()).object();
        QJsonArray kpis = answer.value(QStringLiteral("kpis")).toArray();
        for (QJsonValueRef each : kpis)
            if (each.toObject().value(QStringLiteral("id")).toString() == id) {
                QJsonObject kpi = each.toObject();
                kpi.remove(QStringLiteral("targetSection"));
                each = kpi;
            }
        answer.insert(QStringLiteral("kpis"), kpis);
        return QString::fromUtf8(QJsonDocument(answer).toJson());
    }
    static DashboardKPI withoutTarget(DashboardKPI kpi)
    {
        kpi.targetSection.reset();
        return kpi;
    }
    static DashboardKPI withHelp(DashboardKPI kpi)
    {
        // The text contains markup characters on purpose, as help that is meant to be read
        // literally.
        kpi.help =
            DashboardKPI::Help{QStringLiteral("Sleep"), QStringLiteral("<b>not bold</b>"), QStringLiteral("Oura")};
        return kpi;
    }
    // What a screen reader calls the (i) of a tile whose help has this title.
    QString explainLabel(const QString& title) const
    {
        // Built from the same text key for any title, so tests can find the button by its
        // accessible name.
        return store->text(QStringLiteral("health.metric.explain"), {{QStringLiteral("title"), title}});
    }
};

} // namespace

TEST(KPIStripColumnsTest, FollowTheWidth_cappedByTheCount)
{
    struct Case {
        double width;
        int count;
        int columns;
        double columnWidth;
    };
    // Spacing is 10.4 between columns. At 600 four columns share 600 - 3 × 10.4 = 568.8, so each
    // is 142.2 wide. At 900 five tiles get five columns of 858.4 / 5 = 171.68, though six would
    // fit. A width of 0 still gives one column, which avoids a division by zero.
    const Case cases[] = {
        {900, 8, 6, (900 - 5 * 10.4) / 6}, {900, 5, 5, 171.68}, {600, 7, 4, 142.2},
        {300, 7, 2, (300 - 10.4) / 2},     {120, 7, 1, 120},    {0, 3, 1, 0},
    };
    for (const Case& c : cases) {
        // The fixed height of 40 only satisfies the callback; columns and their width do not
        // depend on it.
        const auto rows = EqualColumnsGrid::rows(c.width, c.count, KPIStripStyle::minimumColumn, KPIStripStyle::spacing,
                                                 std::nullopt, [](int, double) { return 40.0; });
        EXPECT_EQ(rows.columns, c.columns) << c.width << " " << c.count;
        EXPECT_NEAR(rows.columnWidth, c.columnWidth, 1e-9) << c.width << " " << c.count;
    }
}

TEST(ActiveRingTest, OuterColourBlendsTheToneTowardsTheInk)
{
    const QColor tone(200, 100, 50);
    const QColor blended = ActiveRing::outerColor(tone, Qt::black);
    EXPECT_NEAR(blended.alphaF(), 0.478, 1e-4);
    // The tone weighs 0.42 and the ink 0.058, together the alpha of 0.478. Black adds nothing to
    // red, so it is 200 / 255 × 0.42 / 0.478, about 0.689. The division is there because QColor
    // stores colour without alpha multiplied in.
    EXPECT_NEAR(blended.redF(), 200 / 255.0 * (0.42 / 0.478), 1e-3);
    EXPECT_NEAR(blended.blueF(), 50 / 255.0 * (0.42 / 0.478), 1e-3);
    // With both colours transparent the total weight is 0, and the result must be transparent
    // rather than a division by zero.
    EXPECT_EQ(ActiveRing::outerColor(QColor(200, 100, 50, 0), QColor(0, 0, 0, 0)).alpha(), 0);
    // Only the ink's alpha left: its own colour at its weight.
    const QColor inkOnly = ActiveRing::outerColor(QColor(200, 100, 50, 0), QColor(10, 20, 30));
    EXPECT_EQ(inkOnly.red(), 10);
    EXPECT_NEAR(inkOnly.alphaF(), 0.058, 1e-3);
}

TEST(KPIOpenRouteTest, ChartSectionsOpenTheirChart_workoutTheTrainingHome_othersFocus)
{
    using Route = KPIOpenRoute;
    struct Case {
        std::optional<DashboardSectionID> target;
        Route expected;
    };
    // A chart route also carries its section. Targets that are no chart, and no target at all,
    // fall back to focusing the KPI; only the workout chart leads to the training home.
    const Case cases[] = {
        {std::nullopt, {Route::Kind::focusKPI}},
        {DashboardSectionID::workoutChart, {Route::Kind::trainingHome}},
        {DashboardSectionID::sleep, {Route::Kind::chart, ChartSectionID::sleep}},
        {DashboardSectionID::vitals, {Route::Kind::chart, ChartSectionID::vitals}},
        {DashboardSectionID::nutrition, {Route::Kind::chart, ChartSectionID::nutrition}},
        {DashboardSectionID::dayTable, {Route::Kind::focusKPI}},
        {DashboardSectionID::training, {Route::Kind::focusKPI}},
        {DashboardSectionID::sources, {Route::Kind::focusKPI}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Route::of(c.target), c.expected);
}

TEST_F(KPIStripTest, SevenTilesAt600_fourThenThree_rowsEquallyTall)
{
    UITest::Host host(QSize(600, 400));
    auto* strip = new KPIStrip(*store, kpis(), &host.window);
    // The height is asked for at the same width, so both rows of tiles fit.
    strip->setGeometry(0, 0, 600, strip->heightForWidth(600));
    host.show();
    // Only direct children are the strip's own tiles, in the order of the KPIs.
    const QList<KPICard*> cards = strip->findChildren<KPICard*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(cards.size(), 7);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cards[i]->y(), cards[0]->y());
    for (int i = 4; i < 7; ++i) {
        EXPECT_GT(cards[i]->y(), cards[0]->y());
        EXPECT_EQ(cards[i]->height(), cards[4]->height());
        // The second row starts again at the left edge, so tile 4 stands under tile 0 and the
        // three tiles keep the width of a four-column row.
        EXPECT_EQ(cards[i]->x(), cards[i - 4]->x());
    }
    // The step is 142.2 + 10.4 = 152.6, but widgets stand on whole pixels, so each of the two
    // positions may be off by a fraction.
    EXPECT_NEAR(cards[1]->x() - cards[0]->x(), 142.2 + 10.4, 1.01);
    EXPECT_TRUE(KPIStrip(*store, {}).findChildren<KPICard*>().isEmpty());
}

TEST_F(KPIStripTest, ClickFocuses_secondClickClears_keysDoTheSame)
{
    UITest::Host host;
    auto* card = new KPICard(*store, kpi(QStringLiteral("sleep")), &host.window);
    card->resize(160, 100);
    host.show();
    // An unset cursor is inherited from the parent, so the attribute shows that the card set the
    // hand itself.
    EXPECT_TRUE(card->testAttribute(Qt::WA_SetCursor) && card->cursor().shape() == Qt::PointingHandCursor);
    UITest::click(card);
    EXPECT_TRUE(card->isActive());
    EXPECT_EQ(store->focusedSection(), DashboardSectionID::sleep);
    UITest::click(card);
    EXPECT_FALSE(card->isActive());
    EXPECT_EQ(store->focusedSection(), std::nullopt);
    // The card needs the keyboard focus before the key. The section was just cleared, so Space has
    // to turn it on again.
    card->setFocus();
    UITest::key(card, Qt::Key_Space);
    EXPECT_TRUE(card->isActive());
}

// The (i) button keeps its press: the tile neither looks pressed nor takes the click as its own.
TEST_F(KPIStripTest, AClickOnTheInfoButtonLeavesTheTileAlone)
{
    UITest::Host host;
    auto* card = new KPICard(*store, withHelp(kpi(QStringLiteral("sleep"))), &host.window);
    card->resize(160, 100);
    host.show();
    auto* info = TestSupport::widgetNamed<InfoButton>(card, explainLabel(u"Sleep"_qs), QAccessible::Button);
    ASSERT_NE(info, nullptr);
    // Press and release are sent apart to look at the tile in between. Qt passes a mouse event
    // that a child ignores on to its parent, so the button must accept both or the tile would
    // react.
    QTest::mousePress(info, Qt::LeftButton, {}, info->rect().center());
    EXPECT_FALSE(card->isPressed());
    QTest::mouseRelease(info, Qt::LeftButton, {}, info->rect().center());
    EXPECT_FALSE(card->isPressed());
    EXPECT_FALSE(card->isActive());
    EXPECT_EQ(store->focusedSection(), std::nullopt);
}

TEST_F(KPIStripTest, WithoutTarget_showsTheHint_noHand_andAClickChangesNothing)
{
    // Replaces the answer loaded in SetUp, and the check below makes sure the target is really
    // gone before the tile is judged.
    loadWith(answerWithoutTarget(QStringLiteral("steps")));
    ASSERT_FALSE(kpi(QStringLiteral("steps")).targetSection);
    UITest::Host host;
    auto* card = new KPICard(*store, kpi(QStringLiteral("steps")), &host.window);
    card->resize(160, 100);
    host.show();
    EXPECT_EQ(card->toolTip(), store->text(QStringLiteral("health.layout.kpiHidden")));
    // Passes when the card set no cursor of its own or set one other than the hand.
    EXPECT_FALSE(card->testAttribute(Qt::WA_SetCursor) && card->cursor().shape() == Qt::PointingHandCursor);
    UITest::click(card);
    EXPECT_FALSE(card->isActive());
    EXPECT_EQ(store->focusedSection(), std::nullopt);
    // The counterpart: a KPI with a target has no hint.
    auto* withTarget = new KPICard(*store, kpi(QStringLiteral("sleep")), &host.window);
    EXPECT_TRUE(withTarget->toolTip().isEmpty());
}

TEST_F(KPIStripTest, CopyPutsTheCopyTextOnThePasteboard)
{
    UITest::Host host;
    const DashboardKPI steps = kpi(QStringLiteral("steps"));
    auto* card = new KPICard(*store, steps, &host.window);
    host.show();
    // Emits the signal directly instead of sending a right click. The menu opens without blocking
    // and becomes a child of the card, so it can be found and its first action triggered.
    Q_EMIT card->customContextMenuRequested(QPoint(5, 5));
    QMenu* menu = card->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    menu->actions().first()->trigger();
    EXPECT_EQ(Platform::Pasteboard::general().text(), QStringLiteral("Steps: 8,907 · ↓ -6 % vs previous period"));
    menu->close();
}

TEST_F(KPIStripTest, PhoneStyleHidesOnlyTheStripsInfoButton)
{
    for (const bool phone : {false, true}) {
        UITest::Host host;
        // Set before the tiles are built, so they start in the phone style.
        host.environment().set(phoneStyle, phone);
        auto* card = new KPICard(*store, withHelp(kpi(QStringLiteral("sleep"))), &host.window);
        auto* wrapped = new KPITileAccessories(
            *store, withHelp(kpi(QStringLiteral("sleep"))), [] { return new QWidget; }, &host.window);
        // isVisible() is true only once the window itself is shown, so the host comes before the
        // checks.
        host.show();
        // Both tiles name their (i) after the help's title.
        const auto* cardInfo = TestSupport::widgetNamed<InfoButton>(card, explainLabel(u"Sleep"_qs));
        const auto* wrappedInfo = TestSupport::widgetNamed<InfoButton>(wrapped, explainLabel(u"Sleep"_qs));
        ASSERT_TRUE(cardInfo && wrappedInfo);
        // The phone style hides the card's button but does not remove it, so it can still be found
        // by name. The wrapped tile shows its own in both styles.
        EXPECT_EQ(cardInfo->isVisible(), !phone);
        EXPECT_TRUE(wrappedInfo->isVisible());
    }
    UITest::Host host;
    // Without help no button is created at all, in contrast to the hidden one above.
    EXPECT_TRUE(KPICard(*store, kpi(QStringLiteral("sleep"))).findChildren<InfoButton*>().isEmpty());
}

TEST_F(KPIStripTest, AccessoriesOpen_routesByTarget_andShowTheHandAlways)
{
    UITest::Host host;
    // A target that is no chart only focuses the KPI.
    DashboardKPI toTable = kpi(QStringLiteral("steps"));
    toTable.targetSection = DashboardSectionID::dayTable;
    KPITileAccessories table(*store, toTable, [] { return new QWidget; });
    table.open();
    // The KPI is focused while focus().open() stays empty, which tells this route from one that
    // opens a chart.
    EXPECT_TRUE(store->isKPIFocused(toTable));
    EXPECT_EQ(store->focus().open(), std::nullopt);

    KPITileAccessories hidden(*store, withoutTarget(kpi(QStringLiteral("hrv"))), [] { return new QWidget; });
    // Unlike KPICard, the wrapper shows the hand without a target too, because open() still
    // focuses the KPI.
    EXPECT_EQ(hidden.cursor().shape(), Qt::PointingHandCursor);
    hidden.open();
    EXPECT_TRUE(store->isKPIFocused(kpi(QStringLiteral("hrv"))));
    EXPECT_EQ(store->focus().open(), std::nullopt);

    const DashboardKPI sleep = kpi(QStringLiteral("sleep"));
    KPITileAccessories chart(*store, sleep, [] { return new QWidget; });
    // Opening a chart needs a selected tab, so its absence is reported here and not as a failed
    // open.
    ASSERT_TRUE(store->selectedTab(ChartSectionID::sleep).has_value());
    chart.open();
    // Read right after the call with no events run in between, so the open section has to be set
    // at once, before any chart data arrives.
    EXPECT_EQ(store->focus().open(), ChartSectionID::sleep);
}
