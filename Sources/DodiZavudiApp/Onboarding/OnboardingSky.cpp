/*
 * Paints one frame of the sky from the page, the ready sources and the two flags held in the
 * struct, taking the moving and breathing values from OnboardingSkyMath. paint prepares the
 * painter once and draws the layers back to front: stars, orbit, flows, then the orb over the
 * inner ends of the flows. Nothing is kept between frames, so the same fields and time give the
 * same picture.
 */
#include "DodiZavudiApp/Onboarding/OnboardingSky.h"

#include "DodiZavudiApp/Onboarding/OnboardingSkyMath.h"
#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"

#include <QPainter>
#include <QRadialGradient>

namespace DodiZavudiApp {

using DodiZavudiKit::OnboardingPage;
using DodiZavudiKit::OnboardingSource;
namespace Theme = DodiZavudiUI::OnboardingTheme;

namespace {

// Clamped first because QColor takes an alpha only from 0 to 1.
QColor withAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return colour;
}

const std::array<OnboardingSource, 3> sources{OnboardingSource::apple, OnboardingSource::accounts,
                                              OnboardingSource::files};

} // namespace

void OnboardingSky::paint(QPainter& painter, qreal time) const
{
    // Pinning time to 0 freezes the twinkle and the breath in one pose; drawFlows also reads the
    // flag itself, to place its dots.
    const qreal t = reduceMotion ? 0 : time;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Stars, dots and orb are filled shapes without an outline; drawOrbit needs a pen and restores
    // this state afterwards.
    painter.setPen(Qt::NoPen);
    drawStars(painter, t);
    drawOrbit(painter);
    drawFlows(painter, t);
    drawOrb(painter, t);
    painter.restore();
}

void OnboardingSky::drawStars(QPainter& painter, qreal time)
{
    const QList<OnboardingSkyMath::Star> stars = OnboardingSkyMath::stars();
    for (int i = 0; i < stars.size(); ++i) {
        painter.setBrush(withAlpha(Qt::white, OnboardingSkyMath::starOpacity(stars[i], i, time)));
        painter.drawEllipse(stars[i].centre, stars[i].radius, stars[i].radius);
    }
}

void OnboardingSky::drawOrbit(QPainter& painter)
{
    painter.save();
    const QPointF centre = OnboardingSkyMath::orbCentre;
    painter.translate(centre);
    // The painter turns about its origin, so the centre is moved there and back. -0.12 radians is
    // about -6.9 degrees.
    painter.rotate(qRadiansToDegrees(-0.12));
    painter.translate(-centre);
    QPen pen(withAlpha(Qt::white, 0.06), 0.6, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    // Qt counts dashes in pen widths.
    pen.setDashPattern({2 / 0.6, 4 / 0.6});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // This box is centred on orbCentre: 155 + 410 / 2 = 360 and 62 + 132 / 2 = 128. Change both
    // together.
    painter.drawEllipse(QRectF(155, 62, 410, 132));
    painter.restore();
}

void OnboardingSky::drawFlows(QPainter& painter, qreal time) const
{
    for (OnboardingSource source : sources) {
        const auto look = OnboardingSkyMath::flowLook(source, ready.contains(source), celebrate,
                                                      page == OnboardingPage::forSource(source));
        for (const OnboardingSkyMath::Dot& dot : OnboardingSkyMath::flowDots(source, look, time, reduceMotion)) {
            painter.setBrush(withAlpha(Theme::accent(), dot.opacity));
            painter.drawEllipse(dot.centre, look.radius, look.radius);
        }
    }
}

void OnboardingSky::drawOrb(QPainter& painter, qreal time) const
{
    const OnboardingSkyMath::Orb orb = OnboardingSkyMath::orb(celebrate, time);
    const QPointF centre = OnboardingSkyMath::orbCentre;
    QRadialGradient halo(centre, orb.haloRadius);
    halo.setColorAt(0, withAlpha(Theme::accent(), orb.haloOpacity));
    halo.setColorAt(1, Qt::transparent);
    painter.setBrush(halo);
    // The ellipse has the gradient's own radius, so the halo reaches full transparency exactly at
    // its edge.
    painter.drawEllipse(centre, orb.haloRadius, orb.haloRadius);
    QRadialGradient core(centre, orb.coreRadius);
    core.setColorAt(0, Theme::accentBright());
    core.setColorAt(0.5, withAlpha(Theme::accent(), 0.85));
    core.setColorAt(1, withAlpha(Theme::accentDeep(), 0));
    painter.setBrush(core);
    painter.drawEllipse(centre, orb.coreRadius, orb.coreRadius);
}

} // namespace DodiZavudiApp
