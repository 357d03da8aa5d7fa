/*
 * Checks the window height worked out from the measured content and the visible screen, and when
 * the window is centered or resized.
 */
#include "DodiZavudiKit/App/Windows/AboutFit.h"

#include <gtest/gtest.h>

#include <limits>

using namespace DodiZavudiKit;
using FitStep = AboutFit::Step;

namespace {

TEST(AboutFitTest, HeightFollowsTheContentWithinTheScreen)
{
    const qreal inf = std::numeric_limits<qreal>::infinity();
    struct Case {
        qreal measured;
        qreal visible;
        qreal height;
        bool isMeasured;
    };
    // At 500.2 the content gets 525 on a tall screen, 460 when only 500 is visible, and 320 as the
    // floor even when the screen shows 300. Zero, negative, infinite and NaN measurements count as
    // unmeasured and give 320.
    const Case cases[] = {
        {500.2, 900, 525, true}, {500.2, 500, 460, true},
        {500.2, 300, 320, true}, {100, 900, 320, true},
        {0, 900, 320, false},    {-5, 900, 320, false},
        {inf, 900, 320, false},  {std::numeric_limits<qreal>::quiet_NaN(), 900, 320, false},
    };
    for (const Case& c : cases) {
        const AboutFit fit(c.measured, c.visible);
        EXPECT_EQ(fit.contentHeight, c.height) << c.measured;
        EXPECT_EQ(fit.measured, c.isMeasured) << c.measured;
    }
}

TEST(AboutFitTest, PlacesOnlyOnARealMeasurementAndResizesOnlyOnChange)
{
    const AboutFit measured(500.2, 900);
    const AboutFit guess(0, 900);
    // A guess never centers the window, but it does resize one already placed: its 320 differs
    // from 525.
    EXPECT_EQ(measured.step(false, false, 0), FitStep::none);
    EXPECT_EQ(measured.step(true, false, 0), FitStep::center);
    EXPECT_EQ(guess.step(true, false, 0), FitStep::none);
    EXPECT_EQ(measured.step(true, true, 525), FitStep::none);
    EXPECT_EQ(measured.step(true, true, 480), FitStep::resize);
    EXPECT_EQ(guess.step(true, true, 525), FitStep::resize);
}

} // namespace
