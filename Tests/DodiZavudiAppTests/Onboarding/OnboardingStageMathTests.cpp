/*
 * Pins the numbers behind the onboarding's stage: the camera's zoom, the stars, the dots flowing
 * to the orb, the orb itself and the moons. The functions get time, camera and state as arguments
 * and give back plain values, so no window or running clock is needed. Positions are in stage
 * coordinates of 720 by 680, with the orb at (360, 128). Values that pass through a sine or a
 * longer sum are compared with a small tolerance.
 */
#include "DodiZavudiApp/Onboarding/OnboardingCamera.h"
#include "DodiZavudiApp/Onboarding/OnboardingSkyMath.h"

#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace DodiZavudiApp;
using DodiZavudiKit::OnboardingSource;
using Sky = OnboardingSkyMath;

TEST(OnboardingCameraTest, ZoomsFromTheFocusToTheWholeStage)
{
    struct Case {
        qreal camera;
        QRectF visible;
        qreal scale;
    };
    // The visible rectangle goes evenly from the focus to the whole stage. Half way, x is 270 / 2
    // = 135, the width is (180 + 720) / 2 = 450, and the scale is 720 / 450 = 1.6.
    const Case cases[] = {
        {0, {270, 43, 180, 170}, 4},
        {0.5, {135, 21.5, 450, 425}, 1.6},
        {1, {0, 0, 720, 680}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.camera);
        const OnboardingCamera camera{c.camera};
        EXPECT_EQ(camera.visibleRect(), c.visible);
        EXPECT_DOUBLE_EQ(camera.scale(), c.scale);
        // The visible rectangle's corners land on the stage's corners.
        EXPECT_EQ(camera.effectValue().map(c.visible.topLeft()), QPointF(0, 0));
        // The scale comes from the width and holds for the height too: 170 times 4 and 425 times
        // 1.6 both give 680.
        EXPECT_EQ(camera.effectValue().mapRect(c.visible),
                  QRectF(0, 0, 720, 720 * c.visible.height() / c.visible.width()));
    }
    EXPECT_TRUE(OnboardingCamera{1}.effectValue().isIdentity());
    // The orb centre stays put on the way out only at the ends; at 0 it sits in the window's middle.
    EXPECT_EQ(OnboardingCamera{0}.effectValue().map(QPointF(360, 128)), QPointF(360, 340));
}

TEST(OnboardingSkyMathTest, StarFieldIsTheSameEveryTime)
{
    // Fixed values for stars at both ends of the list, and a second call that must give an equal
    // list: a field drawn from a changing seed would fail here.
    const QList<Sky::Star> field = Sky::stars();
    ASSERT_EQ(field.size(), 70);
    EXPECT_NEAR(field[0].centre.x(), 559.368, 1e-9);
    EXPECT_NEAR(field[0].centre.y(), 140.225, 1e-9);
    EXPECT_NEAR(field[0].radius, 0.82731, 1e-9);
    EXPECT_NEAR(field[0].speed, 0.97576, 1e-9);
    EXPECT_NEAR(field[1].centre.x(), 221.976, 1e-9);
    EXPECT_NEAR(field[69].centre.x(), 174.672, 1e-9);
    EXPECT_NEAR(field[69].radius, 0.90858, 1e-9);
    EXPECT_EQ(Sky::stars(), field);
    // At time 0 (reduce motion) the twinkle is sin(i).
    EXPECT_NEAR(Sky::starOpacity(field[3], 3, 0), (std::sin(3.0) * 0.35 + 0.35) * 0.12 + 0.08, 1e-12);
}

TEST(OnboardingSkyMathTest, FlowsByReadinessPageAndCelebration)
{
    using Look = Sky::FlowLook;
    // Either of the first two flags alone gives the strong look. The last flag only raises the
    // second number, the peak opacity, from 0.14 to 0.55. The third number is the speed.
    EXPECT_EQ(Sky::flowLook(OnboardingSource::apple, true, false, false), (Look{1.8, 0.9, 0.45}));
    EXPECT_EQ(Sky::flowLook(OnboardingSource::apple, false, true, false), (Look{1.8, 0.9, 0.45}));
    EXPECT_EQ(Sky::flowLook(OnboardingSource::files, false, false, true), (Look{1.3, 0.55, 0.25}));
    EXPECT_EQ(Sky::flowLook(OnboardingSource::files, false, false, false), (Look{1.3, 0.14, 0.25}));

    // Reduce motion: the dots stand at j/7 of the way between 18 % and 80 %.
    const Look quiet{1.3, 0.14, 0.25};
    // The time of 1234 is there to be ignored: with reduce motion the dots depend only on their
    // index.
    const QList<Sky::Dot> still = Sky::flowDots(OnboardingSource::apple, quiet, 1234, true);
    ASSERT_EQ(still.size(), 7);
    // Dot 0 stands at 18 % of the way from the moon at (176, 168) to the orb, which is (209.12,
    // 160.8). Its opacity is the sine of 0, so it cannot be seen there.
    EXPECT_EQ(still[0].centre, QPointF(176 + (360 - 176) * 0.18, 168 + (128 - 168) * 0.18));
    EXPECT_DOUBLE_EQ(still[0].opacity, 0);
    EXPECT_NEAR(still[3].opacity, 0.14 * std::sin(M_PI * 3 / 7), 1e-12);
    // Moving: the fraction wraps, so at t = 2 with speed 0.25 dot 0 is half way.
    const QList<Sky::Dot> moving = Sky::flowDots(OnboardingSource::apple, quiet, 2, false);
    EXPECT_NEAR(moving[0].centre.x(), 176 + (360 - 176) * (0.18 + 0.62 * 0.5), 1e-9);
    EXPECT_NEAR(moving[0].opacity, 0.14, 1e-12);
}

TEST(OnboardingSkyMathTest, OrbBreathesUnlessCelebrating)
{
    // At time 0 the breath is at its middle, which is also the still picture for reduce motion.
    const Sky::Orb resting = Sky::orb(false, 0);
    EXPECT_DOUBLE_EQ(resting.breath, 0.5);
    EXPECT_DOUBLE_EQ(resting.haloRadius, 102);
    EXPECT_DOUBLE_EQ(resting.haloOpacity, 0.25);
    EXPECT_DOUBLE_EQ(resting.coreRadius, 30.75);
    // Three quarters of a 5.5 second breath, where the sine is at its lowest: the halo shrinks
    // from 102 to 96.
    const Sky::Orb deepest = Sky::orb(false, 5.5 * 0.75);
    EXPECT_NEAR(deepest.haloRadius, 96, 1e-9);
    // The time lies away from the middle of a breath, yet the celebrating orb must show its own
    // round figures.
    const Sky::Orb party = Sky::orb(true, 42);
    EXPECT_DOUBLE_EQ(party.haloRadius, 144);
    EXPECT_DOUBLE_EQ(party.haloOpacity, 0.3);
    EXPECT_DOUBLE_EQ(party.coreRadius, 31.5);
}

TEST(OnboardingSkyMathTest, MoonLooks)
{
    namespace Theme = DodiZavudiUI::OnboardingTheme;
    struct Case {
        const char* name;
        bool current, ready, skipped, celebrate;
        const char* symbol;
        qreal rimWidth;
        QColor rim;
        QColor symbolColor;
        qreal scale, glow, opacity;
    };
    auto white = [](qreal a) {
        QColor c(Qt::white);
        c.setAlphaF(float(a));
        return c;
    };
    // Ready brings the checkmark, the accent colour and the glow; current brings the scale of
    // 1.18, ready or not; skipped only dims the moon to 0.45. Celebrating wins over skipped and
    // gives full opacity and the accent rim, but the symbol stays the heart because the source is
    // still not ready.
    const Case cases[] = {
        {"idle", false, false, false, false, "heart", 0.8, white(0.18), Theme::tertiary(), 1, 0, 1},
        {"current", true, false, false, false, "heart", 1.4, white(0.8), Qt::white, 1.18, 0, 1},
        {"ready", false, true, false, false, "checkmark", 1.4, Theme::accent(), Theme::accent(), 1, 0.6, 1},
        {"ready and current", true, true, false, false, "checkmark", 1.4, Theme::accent(), Theme::accent(), 1.18, 0.6,
         1},
        {"skipped", false, false, true, false, "heart", 0.8, white(0.18), Theme::tertiary(), 1, 0, 0.45},
        {"celebrating", false, false, true, true, "heart", 1.4, Theme::accent(), Theme::accent(), 1, 0.6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Sky::MoonLook look = Sky::moon(OnboardingSource::apple, c.current, c.ready, c.skipped, c.celebrate);
        EXPECT_EQ(look.symbol, QString::fromLatin1(c.symbol));
        // The bold symbol follows ready alone, so the table has no column for it.
        EXPECT_EQ(look.boldSymbol, c.ready);
        EXPECT_DOUBLE_EQ(look.rimWidth, c.rimWidth);
        EXPECT_EQ(look.rim, c.rim);
        EXPECT_EQ(look.symbolColor, c.symbolColor);
        EXPECT_DOUBLE_EQ(look.scale, c.scale);
        EXPECT_DOUBLE_EQ(look.glowOpacity, c.glow);
        EXPECT_DOUBLE_EQ(look.opacity, c.opacity);
    }
    EXPECT_EQ(Sky::moon(OnboardingSource::files, false, false, false, false).symbol, QStringLiteral("figure.run"));
    EXPECT_EQ(Sky::moon(OnboardingSource::accounts, false, false, false, false).disc, Theme::moon());
}

TEST(OnboardingSkyMathTest, MoonsSlideInWithTheCameraAndTimeCountsFrom2001)
{
    // The offset is the moon's distance from the middle, times 0.6, times what is left of the
    // zoom. At camera 0 the apple moon is off by -110.4, at 0.5 the files moon by 61.8, and at 1
    // nothing is left.
    EXPECT_DOUBLE_EQ(Sky::moonOffsetX(OnboardingSource::apple, 0), (176 - 360) * 0.6);
    EXPECT_DOUBLE_EQ(Sky::moonOffsetX(OnboardingSource::files, 0.5), 0.5 * (566 - 360) * 0.6);
    EXPECT_DOUBLE_EQ(Sky::moonOffsetX(OnboardingSource::accounts, 1), 0);
    // The limit itself still counts as hidden.
    EXPECT_FALSE(Sky::moonsVisible(0.05));
    EXPECT_TRUE(Sky::moonsVisible(0.06));
    // One minute after midnight UTC on the first day gives 60, so the unit is seconds.
    EXPECT_DOUBLE_EQ(Sky::skyTime(QDateTime(QDate(2001, 1, 1), QTime(0, 1), QTimeZone::utc())), 60);
}
