/*
 * Shows the sky, the moons and the welcome content through one camera and keeps them in step with
 * the onboarding flow. Flow signals lead to follow, which retargets the moon springs and symbols;
 * camera and opacity changes lead to placeWelcome, which swaps the live welcome widget for a
 * picture or back. Painting reads the current state afresh through sky, and a self-renewing timer
 * requests frames while the widget is shown and motion is allowed.
 */
#include "DodiZavudiApp/Onboarding/OnboardingStageView.h"

#include "DodiZavudiApp/Onboarding/OnboardingCamera.h"
#include "DodiZavudiApp/Onboarding/OnboardingSkyMath.h"
#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"
#include "Platform/Appearance.h"

#include <QPainter>
#include <QRadialGradient>

namespace DodiZavudiApp {

using DodiZavudiKit::OnboardingFlow;
using DodiZavudiKit::OnboardingPage;
using DodiZavudiKit::OnboardingSource;
namespace Theme = DodiZavudiUI::OnboardingTheme;

namespace {

// The order matters: index i here belongs to m_moons[i].
const std::array<OnboardingSource, 3> sources{OnboardingSource::apple, OnboardingSource::accounts,
                                              OnboardingSource::files};
constexpr qreal moonSize = 34;
// A quarter: the welcome picture, 720 wide, becomes 180 wide in the focus rectangle.
constexpr qreal welcomeScale = 180.0 / 720.0;

QColor withAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return colour;
}

} // namespace

OnboardingStageView::OnboardingStageView(OnboardingFlow& flow, QWidget* welcome, OnboardingMotion motion,
                                         QWidget* parent)
    : QWidget(parent), m_welcome(welcome), m_motion(std::move(motion))
{
    setFixedSize(OnboardingCamera::stage.toSize());
    // The sky leaves the space between its marks unpainted, so the widget must not claim to cover
    // its whole area.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_welcome->setParent(this);
    m_welcome->move(0, 0);
    for (Moon& moon : m_moons) {
        moon.scale = std::make_unique<BramwickUI::Spring>(BramwickUICore::SpringMath{0.45, 0.7});
        moon.scale->jumpTo(1);
        moon.scale->setOnStep([this] { update(); });
        moon.symbol = std::make_unique<BramwickUI::SymbolCrossFade>(this);
    }
    // Comes after the loop because setFlow calls follow, which uses every moon's spring and
    // symbol.
    setFlow(flow);
    placeWelcome();
    // While hidden no timer is needed, since showEvent starts one. While visible, scheduleFrame
    // starts or stops the ticks to suit the new setting, and the update paints the matching still
    // or moving frame.
    connect(&Platform::Appearance::shared(), &Platform::Appearance::reduceMotionChanged, this, [this] {
        if (isVisible())
            scheduleFrame();
        update();
    });
}

void OnboardingStageView::setFlow(OnboardingFlow& flow)
{
    // Without this a replaced flow would go on driving the stage. On the first call the
    // connections are empty and disconnecting them does nothing.
    for (auto& connection : m_connections)
        disconnect(connection);
    m_flow = &flow;
    m_connections[0] = connect(&flow, &OnboardingFlow::pageChanged, this, &OnboardingStageView::follow);
    m_connections[1] = connect(&flow, &OnboardingFlow::statusChanged, this, &OnboardingStageView::follow);
    m_connections[2] = connect(&flow, &OnboardingFlow::skippedChanged, this, &OnboardingStageView::follow);
    follow();
}

OnboardingSky OnboardingStageView::sky() const
{
    OnboardingSky sky;
    if (!m_flow)
        return sky;
    sky.page = m_flow->page();
    for (OnboardingSource source : sources)
        if (m_flow->isReady(source))
            sky.ready.insert(source);
    sky.celebrate = sky.page == OnboardingPage::of(OnboardingPage::Kind::done);
    sky.reduceMotion = m_motion.reduceMotion();
    return sky;
}

void OnboardingStageView::follow()
{
    if (!m_flow)
        return;
    const OnboardingSky now = sky();
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const bool current = now.page == OnboardingPage::forSource(sources[i]);
        // The target repeats the scale in OnboardingSkyMath::moon; painting uses the spring's
        // value, not the look's, so keep the two equal.
        m_moons[i].scale->setTarget(current ? 1.18 : 1);
        // Only the symbol is used here and it does not depend on skipping, so false will do;
        // paintMoons passes the real value.
        const auto look =
            OnboardingSkyMath::moon(sources[i], current, now.ready.contains(sources[i]), false, now.celebrate);
        m_moons[i].symbol->setSymbol(look.symbol);
    }
    update();
}

void OnboardingStageView::setCamera(qreal camera)
{
    if (camera == m_camera)
        return;
    m_camera = camera;
    // Must follow the assignment, because placeWelcome decides through welcomeIsLive, which reads
    // the stored camera.
    placeWelcome();
    update();
}

void OnboardingStageView::setWelcomeOpacity(qreal opacity)
{
    if (opacity == m_welcomeOpacity)
        return;
    m_welcomeOpacity = opacity;
    placeWelcome();
    update();
}

bool OnboardingStageView::welcomeIsLive() const { return std::abs(m_camera) < 1e-4 && m_welcomeOpacity >= 1; }

void OnboardingStageView::placeWelcome()
{
    if (welcomeIsLive()) {
        // Dropping the picture makes the next zoom grab the content as it looks by then.
        m_welcomePicture = QPixmap();
        m_welcome->show();
        return;
    }
    // The content stays as it was while the camera moves, so one picture serves the whole zoom.
    if (m_welcomePicture.isNull() && m_welcomeOpacity > 0)
        m_welcomePicture = m_welcome->grab();
    // A live child would stay at full size whatever the camera does, so the painted picture takes
    // its place.
    m_welcome->hide();
}

void OnboardingStageView::paintStage(QPainter& painter, qreal time)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Combined with the painter's existing transform rather than replacing it, so a caller's own
    // scaling or offset still applies.
    painter.setTransform(OnboardingCamera{m_camera}.effectValue(), true);
    sky().paint(painter, time);
    if (OnboardingSkyMath::moonsVisible(m_camera))
        paintMoons(painter);
    if (!welcomeIsLive() && m_welcomeOpacity > 0 && !m_welcomePicture.isNull()) {
        painter.save();
        painter.setOpacity(m_welcomeOpacity);
        painter.translate(OnboardingCamera::focus.topLeft());
        painter.scale(welcomeScale, welcomeScale);
        // The target is in stage points and the source in the picture's own pixels, so a grab with
        // more pixels on a dense display still fills the same area.
        painter.drawPixmap(QRectF(QPointF(0, 0), OnboardingCamera::stage), m_welcomePicture,
                           QRectF(m_welcomePicture.rect()));
        painter.restore();
    }
    painter.restore();
}

void OnboardingStageView::paintMoons(QPainter& painter)
{
    if (!m_flow)
        return;
    const OnboardingSky now = sky();
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const OnboardingSource source = sources[i];
        const bool current = now.page == OnboardingPage::forSource(source);
        const auto look = OnboardingSkyMath::moon(source, current, now.ready.contains(source),
                                                  m_flow->skipped().contains(source), now.celebrate);
        const QPointF centre =
            OnboardingSkyMath::moonPoint(source) + QPointF(OnboardingSkyMath::moonOffsetX(source, m_camera), 0);
        painter.save();
        painter.setOpacity(look.opacity);
        painter.translate(centre);
        // The spring's value in flight makes a moon grow or shrink smoothly when the page changes.
        const qreal scale = m_moons[i].scale->value();
        painter.scale(scale, scale);
        const QRectF disc(-moonSize / 2, -moonSize / 2, moonSize, moonSize);
        if (look.glowOpacity > 0) {
            const qreal glow = moonSize / 2 + 10;
            QRadialGradient gradient(QPointF(0, 0), glow);
            // The glow's radius is 17 + 10 = 27, so this stop lies at 17 / 27, about 0.63: full
            // strength up to the disc's edge, then fading out.
            gradient.setColorAt(moonSize / 2 / glow, withAlpha(Theme::accent(), look.glowOpacity));
            gradient.setColorAt(1, Qt::transparent);
            painter.setPen(Qt::NoPen);
            painter.setBrush(gradient);
            painter.drawEllipse(QPointF(0, 0), glow, glow);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(look.disc);
        painter.drawEllipse(disc);
        // A pen is centred on its path, so insetting by half its width keeps the rim inside the
        // disc: 0.7 for a width of 1.4.
        const qreal half = look.rimWidth / 2;
        QPen rim(look.rim, look.rimWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        painter.setPen(rim);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(disc.adjusted(half, half, -half, -half));
        const qreal symbol = 13;
        m_moons[i].symbol->paint(painter, QRectF(-symbol / 2, -symbol / 2, symbol, symbol),
                                 look.boldSymbol ? QFont::Bold : QFont::Light, look.symbolColor);
        painter.restore();
    }
}

void OnboardingStageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintStage(painter, OnboardingSkyMath::skyTime(m_motion.clock->currentDateTime()));
}

void OnboardingStageView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Counts from the moment of showing, so the first tick comes one interval later and not by a
    // due time left from an earlier showing.
    m_frameDue = m_motion.clock->now();
    scheduleFrame();
}

void OnboardingStageView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_frame.cancel();
}

void OnboardingStageView::scheduleFrame()
{
    // Cancelled before the motion check, so that turning motion off stops a pending tick and
    // repeated calls never leave two timer chains running.
    m_frame.cancel();
    if (m_motion.reduceMotion())
        return;
    // Each frame is due one interval after the one before, not after the moment it ran, so a late
    // tick does not slow the sky down; one that fell far behind starts again from now.
    const Platform::Clock::Duration now = m_motion.clock->now();
    // With an interval of about 33.3 ms, a frame due at 100 that runs at 110 puts the next at
    // 133.3, a wait of 23.3. If it is already 200, the next is due at once.
    m_frameDue = std::max(m_frameDue + frameInterval, now);
    m_frame = m_motion.clock->schedule(m_frameDue - now, [this] {
        update();
        scheduleFrame();
    });
}

} // namespace DodiZavudiApp
