/*
 * Checks the multi-line chart in the order it is built: a spec gives a frame with paddings and
 * axis tops, and the frame then serves drawing, marker labels, hover and tip placement. A frame
 * belongs to the spec and size it was made from, so tests that change a spec make a new one.
 * Shapes are found by index or dash pattern, which ties the tests to the drawing order of grid,
 * hover line, series and hover dot.
 */
#include "BramwickUICore/Charts/MultiLineGeometry.h"
#include "GeometryTestValues.h"

#include <gtest/gtest.h>

#include <limits>

using namespace BramwickUICore;

namespace {

// A fixed width per character makes margins and label overlaps exact, whatever fonts are
// installed.
const TextMeasure sixPerCharacter = [](const QString& text, const CSSFont&) { return 6.0 * qreal(text.size()); };
const DynamicColor faint = DynamicColor::fixed(QColor(255, 255, 255, 40));

// Leaves ceiling, markers and secondary axis at their defaults, so a test sets just what it is
// about.
MultiLineSpec multiLineSpec(QStringList labels, QList<ChartSeries> series)
{
    MultiLineSpec s;
    s.labels = labels;
    s.series = series;
    s.format = [](qreal v) { return QString::number(v); };
    return s;
}

QStringList days(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out.append(QStringLiteral("d%1").arg(i));
    return out;
}

ChartSeries line(ChartMath::Samples values, bool dashed = false)
{
    return {QStringLiteral("s"), teal, values, true, dashed};
}

int countText(const ChartDrawing& d, const QString& text)
{
    return int(std::count_if(d.texts.begin(), d.texts.end(), [&](const ChartText& t) { return t.text == text; }));
}

TEST(MultiLineGeometry, TopsAndAxisLabels)
{
    // Without a ceiling the top is rounded up to a round number, 7.3 to 10 and 123 to 200; a
    // ceiling of 50 is taken as it stands.
    EXPECT_DOUBLE_EQ(multiLineFrame(multiLineSpec(days(3), {line({1, 7.3})}), {400, 200}, sixPerCharacter).top, 10);
    EXPECT_DOUBLE_EQ(multiLineFrame(multiLineSpec(days(3), {line({123})}), {400, 200}, sixPerCharacter).top, 200);
    MultiLineSpec capped = multiLineSpec(days(3), {line({123, 4})});
    capped.ceiling = 50;
    const auto frame = multiLineFrame(capped, {400, 200}, sixPerCharacter);
    EXPECT_DOUBLE_EQ(frame.top, 50);
    EXPECT_DOUBLE_EQ(frame.y(123, frame.top), frame.padT) << "excess values run flat along the top";

    const auto empty = multiLineDrawing(multiLineSpec({}, {line({std::nullopt})}),
                                        multiLineFrame(multiLineSpec({}, {}), {400, 200}, sixPerCharacter),
                                        std::nullopt, sixPerCharacter, faint);
    // With no usable value the top falls back to 1, which gives the labels 0, 0.5 and 1.
    EXPECT_EQ(countText(empty, "0"), 1);
    EXPECT_EQ(countText(empty, "0.5"), 1);
    EXPECT_EQ(countText(empty, "1"), 1);
    // The plot runs from the 44-point left margin to 10 points before the right edge, so its
    // centre is 217.
    EXPECT_DOUBLE_EQ(multiLineFrame(multiLineSpec({}, {}), {400, 200}, sixPerCharacter).x(5), (400 + 44 - 10) / 2.0)
        << "without labels every x is the plot centre";
}

TEST(MultiLineGeometry, CategoryLabelPicks)
{
    const auto picks = [](int n) {
        const MultiLineSpec s = multiLineSpec(days(n), {});
        const auto d =
            multiLineDrawing(s, multiLineFrame(s, {400, 200}, sixPerCharacter), std::nullopt, sixPerCharacter, faint);
        QStringList shown;
        // Axis numbers are drawn as texts too; the leading d tells the category labels apart from
        // them.
        for (const ChartText& t : d.texts)
            if (t.text.startsWith(u'd'))
                shown.append(t.text);
        return shown;
    };
    EXPECT_EQ(picks(1), QStringList{"d0"});
    // The middle pick of two labels is 2 / 2 = 1, the same index as the last; seven labels give 0,
    // 3 and 6.
    EXPECT_EQ(picks(2), (QStringList{"d0", "d1"})) << "the middle and last pick drawn once";
    EXPECT_EQ(picks(7), (QStringList{"d0", "d3", "d6"}));
}

TEST(MultiLineGeometry, RunsSplitAtGapsIntoDotsAndCurves)
{
    const MultiLineSpec s = multiLineSpec(days(4), {line({1, std::nullopt, 3, 4})});
    const auto frame = multiLineFrame(s, {400, 200}, sixPerCharacter);
    const auto d = multiLineDrawing(s, frame, std::nullopt, sixPerCharacter, faint);
    // After the three grid lines: a dot at index 0, then area and curve over indices 2 and 3.
    ASSERT_EQ(d.shapes.size(), 3 + 3);
    EXPECT_TRUE(d.shapes[3].fill.has_value());
    // A single point between gaps has no length to stroke, so it appears as a filled dot 5 points
    // across.
    EXPECT_NEAR(d.shapes[3].path.boundingRect().width(), 5, 1e-9);
    EXPECT_TRUE(d.shapes[4].gradient.has_value());
    EXPECT_NEAR(d.shapes[4].path.boundingRect().left(), frame.x(2), 1e-9) << "the area covers only the run";
    EXPECT_DOUBLE_EQ(d.shapes[5].stroke->width, 1.8);

    const MultiLineSpec dashed = multiLineSpec(days(3), {line({1, std::nullopt, 3}, true)});
    const auto dd =
        multiLineDrawing(dashed, multiLineFrame(dashed, {400, 200}, sixPerCharacter), 2, sixPerCharacter, faint);
    // Grid, hover line, two dashed runs (no dot, no area), the hover dot.
    ASSERT_EQ(dd.shapes.size(), 3 + 1 + 2 + 1);
    EXPECT_EQ(dd.shapes[4].stroke->dash, (QList<qreal>{3, 3}));
    EXPECT_NEAR(dd.shapes[6].path.boundingRect().width(), 6, 1e-9) << "a dashed series still gets its hover dot";
}

TEST(MultiLineGeometry, MarkersLanesAndBounds)
{
    // No series is given, so dashed strokes counted below can come from markers alone.
    MultiLineSpec s = multiLineSpec(days(30), {});
    s.markerLabels = true;
    const DynamicColor amber = DynamicColor::fixed(Qt::yellow);
    // Indices 10 to 12 lie about 12 points apart while their labels are 30 to 36 points wide, so
    // the three overlap. Indices -1 and 40 fall outside the 30 labels.
    s.markers = {{10, "Infekt", amber},
                 {11, "Reise", amber},
                 {12, "Umzug", amber},
                 {-1, "vorher", amber},
                 {40, "später", amber}};
    const auto frame = multiLineFrame(s, {400, 200}, sixPerCharacter);
    // The 8-point padding grows by two label lanes of 13 points each, 8 + 2 * 13 = 34. The lanes
    // start at 2 and 15.
    EXPECT_DOUBLE_EQ(frame.padT, 34);
    const auto labels = multiLineMarkerLabels(s, frame, sixPerCharacter);
    ASSERT_EQ(labels.size(), 2) << "the third overlapping label finds no free lane";
    EXPECT_EQ(labels[0].text, "Infekt");
    EXPECT_DOUBLE_EQ(labels[0].frame.top(), 2);
    EXPECT_DOUBLE_EQ(labels[1].frame.top(), 15);
    const auto d = multiLineDrawing(s, frame, std::nullopt, sixPerCharacter, faint);
    int markerLines = 0;
    for (const ChartShape& shape : d.shapes)
        if (shape.stroke && shape.stroke->dash == QList<qreal>{3, 3})
            ++markerLines;
    // The third marker keeps its line although its label was dropped.
    EXPECT_EQ(markerLines, 3) << "markers outside the labels draw nothing";

    s.markers.clear();
    // With no markers the lanes take no room, even though markerLabels is still on.
    EXPECT_DOUBLE_EQ(multiLineFrame(s, {400, 200}, sixPerCharacter).padT, 8);
}

TEST(MultiLineGeometry, HoverAndTipPlace)
{
    const MultiLineSpec s = multiLineSpec(days(10), {line({1, 2, 3})});
    const auto narrow = multiLineFrame(s, {200, 150}, sixPerCharacter);
    // A limit of 30 in a 200-point chart keeps 170 points free for the tip.
    for (int i = 0; i < 10; ++i)
        EXPECT_LE(multiLineTipPlace(narrow, i).x(), 30);
    // 100 - 170 would be negative, so the left limit of 8 wins.
    EXPECT_DOUBLE_EQ(multiLineTipPlace(multiLineFrame(s, {100, 150}, sixPerCharacter), 9).x(), 8);
    // Positions outside the plot pick the nearest end, not nothing; a chart without labels has no
    // index to give.
    EXPECT_EQ(multiLineHover(narrow, -100), 0);
    EXPECT_EQ(multiLineHover(narrow, 1e6), 9);
    EXPECT_EQ(multiLineHover(multiLineFrame(multiLineSpec({}, {}), {200, 150}, sixPerCharacter), 50), std::nullopt);
}

TEST(MultiLineGeometry, SecondaryAxisReservesItsMargin)
{
    MultiLineSpec s = multiLineSpec(days(3), {line({1, 2, 3})});
    // Missing values still give the secondary axis its fallback top of 1, so the margin is
    // reserved for its labels.
    s.secondary = ChartSeries{"hrv", teal, {std::nullopt, std::nullopt}, false, false};
    const auto frame = multiLineFrame(s, {400, 200}, sixPerCharacter);
    EXPECT_DOUBLE_EQ(frame.secondaryTop, 1);
    EXPECT_DOUBLE_EQ(frame.padR, 3 * 6 + 10) << "widest of 0, 0.5 and 1";
    const auto d = multiLineDrawing(s, frame, std::nullopt, sixPerCharacter, faint);
    // The primary axis reaches at least 3, so its labels cannot be 0.5 or 1 and these counts see
    // the secondary axis.
    EXPECT_EQ(countText(d, "0.5"), 1);
    EXPECT_EQ(countText(d, "1"), 1);
}

} // namespace
