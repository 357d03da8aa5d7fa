/*
 * Computes the sky's positions, sizes, colours and opacities as pure functions of their arguments,
 * with no state kept between frames. The star field is regenerated identically from a fixed seed,
 * while flows, orb and twinkle depend on a time in seconds, normally from skyTime. flowLook's
 * result feeds flowDots, which places dots between a source's moonPoint and the orb.
 */
#include "DodiZavudiApp/Onboarding/OnboardingSkyMath.h"

#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>
#include <numbers>

namespace DodiZavudiApp {

using namespace Qt::StringLiterals;
using DodiZavudiKit::OnboardingSource;
namespace Theme = DodiZavudiUI::OnboardingTheme;

namespace {

QColor withAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

// The 64-bit linear congruential generator of the star field.
struct StarGenerator {
    quint64 state = 6018027440424182931ULL;
    qreal next()
    {
        // Unsigned overflow wraps modulo 2^64, which is the generator's modulus.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The upper 31 bits are used because the low bits of such a generator repeat quickly. The
        // result runs from 0 to 0.9999 in steps of 0.0001.
        return qreal((state >> 33) % 10000) / 10000;
    }
};

} // namespace

QPointF OnboardingSkyMath::moonPoint(OnboardingSource source)
{
    switch (source) {
    case OnboardingSource::apple:
        return {176, 168};
    case OnboardingSource::accounts:
        return {548, 84};
    case OnboardingSource::files:
        break;
    }
    return {566, 200};
}

QString OnboardingSkyMath::sourceSymbol(OnboardingSource source)
{
    switch (source) {
    case OnboardingSource::apple:
        return u"heart"_s;
    case OnboardingSource::accounts:
        return u"link"_s;
    case OnboardingSource::files:
        break;
    }
    return u"figure.run"_s;
}

QList<OnboardingSkyMath::Star> OnboardingSkyMath::stars()
{
    StarGenerator generator;
    QList<Star> field;
    field.reserve(starCount);
    for (int i = 0; i < starCount; ++i) {
        // The order of these four draws defines the field; swapping or adding one changes every
        // star after it.
        const qreal x = generator.next() * 720;
        const qreal y = generator.next() * 250;
        const qreal radius = generator.next() * 0.7 + 0.3;
        const qreal speed = generator.next() * 0.6 + 0.4;
        field.append({{x, y}, radius, speed});
    }
    return field;
}

qreal OnboardingSkyMath::starOpacity(const Star& star, int index, qreal time)
{
    // The index shifts the phase by one radian per star, so neighbours do not twinkle together.
    // twinkle spans 0 to 0.7, which gives an opacity of 0.08 to 0.164.
    const qreal twinkle = std::sin(time * star.speed + index) * 0.35 + 0.35;
    return twinkle * 0.12 + 0.08;
}

OnboardingSkyMath::FlowLook OnboardingSkyMath::flowLook(OnboardingSource, bool ready, bool celebrate, bool current)
{
    if (ready || celebrate)
        return {1.8, 0.9, 0.45};
    return {1.3, current ? 0.55 : 0.14, 0.25};
}

QList<OnboardingSkyMath::Dot> OnboardingSkyMath::flowDots(OnboardingSource source, const FlowLook& look, qreal time,
                                                          bool reduceMotion)
{
    const QPointF moon = moonPoint(source);
    QList<Dot> dots;
    dots.reserve(dotsPerFlow);
    for (int j = 0; j < dotsPerFlow; ++j) {
        qreal w = qreal(j) / dotsPerFlow;
        if (!reduceMotion) {
            const qreal running = time * look.speed + qreal(j) / dotsPerFlow;
            // Keeping the fraction sends a dot back to the start after each trip. At time 10,
            // speed 0.25 and j 1, running is about 2.643 and w 0.643.
            w = running - std::trunc(running);
        }
        // Dots travel from 18% to 80% of the way to the orb, and the sine makes them invisible at
        // both ends, which hides the jump back.
        const qreal k = 0.18 + 0.62 * w;
        dots.append({moon + (orbCentre - moon) * k, look.opacity * std::sin(std::numbers::pi * w)});
    }
    return dots;
}

OnboardingSkyMath::Orb OnboardingSkyMath::orb(bool celebrate, qreal time)
{
    // One breath takes 5.5 seconds; at time 0 it stands at 0.5, giving a halo radius of 102 and a
    // core radius of 30.75.
    const qreal breath = celebrate ? 1 : std::sin(2 * time * std::numbers::pi / 5.5) * 0.5 + 0.5;
    const qreal halo = celebrate ? 144 : (breath * 0.4 + 3.2) * 30;
    return {breath, halo, breath * 0.1 + 0.2, (breath * 0.05 + 1) * 30};
}

OnboardingSkyMath::MoonLook OnboardingSkyMath::moon(OnboardingSource source, bool current, bool ready, bool skipped,
                                                    bool celebrate)
{
    MoonLook look;
    look.lit = ready || celebrate;
    // Only a source that is really ready gets the checkmark; celebrating lights the others but
    // keeps their own symbols.
    look.symbol = ready ? u"checkmark"_s : sourceSymbol(source);
    look.boldSymbol = ready;
    look.disc = look.lit ? withAlpha(Theme::accent(), 0.22) : Theme::moon();
    look.rimWidth = look.lit || current ? 1.4 : 0.8;
    look.rim = look.lit ? Theme::accent() : current ? withAlpha(Qt::white, 0.8) : withAlpha(Qt::white, 0.18);
    look.symbolColor = look.lit ? Theme::accent() : current ? QColor(Qt::white) : Theme::tertiary();
    look.scale = current ? 1.18 : 1;
    look.glowOpacity = look.lit ? 0.6 : 0;
    look.opacity = skipped && !celebrate ? 0.45 : 1;
    return look;
}

qreal OnboardingSkyMath::moonOffsetX(OnboardingSource source, qreal camera)
{
    // For the apple moon at camera 0 this is (176 - 360) * 0.6 = -110.4, a shift to the left.
    return (1 - camera) * (moonPoint(source).x() - 360) * 0.6;
}

qreal OnboardingSkyMath::skyTime(const QDateTime& now)
{
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return qreal(reference.msecsTo(now)) / 1000;
}

} // namespace DodiZavudiApp
