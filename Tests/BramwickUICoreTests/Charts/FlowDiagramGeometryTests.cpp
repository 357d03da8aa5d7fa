/*
 * Checks the flow diagram's drawing by building nodes, calling flowDiagramDrawing with a fixed
 * text measure and comparing the result with numbers worked out by hand. Shapes are picked by
 * index, or by their stroke for the hub, so the tests depend on drawing order as well as on
 * positions. The last test checks the spoken summary, which takes nodes alone and no size.
 */
#include "BramwickUICore/Charts/FlowDiagramGeometry.h"
#include "GeometryTestValues.h"

#include <gtest/gtest.h>

#include <limits>

using namespace BramwickUICore;

namespace {

// A fixed width per character keeps label positions independent of the installed fonts.
const TextMeasure sevenPerCharacter = [](const QString& text, const CSSFont&) { return 7.0 * qreal(text.size()); };

FlowNode node(const QString& label, qreal value)
{
    return {label, label, value, QString::number(value), DynamicColor::fixed(Qt::red), {}, {}};
}

// The hub box is the only shape with a stroke.
QRectF hubBox(const ChartDrawing& d)
{
    for (const ChartShape& s : d.shapes)
        if (s.stroke)
            return s.path.boundingRect();
    // A null rectangle fails the comparisons with the expected box.
    return {};
}

TEST(FlowDiagramGeometry, HubBoxIsAtLeast44AndCentred)
{
    const auto empty = flowDiagramDrawing({{}, node("Hub", 0), {}}, {600, 200}, sevenPerCharacter);
    // (600 - 86) / 2 = 257 from the left, and the 44-point minimum leaves (200 - 44) / 2 = 78
    // above.
    EXPECT_EQ(hubBox(empty), QRectF(257, 78, 86, 44));
    ASSERT_EQ(empty.texts.size(), 2) << "the hub's value and label still show";

    const auto tall = flowDiagramDrawing({{node("A", 30), node("B", 10)}, node("Hub", 40), {node("C", 40)}}, {600, 200},
                                         sevenPerCharacter);
    EXPECT_EQ(hubBox(tall), QRectF(257, 8, 86, 184));
    EXPECT_EQ(tall.shapes[1].path.boundingRect(), QRectF(132, 0, 8, 136)) << "the first source bar";
}

TEST(FlowDiagramGeometry, UnusableValuesGetTheMinimumBandAndLabelsStayInTheirFrames)
{
    // At 7 points a character this label measures 280 points, more than the 124 points its frame
    // may reach.
    FlowNode withSymbol = node(QString(40, u'x'), -5);
    withSymbol.symbol = QStringLiteral("flame.fill");
    const auto d =
        flowDiagramDrawing({{withSymbol, node("N", nan)}, node("Hub", 1), {}}, {600, 200}, sevenPerCharacter);
    EXPECT_DOUBLE_EQ(d.shapes[1].path.boundingRect().height(), 4);
    EXPECT_DOUBLE_EQ(d.shapes[3].path.boundingRect().height(), 4);
    for (const ChartText& t : d.texts)
        if (t.frame.left() < 200) {
            EXPECT_LE(t.frame.right(), 124 + 1e-9) << t.text.toStdString();
        }
    ASSERT_EQ(d.symbols.size(), 1);
    EXPECT_GE(d.symbols[0].frame.left(), 0) << "a long name leaves room for its symbol";
}

TEST(FlowDiagramGeometry, SpokenValueListsSourcesHubThenSinks)
{
    EXPECT_EQ(flowAccessibleValue({node("Sun", 3), node("Hub", 5), node("Sink", 2)}), "Sun 3, Hub 5, Sink 2");
    EXPECT_EQ(flowAccessibleValue({}), "");
}

} // namespace
