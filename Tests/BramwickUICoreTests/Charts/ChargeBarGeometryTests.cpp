/*
 * Checks the shapes, symbol and texts a charge bar is drawn from, for a bar 200 wide and 20 high.
 * The fill is the second shape, and a marker line is appended as a third when its position allows
 * one.
 */
#include "BramwickUICore/Charts/ChargeBarGeometry.h"
#include "GeometryTestValues.h"

#include <gtest/gtest.h>

#include <limits>

using namespace BramwickUICore;

namespace {

ChargeBarShapes bar(qreal fraction, std::optional<qreal> marker = {}, std::optional<QString> symbol = {})
{
    return {fraction, marker, teal, teal, teal, QStringLiteral("Akku"), symbol};
}

TEST(ChargeBarGeometry, FillClampsAndNeverNarrowerThanTheBar)
{
    const QSizeF size(200, 20);
    // The fill is never narrower than the bar is high, so 0 and NaN both give 20, while 1.7 is
    // limited to the full 200.
    EXPECT_DOUBLE_EQ(chargeBarDrawing(bar(0), size).shapes[1].path.boundingRect().width(), 20) << "a circle";
    EXPECT_DOUBLE_EQ(chargeBarDrawing(bar(0.5), size).shapes[1].path.boundingRect().width(), 100);
    EXPECT_DOUBLE_EQ(chargeBarDrawing(bar(1.7), size).shapes[1].path.boundingRect().width(), 200);
    EXPECT_DOUBLE_EQ(
        chargeBarDrawing(bar(std::numeric_limits<qreal>::quiet_NaN()), size).shapes[1].path.boundingRect().width(), 20);
    // 12.5 rounds up to 13, and negative infinity reads as 0.
    EXPECT_EQ(chargePercentText(0.125), QStringLiteral("13 %"));
    EXPECT_EQ(chargePercentText(-std::numeric_limits<qreal>::infinity()), QStringLiteral("0 %"));
}

TEST(ChargeBarGeometry, MarkerOnlyStrictlyInsideAndTextAfterTheSymbol)
{
    const QSizeF size(200, 20);
    // A marker on either end or outside the bar adds no shape, which leaves two.
    for (const std::optional<qreal> none :
         {std::optional<qreal>(), std::optional<qreal>(0), std::optional<qreal>(1), std::optional<qreal>(-0.3)})
        EXPECT_EQ(chargeBarDrawing(bar(0.5, none), size).shapes.size(), 2);
    const auto marked = chargeBarDrawing(bar(0.5, 0.8, QStringLiteral("bolt.fill")), size);
    ASSERT_EQ(marked.shapes.size(), 3);
    // The marker is a vertical line, hence the zero width: 0.8 * 200 = 160, running from 4 below
    // the top to 4 above the bottom.
    EXPECT_EQ(marked.shapes[2].path.boundingRect(), QRectF(160, 4, 0, 12));
    EXPECT_EQ(marked.shapes[2].stroke->dash, (QList<qreal>{3, 3}));
    ASSERT_EQ(marked.symbols.size(), 1);
    EXPECT_DOUBLE_EQ(marked.symbols[0].frame.left(), 12);
    // The text follows the symbol: inset 12, symbol width 13 and gap 6 make 31. Without a symbol
    // it takes the inset itself.
    EXPECT_DOUBLE_EQ(marked.texts[0].frame.left(), 12 + 13 + 6);
    EXPECT_DOUBLE_EQ(chargeBarDrawing(bar(0.5), size).texts[0].frame.left(), 12);
}

} // namespace
