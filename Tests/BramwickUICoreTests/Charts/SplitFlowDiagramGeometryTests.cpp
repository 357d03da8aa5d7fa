/*
 * Checks the split flow diagram, which runs from a source through middle blocks to the targets fed
 * by one of them, the hub. The tests cover column widths, the hub lookup by id, and which values
 * are written on the bands or in the blocks. Most find texts by their content, so the nodes are
 * built with label and value strings that differ, and shape counts show what was left out.
 */
#include "BramwickUICore/Charts/SplitFlowDiagramGeometry.h"

#include <gtest/gtest.h>

using namespace BramwickUICore;

namespace {

const TextMeasure sevenWide = [](const QString& text, const CSSFont&) { return 7.0 * qreal(text.size()); };

// The label ends in an exclamation mark and the value text starts with v, so a search for one
// cannot match the other or the id.
FlowNode splitNode(const QString& id, qreal value)
{
    return {id, id + u'!', value, QStringLiteral("v") + QString::number(value), DynamicColor::fixed(Qt::red), {}, {}};
}

// The pointers refer into the drawing's own texts, so the drawing must outlive the list and stay
// unchanged; do not pass a temporary.
QList<const ChartText*> textsNamed(const ChartDrawing& d, const QString& text)
{
    QList<const ChartText*> out;
    for (const ChartText& t : d.texts)
        if (t.text == text)
            out.append(&t);
    return out;
}

TEST(SplitFlowDiagramGeometry, ColumnWidths)
{
    struct Case {
        qreal width, target, left;
    };
    // The target column stays between 60 and 280 points and the left room does not fall below 24.
    // For 600 points middleLeft is 108 + 102 = 210.
    for (const Case c : {Case{600, 180, 102}, Case{1000, 280, 252}, Case{300, 60, 24}, Case{100, 60, 24}}) {
        const auto columns = splitFlowColumns(c.width);
        EXPECT_DOUBLE_EQ(columns.targetWidth, c.target) << c.width;
        EXPECT_DOUBLE_EQ(columns.leftRoom, c.left) << c.width;
        EXPECT_DOUBLE_EQ(columns.middleLeft, 108 + columns.leftRoom);
    }
    const auto narrow = splitFlowColumns(200);
    EXPECT_LT(200 - narrow.targetWidth - 6, narrow.hubBandLeft)
        << "below about 300 points the hub's bands run backwards";
}

TEST(SplitFlowDiagramGeometry, HubIsTheFirstMatchAndAMissingHubDropsTheTargets)
{
    // Two middle nodes share the id a, which makes the choice of the first one visible.
    SplitFlowDiagramSpec spec{
        splitNode("src", 100), {splitNode("a", 50), splitNode("a", 30), splitNode("b", 20)}, "a", {splitNode("t", 10)}};
    // The index counts middle nodes alone; -1 stands for no match.
    EXPECT_EQ(splitFlowHub(spec), 0);
    // The source, three middle nodes and one target are spoken; without a hub the target is left
    // out.
    EXPECT_EQ(splitFlowSpokenNodes(spec).size(), 5);
    const auto withHub = splitFlowDiagramDrawing(spec, {600, 300}, sevenWide);

    spec.hubID = "none";
    EXPECT_EQ(splitFlowHub(spec), -1);
    EXPECT_EQ(splitFlowSpokenNodes(spec).size(), 4);
    const auto without = splitFlowDiagramDrawing(spec, {600, 300}, sevenWide);
    EXPECT_EQ(withHub.shapes.size() - without.shapes.size(), 3) << "one band and a box of two shapes fewer";
    EXPECT_TRUE(textsNamed(without, "t!").isEmpty());
}

TEST(SplitFlowDiagramGeometry, BandValuesFrom18AndBigFrom30)
{
    // Middle bands of the worked layout: the first two about 81 points, the thin one the 6-point minimum.
    const SplitFlowDiagramSpec spec{splitNode("src", 100),
                                    {splitNode("a", 50), splitNode("b", 50), splitNode("c", 0)},
                                    "a",
                                    {splitNode("small", 10), splitNode("big", 30)}};
    const auto d = splitFlowDiagramDrawing(spec, {600, 400}, sevenWide);
    // Nodes a and b have the same value text, so the one search finds both bands.
    const auto onBand = textsNamed(d, "v50");
    ASSERT_EQ(onBand.size(), 2) << "thick bands carry their value on the band, not in the block";
    EXPECT_DOUBLE_EQ(onBand[0]->css.size, 16);
    EXPECT_TRUE(onBand[0]->shadow.has_value());
    const auto inBlock = textsNamed(d, "v0");
    ASSERT_EQ(inBlock.size(), 1);
    EXPECT_FALSE(inBlock[0]->shadow.has_value()) << "a thin band's value sits inside its block";
    // This value is drawn twice, so a search for it must not assume a single match.
    EXPECT_EQ(textsNamed(d, "v30").size(), 2) << "the largest target: on its band and in its row";
    EXPECT_EQ(textsNamed(d, "v10").size(), 1) << "other targets only in their rows";
}

TEST(SplitFlowDiagramGeometry, NoMiddleNodesDrawsOnlyTheSource)
{
    // With no middle node the hub id x matches nothing, so the target disappears as well.
    const auto d = splitFlowDiagramDrawing({splitNode("src", 5), {}, "x", {splitNode("t", 1)}}, {600, 300}, sevenWide);
    EXPECT_EQ(d.shapes.size(), 2) << "the source block's ground and tint";
    EXPECT_EQ(d.texts.size(), 2) << "its value and label";
}

} // namespace

namespace {

TEST(SplitFlowDiagramGeometry, BlockTextsMayShrinkBeforeTruncating)
{
    FlowNode middle = splitNode("a", 10);
    middle.detail = QStringLiteral("detail");
    const auto d = splitFlowDiagramDrawing({splitNode("src", 100), {middle}, "a", {}}, {600, 100}, sevenWide);
    ASSERT_EQ(textsNamed(d, "v100").size(), 1);
    // The list is a temporary, but its pointers lead into d, which is still alive. The size check
    // before this line keeps the index valid.
    EXPECT_DOUBLE_EQ(textsNamed(d, "v100")[0]->minimumScale, 0.7) << "the source's value";
    EXPECT_DOUBLE_EQ(textsNamed(d, "a!")[0]->minimumScale, 0.8);
    EXPECT_DOUBLE_EQ(textsNamed(d, "detail")[0]->minimumScale, 0.8);
}

} // namespace
