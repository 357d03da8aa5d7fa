// The kit's hover charts as assistive technology reads them: through their accessible interfaces, the
// way a screen reader asks.
#include "KitTestSupport.h"

#include "BramwickUI/Charts/ColumnChart.h"
#include "BramwickUI/Charts/Heatmap.h"
#include "BramwickUI/Charts/MultiLineChart.h"

#include <QAccessible>

#include <functional>
#include <memory>

using namespace BramwickUI;
using namespace BramwickUICore;

namespace {

// QString::number gives at most six significant digits and drops trailing zeros, so 8.0 reads "8".
// The expected texts below depend on that short form.
QString plain(qreal v) { return QString::number(v); }

// The gaps sit on different days, so the latest reading has to be found per series: Puls ends on
// 52 at Mi, while Schlaf is missing there and falls back to the 8 from Di. The expected texts
// leave Alt out, so its 47 to 49 must not widen the range "50 – 52".
MultiLineSpec pulse(bool withSleep)
{
    MultiLineSpec spec;
    spec.labels = {"Mo", "Di", "Mi"};
    spec.series = {{QStringLiteral("Puls"), BW::red(), {50, std::nullopt, 52}, true, false},
                    {QStringLiteral("Alt"), BW::dim(), {49, 48, 47}, false, true}};
    // Index 1 is also the day without a Puls sample, so a single hover covers both the dash for a
    // gap and the marker's text.
    spec.markers = {{1, QStringLiteral("Reise"), BW::amber()}};
    spec.format = plain;
    if (withSleep) {
        spec.secondary = ChartSeries{QStringLiteral("Schlaf"), BW::violet(), {7, 8, std::nullopt}, false, false};
        spec.secondaryFormat = [](qreal v) { return QStringLiteral("%1 h").arg(v); };
    }
    return spec;
}

struct ChartCase {
    const char* what;
    // Returns a new widget without a parent; the caller has to own it.
    std::function<QWidget*()> make;
    QSize size;
    QString name;
    QString description;
    int points;
    QPointF over;        // where the pointer rests
    // Also the child index. Heat map cells count row by row: Di is row 1 of a map with two
    // columns, so "Di 0" is 1 * 2 + 0 = 2.
    int hovered;         // the point under it
    QString hoveredText; // what is read for that point, also the chart's value while it rests there
};

const QList<ChartCase> chartCases()
{
    return {
        {"columns",
         [] {
             return new ColumnChart({"Mo", "Di", "Mi"}, {3, 8, 5}, BW::teal(), QStringLiteral("Schritte"), plain);
         },
         {300, 120},
         "Schritte",
         "Mo – Mi. 5. 3 – 8",
         3,
         {150, 60},
         1,
         "Di, Schritte 8"},
        {"columns beyond the labels",
         [] {
             // The third value has no label, so it is no point and stays out of the texts: 5 is
             // the latest value and the range ends at 5, not at 8.
             return new ColumnChart({"Mo", "Di"}, {3, 5, 8}, BW::teal(), QStringLiteral("Schritte"), plain);
         },
         {300, 120},
         "Schritte",
         "Mo – Di. 5. 3 – 5",
         2,
         {50, 60},
         0,
         "Mo, Schritte 3"},
        {"lines",
         [] { return new MultiLineChart(pulse(false), QStringLiteral("Ruhepuls")); },
         {400, 200},
         "Ruhepuls",
         "Puls. Mo – Mi. Puls 52. 50 – 52",
         3,
         {230, 100},
         1,
         "Di, Puls —, ↑ Reise"},
        {"lines with a secondary series",
         [] { return new MultiLineChart(pulse(true), QStringLiteral("Ruhepuls")); },
         {400, 200},
         "Ruhepuls",
         "Puls, Schlaf. Mo – Mi. Puls 52, Schlaf 8 h. 50 – 52",
         3,
         {380, 100},
         2,
         "Mi, Puls 52, Schlaf —"},
        {"heat map",
         [] {
             // The last row is one value short, yet three rows by two columns still count as six
             // points.
             return new Heatmap({"Mo", "Di", "Mi"}, {"0", "1"}, {{1.0, 4.0}, {std::nullopt, 2.0}, {3.0}}, BW::teal(),
                                QStringLiteral("Schritte"), plain);
         },
         {330, 76},
         "Schritte",
         "0 – 1. 1 – 4",
         6,
         {60, 25},
         2,
         "Di 0, Schritte —"},
    };
}

class ChartAccessibilityTest : public KitTest::KitFixture {};

TEST_F(ChartAccessibilityTest, AChartIsDescribedByItsTextsAndReadsThePointUnderThePointer)
{
    for (const ChartCase& c : chartCases()) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<QWidget> chart(c.make());
        chart->resize(c.size);
        // A widget that was not shown would report itself as invisible.
        chart->show();
        // Qt's accessibility cache owns the interface, so it must not be deleted here. The same
        // pointer is asked before, during and after the hover and has to follow the chart's
        // current state.
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(chart.get());
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->role(), QAccessible::Chart);
        EXPECT_FALSE(element->state().invisible);
        EXPECT_EQ(element->text(QAccessible::Name), c.name);
        EXPECT_EQ(element->text(QAccessible::Description), c.description);
        EXPECT_TRUE(element->text(QAccessible::Value).isEmpty()) << "no point before the pointer comes";
        // Fatal on purpose, because the child lookup below relies on this count.
        ASSERT_EQ(element->childCount(), c.points);

        KitTest::move(chart.get(), c.over);
        EXPECT_EQ(element->text(QAccessible::Value), c.hoveredText);
        QAccessibleInterface* point = element->child(c.hovered);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->text(QAccessible::Name), c.hoveredText);
        EXPECT_EQ(element->indexOfChild(point), c.hovered);
        // An accessible rect is in screen coordinates, so the pointer position has to be mapped
        // out of the widget first.
        EXPECT_TRUE(point->rect().contains(chart->mapToGlobal(c.over.toPoint())))
            << "the point's place lies under the pointer";

        KitTest::leave(chart.get());
        EXPECT_TRUE(element->text(QAccessible::Value).isEmpty());
    }
}

TEST_F(ChartAccessibilityTest, AChartWithoutDataSaysNothingBesideItsName)
{
    ColumnChart columns({}, {}, BW::teal(), QStringLiteral("Schritte"), plain);
    // Labels, series and markers keep their defaults; just the format is set, so there is nothing
    // for it to print.
    MultiLineChart lines(MultiLineSpec{.format = plain}, QStringLiteral("Ruhepuls"));
    Heatmap map({}, {}, {}, BW::teal(), QStringLiteral("Schritte"), plain);
    for (QWidget* chart :
         {static_cast<QWidget*>(&columns), static_cast<QWidget*>(&lines), static_cast<QWidget*>(&map)}) {
        chart->resize(300, 120);
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(chart);
        ASSERT_NE(element, nullptr);
        EXPECT_FALSE(element->text(QAccessible::Name).isEmpty());
        EXPECT_TRUE(element->text(QAccessible::Description).isEmpty())
            << element->text(QAccessible::Description).toStdString();
        EXPECT_EQ(element->childCount(), 0);
        // The pointer rests well inside the widget, so the empty value comes from having no points
        // and not from missing the chart.
        KitTest::move(chart, {150, 60});
        EXPECT_TRUE(element->text(QAccessible::Value).isEmpty());
    }
}

TEST_F(ChartAccessibilityTest, AColumnWithoutALabelIsNoPointToRead)
{
    ColumnChart chart({"Mo", "Di"}, {3, 5, 8}, BW::teal(), QStringLiteral("Schritte"), plain);
    chart.resize(300, 120);
    KitTest::move(&chart, {250, 60});
    // Three columns share 300 pixels, so x = 250 lies in the third. Checking the hover first
    // proves that the column was hit and that the empty value is due to its missing label.
    ASSERT_EQ(chart.hover(), 2);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&chart)->text(QAccessible::Value).isEmpty());
}

} // namespace
