/*
 * Checks the sky colours that fade between phases of the day, the hour value they are driven by,
 * and the rules and geometry of the slow light drift. LivingLightState supplies the phase list and
 * DaylightBlend does the work: it wraps the hour into one day, finds the phase, and mixes
 * neighbouring colours byte by byte. The functions take hours, flags and elapsed time as
 * arguments, so nothing here waits for a clock. Colours are packed as RRGGBBAA in 32 bits.
 */
#include "BramwickUICore/Family/DayBandLayout.h"
#include "BramwickUICore/Family/DaylightBlend.h"
#include "BramwickUICore/Family/LivingLightState.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace BramwickUICore;

namespace {

constexpr quint32 bytes(int r, int g, int b, int a)
{
    // The casts come before the shifts because a red of 128 or more shifted by 24 does not fit a
    // signed int.
    return quint32(r) << 24 | quint32(g) << 16 | quint32(b) << 8 | quint32(a);
}

constexpr quint32 nightSky1 = 0x1E3A8AFF, nightSky2 = 0x312E81FF;
constexpr quint32 morningSky1 = 0xFDBA74FF, morningSky2 = 0xF9A8D4FF;
constexpr quint32 middaySky1 = 0x7DD3FCFF, middaySky2 = 0xA7F3D0FF;

TEST(DaylightBlend, SkyOfTheFamilyPhasesFadesOverAnHourAroundEachStart)
{
    struct Case {
        double hour;
        quint32 sky1, sky2;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A fade runs from half an hour before a start to half an hour after it. Morning starts at 5,
    // so 5.25 is 0.75 of the way from night: red goes 30 + 0.75 * (253 - 30) = 197.25, giving 197.
    // Outside the fades the phase colour is exact, as at 4.5 and 5.5. Hours wrap by 24, so 29.25
    // equals 5.25, and -1 equals 23.
    const Case cases[] = {
        {5.25, bytes(197, 154, 122, 255), bytes(199, 138, 191, 255)},
        {4.75, bytes(86, 90, 133, 255), bytes(99, 77, 150, 255)},
        {21.0, bytes(113, 120, 196, 255), bytes(147, 80, 156, 255)},
        {4.5, nightSky1, nightSky2},
        {5.5, morningSky1, morningSky2},
        {0, nightSky1, nightSky2},
        {23.99, nightSky1, nightSky2},
        {-1, nightSky1, nightSky2},
        {12, middaySky1, middaySky2},
        {24, nightSky1, nightSky2},
        {48, nightSky1, nightSky2},
        {-24, nightSky1, nightSky2},
        {29.25, bytes(197, 154, 122, 255), bytes(199, 138, 191, 255)},
        // Not a number matches no fade and no start: the last phase.
        {nan, nightSky1, nightSky2},
    };
    for (const Case& c : cases) {
        const auto sky = LivingLightState::sky(c.hour);
        EXPECT_EQ(sky.first, c.sky1) << c.hour;
        EXPECT_EQ(sky.second, c.sky2) << c.hour;
    }
}

TEST(DaylightBlend, TheFadeIsLinearInMinutes)
{
    const auto& phases = LivingLightState::phases();
    // Evening starts at 17, so 16.75 lies a quarter into the fade and 17.25 three quarters. Both
    // use the same pair of colours; the start itself is the halfway point, not the beginning.
    const quint32 middayToEvening = DaylightBlend::mix(middaySky1, 0xC4B5FDFF, 0.25);
    EXPECT_EQ(DaylightBlend::sky(16.75, phases).first, middayToEvening);
    EXPECT_EQ(DaylightBlend::sky(17.25, phases).first, DaylightBlend::mix(middaySky1, 0xC4B5FDFF, 0.75));
}

TEST(DaylightBlend, ShortListsAndAFadeAcrossMidnight)
{
    const DaylightBlend::Phase only{3, 0x11223344, 0x55667788};
    // An empty list gives zero for both colours instead of reading a phase that is not there. With
    // one phase the previous phase is the phase itself, so 2.9 and 3.0 lie inside a fade but mix a
    // colour with itself.
    EXPECT_EQ(DaylightBlend::sky(7, {}), DaylightBlend::Sky(0, 0));
    for (double hour : {0.0, 3.0, 2.9, 15.0})
        EXPECT_EQ(DaylightBlend::sky(hour, {only}), DaylightBlend::Sky(only.sky1, only.sky2)) << hour;

    const QList<DaylightBlend::Phase> aroundMidnight = {{0, 0x000000FF, 0x000000FF}, {23.8, 0xFFFFFFFF, 0xFFFFFFFF}};
    // At 0.1 the first phase's fade (d = 0.1, t = 0.6) comes from the last phase.
    EXPECT_EQ(DaylightBlend::sky(0.1, aroundMidnight).first, DaylightBlend::mix(0xFFFFFFFF, 0x000000FF, 0.6));
    // phase() picks without blending: the latest start at or before the hour. -0.1 wraps to 23.9,
    // which is past 23.8 and so selects the second phase.
    EXPECT_EQ(DaylightBlend::phase(12, aroundMidnight).fromHour, 0);
    EXPECT_EQ(DaylightBlend::phase(-0.1, aroundMidnight).fromHour, 23.8);
}

TEST(DaylightBlend, MixClampsTheFractionAndRoundsHalvesUp)
{
    struct Case {
        quint32 a, b;
        double t;
        quint32 mixed;
    };
    // Each byte is mixed by itself, alpha included: halfway from FF to 00 is 127.5, which rounds
    // up to 80 in hex, and 80 to 00 gives 40. Fractions below 0 or above 1 return an end colour,
    // and not a number returns the first colour.
    const Case cases[] = {
        {0x10203040, 0xF0E0D0C0, -3, 0x10203040},
        {0x10203040, 0xF0E0D0C0, 7, 0xF0E0D0C0},
        {0x00000000, 0x01010101, 0.5, 0x01010101},
        {0x00FF0080, 0xFF00FF00, 0.5, 0x80808040},
        {0x10203040, 0xF0E0D0C0, std::numeric_limits<double>::quiet_NaN(), 0x10203040},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DaylightBlend::mix(c.a, c.b, c.t), c.mixed) << c.t;
}

TEST(DaylightBlend, HourOfATimeDropsFractionsOfASecond)
{
    // 16:45:36 is 16 + 0.75 + 0.01 = 16.76; the 900 milliseconds must not show up in the result.
    const QDateTime time(QDate(2026, 3, 1), QTime(16, 45, 36, 900), QTimeZone(3600));
    EXPECT_DOUBLE_EQ(DaylightBlend::hour(time), 16 + 45 / 60.0 + 36 / 3600.0);
}

TEST(DayBandLayout, NextMinuteIsTheFollowingWholeMinute)
{
    const QDateTime time(QDate(2026, 3, 1), QTime(16, 45, 36, 900), QTimeZone(3600));
    EXPECT_EQ(DayBandLayout::nextMinute(time), QDateTime(QDate(2026, 3, 1), QTime(16, 46), QTimeZone(3600)));
    // A time already on a whole minute still moves on by one, so the result is later than the
    // input even here, where it crosses into the next day.
    const QDateTime whole(QDate(2026, 3, 1), QTime(23, 59), QTimeZone(3600));
    EXPECT_EQ(DayBandLayout::nextMinute(whole), QDateTime(QDate(2026, 3, 2), QTime(0, 0), QTimeZone(3600)));
}

TEST(LivingLightState, TheLightAndItsDriftFollowTheSettingsAndTheWindow)
{
    struct Active {
        bool enabled, reduceTransparency, increaseContrast, active;
    };
    // The light needs the setting on and both accessibility options off; either option alone is
    // enough to stop it.
    const Active actives[] = {
        {true, false, false, true}, {false, false, false, false}, {true, true, false, false},
        {true, false, true, false}, {false, true, true, false},
    };
    for (const Active& c : actives)
        EXPECT_EQ(LivingLightState::isActive(c.enabled, c.reduceTransparency, c.increaseContrast), c.active)
            << c.enabled << c.reduceTransparency << c.increaseContrast;

    EXPECT_TRUE(LivingLightState::shouldDrift(false, true, true, true));
    // Starting from the one combination that drifts, each pass flips a single flag, which shows
    // that each of the four conditions can stop the drift by itself.
    for (int off = 0; off < 4; ++off) {
        bool flags[4] = {false, true, true, true};
        flags[off] = !flags[off];
        EXPECT_FALSE(LivingLightState::shouldDrift(flags[0], flags[1], flags[2], flags[3])) << off;
    }
}

TEST(LivingLightState, TheDriftGoesOutAndBackOverFortyEightSeconds)
{
    using namespace std::chrono_literals;
    EXPECT_DOUBLE_EQ(LivingLightState::driftProgress(0s), 0);
    EXPECT_NEAR(LivingLightState::driftProgress(12s), 0.5, 1e-6);
    EXPECT_DOUBLE_EQ(LivingLightState::driftProgress(24s), 1);
    EXPECT_NEAR(LivingLightState::driftProgress(36s), 0.5, 1e-6);
    EXPECT_NEAR(LivingLightState::driftProgress(48s), 0, 1e-9);
    // Asks for a course that is symmetric about its halfway point, without fixing the exact curve
    // between the ends.
    EXPECT_NEAR(LivingLightState::driftProgress(6s), 1 - LivingLightState::driftProgress(18s), 1e-6);

    // At full drift the centre moves by the shift alone, and the corners turn by 8 degrees about it.
    const QSizeF layer(1000, 500);
    const QTransform full = LivingLightState::driftTransform(1, layer);
    EXPECT_EQ(full.map(QPointF(500, 250)), QPointF(560, 230));
    // Subtracting the moved centre removes the shift of (60, -20), so the angle that remains is
    // the rotation alone. The point started level with the centre, at angle 0.
    const QPointF corner = full.map(QPointF(1000, 250)) - QPointF(560, 230);
    EXPECT_NEAR(std::atan2(corner.y(), corner.x()) * 180 / M_PI, 8, 1e-9);
    // Progress 0 has to leave the layer exactly where it was, so the drift starts and ends without
    // a jump.
    EXPECT_TRUE(LivingLightState::driftTransform(0, layer).isIdentity());
}

} // namespace
