/*
 * Turns the hour's sky, the surface and signature colours and the drift's progress into one
 * picture, from which paintEvent() copies the exposed areas. The drawing functions are static and
 * work from a key, so a resize can start them on the thread pool; picture() takes that result if
 * it still fits and otherwise draws at once. Window, presence and animation changes go through
 * updateDrift(), which counts or holds the elapsed time without drawing its progress. A timer that
 * renews itself every minute brings colours and drift up to date on screen.
 */
#include "BramwickUI/Family/LivingLightView.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUICore/Family/DayBandLayout.h"
#include "BramwickUICore/Family/LivingLightState.h"
#include "Platform/WindowPresence.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QWindow>
#include <QtConcurrentRun>

namespace BramwickUI {

namespace State = BramwickUICore::LivingLightState;
using namespace std::chrono_literals;

namespace {
constexpr auto minute = std::chrono::seconds(60);

// The overscan is a share of the view added on both sides. At the factor of 1.6, a view 1000
// points wide has a layer of 1600 points, 300 beyond each edge.
QSizeF layerSize(const QSizeF& view) { return view * (1 + 2 * State::overscan); }
// The spots are soft gradients with no detail finer than a few dozen points: drawn at a quarter of the
// resolution and scaled up smoothly they look the same, at a sixteenth of the cost of the window's first
// paint.
constexpr qreal spotsResolution = 0.25;
} // namespace

LivingLightView::LivingLightView(QWidget* parent)
    : LivingLightView(Platform::Clock::system(), AnimationClock::shared(), Platform::WindowPresence::system(), parent)
{
}

LivingLightView::LivingLightView(Platform::Clock& clock, AnimationClock& animations, Platform::WindowPresence& presence,
                                 QWidget* parent)
    : QWidget(parent), m_clock(clock), m_animations(animations), m_presence(presence)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt no longer erases the background first, which leaves covering the exposed region to
    // paintEvent().
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&m_presence, &Platform::WindowPresence::changed, this, [this] {
        // The colours may be out of date as well, since minuteTick() leaves them alone while the
        // window is off screen.
        applyColors();
        updateDrift();
    });
    connect(&m_animations, &AnimationClock::instantChanged, this, &LivingLightView::updateDrift);
    applyColors();
}

LivingLightView::~LivingLightView() { m_minuteTimer.cancel(); }

void LivingLightView::setSignature(const QColor& signature)
{
    // The two forms of signature exclude each other: setting one clears the other, so signature()
    // never has to weigh them.
    m_signatureToken.reset();
    m_signature = signature;
    update();
}

void LivingLightView::setSignature(const BramwickTokens::TokenColor& signature)
{
    m_signature.reset();
    m_signatureToken = signature;
    update();
}

std::optional<QColor> LivingLightView::signature() const
{
    // The token is resolved at each call, so a different colour for this widget reaches cacheKey()
    // and makes the cached images miss.
    if (m_signatureToken)
        return tokenColor(*m_signatureToken, this);
    return m_signature;
}

void LivingLightView::setSurface(const QColor& surface)
{
    if (m_surface == surface)
        return;
    m_surface = surface;
    update();
}

void LivingLightView::setFixedHour(std::optional<double> hour)
{
    m_fixedHour = hour;
    applyColors();
}

void LivingLightView::applyColors()
{
    // A fixed hour goes before the clock; setFixedHour() with no value returns to the clock's
    // local time.
    const double hour =
        m_fixedHour.value_or(BramwickUICore::DaylightBlend::hour(m_clock.currentDateTime().toLocalTime()));
    const auto sky = State::sky(hour);
    // An unchanged sky asks for no repaint, so the many event handlers can call this freely.
    if (sky == m_sky)
        return;
    m_sky = sky;
    update();
}

bool LivingLightView::windowOnScreen() const
{
    const QWidget* top = window();
    return isVisible() && top->windowHandle() && m_presence.isVisible(top->windowHandle());
}

void LivingLightView::updateDrift()
{
    // Without a native window the handle is null, and the view counts as neither visible nor main.
    const QWindow* handle = isVisible() ? window()->windowHandle() : nullptr;
    setDrifting(State::shouldDrift(m_animations.instant(), handle && m_presence.isVisible(handle),
                                   handle && m_presence.isMain(handle), m_presence.isApplicationActive()));
}

// Keeps the drift's time across pauses. A drift resumed at 100 s and paused at 130 s stores 30 s;
// resumed at 200 s, it has 40 s elapsed at 210 s. Starting from none begins at zero, while paused
// keeps what was stored. Pausing and resuming do not repaint.
void LivingLightView::setDrifting(bool on)
{
    // Instant animation resets the drift instead of pausing it: the picture goes back to progress
    // 0, and a later start begins from there.
    if (m_animations.instant()) {
        m_elapsedBeforeResume = {};
        m_drift = Drift::none;
        showDrift();
        return;
    }
    switch (m_drift) {
    case Drift::running:
        if (!on) {
            // The elapsed time has to be read while the state is still running; once paused,
            // driftElapsed() returns the stored value without the latest stretch.
            m_elapsedBeforeResume = driftElapsed();
            m_drift = Drift::paused;
        }
        return;
    case Drift::paused:
        break;
    case Drift::none:
        // Nothing drifts before the view has a size to drift over.
        if (!on || !m_laidOut || size().isEmpty())
            return;
        m_elapsedBeforeResume = {};
        break;
    }
    if (!on)
        return;
    m_resumedAt = m_clock.now();
    m_drift = Drift::running;
}

void LivingLightView::stop()
{
    // With the timer cancelled, hasMinuteTimer() is false, which lets the next showEvent()
    // schedule a new one.
    m_minuteTimer.cancel();
    m_elapsedBeforeResume = {};
    m_drift = Drift::none;
    showDrift();
}

QColor LivingLightView::surface() const
{
    return m_surface.value_or(tokenColor(BramwickTokens::FamilyTokens::surface, this));
}

Platform::Clock::Duration LivingLightView::driftElapsed() const
{
    if (m_drift != Drift::running)
        return m_elapsedBeforeResume;
    return m_elapsedBeforeResume + (m_clock.now() - m_resumedAt);
}

void LivingLightView::showDrift()
{
    const double progress = m_drift == Drift::none ? 0 : State::driftProgress(driftElapsed());
    // A paused drift yields the same progress at every tick, so it costs no repaint.
    if (progress == m_shownProgress)
        return;
    m_shownProgress = progress;
    ++m_framesRequested;
    update();
}

// Sets the first tick to the coming minute. If that is 39,500 ms away, the tick comes after 39,500
// ms and the following ones at intervals of 60 s.
void LivingLightView::scheduleMinute()
{
    m_minuteTimer.cancel();
    const QDateTime now = m_clock.currentDateTime();
    const qint64 untilNext = now.msecsTo(BramwickUICore::DayBandLayout::nextMinute(now));
    // A result of zero or less would fire at once, so a full minute is used instead.
    const auto delay = untilNext > 0 ? std::chrono::milliseconds(untilNext) : std::chrono::milliseconds(minute);
    QPointer<LivingLightView> guard(this);
    m_minuteTimer = m_clock.schedule(delay, [guard] {
        if (guard)
            guard->minuteTick();
    });
}

void LivingLightView::minuteTick()
{
    QPointer<LivingLightView> guard(this);
    // The next tick is scheduled before the visibility test, so the chain goes on while the window
    // is off screen.
    m_minuteTimer = m_clock.schedule(minute, [guard] {
        if (guard)
            guard->minuteTick();
    });
    if (!windowOnScreen())
        return;
    applyColors();
    showDrift();
}

// The top level changes when the view is moved to another window. The filter then moves along, so
// that events of the former window no longer steer this view.
void LivingLightView::watchWindow()
{
    QWidget* top = window();
    if (m_watchedWindow == top)
        return;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = top;
    top->installEventFilter(this);
}

bool LivingLightView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedWindow) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            applyColors();
            updateDrift();
            break;
        default:
            break;
        }
    }
    // The window's events are merely observed; the base class lets them go on to the window.
    return QWidget::eventFilter(watched, event);
}

void LivingLightView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    watchWindow();
    // Hiding does not cancel the timer, so after a plain hide and show it is still ticking and
    // must not be started twice.
    if (!hasMinuteTimer())
        scheduleMinute();
    applyColors();
    updateDrift();
}

void LivingLightView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    updateDrift();
}

void LivingLightView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // This must be set before updateDrift(), which here retries a start that setDrifting() refused
    // for want of a size.
    m_laidOut = true;
    updateDrift();
    prepare();
}

// The key must hold every input of the pixels except the drift's progress, or a stale image would
// be taken as current. Colours are resolved to plain values here, so drawing on the pool never
// touches the widget.
LivingLightView::CacheKey LivingLightView::cacheKey(const QSize& viewSize, qreal devicePixelRatio) const
{
    CacheKey key;
    key.viewSize = viewSize;
    key.devicePixelRatio = devicePixelRatio;
    key.surface = surface().rgba();
    key.sky1 = m_sky.first;
    key.sky2 = m_sky.second;
    const std::optional<QColor> colour = signature();
    key.hasSignature = colour.has_value();
    // No signature and a fully transparent black one both store 0; hasSignature tells them apart.
    key.signature = colour ? colour->rgba() : 0;
    return key;
}

QImage LivingLightView::spotImage(const QSize& viewSize, qreal devicePixelRatio) const
{
    const CacheKey key = cacheKey(viewSize, devicePixelRatio);
    // This is the same cache that picture() uses. Asking for another size or ratio replaces its
    // spots, and the next picture for the view may have to paint them again.
    if (!(key == m_cachedKey) || m_cached.isNull()) {
        m_cached = paintSpots(key);
        m_cachedKey = key;
    }
    return m_cached;
}

QImage LivingLightView::paintSpots(const CacheKey& key)
{
    const QSizeF layer = layerSize(QSizeF(key.viewSize));
    // Scaled by hand: a painter never scales below one pixel per point.
    const qreal ratio = key.devicePixelRatio * spotsResolution;
    // A view of 800 by 600 at ratio 2 has a layer of 1280 by 960 points and a scale of 0.5, which
    // gives 640 by 480 pixels. A tiny view could round down to nothing, so at least one pixel is
    // kept.
    QImage image((layer * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromRgba(key.surface));
    QPainter painter(&image);
    painter.scale(ratio, ratio);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const State::Spot& spot : State::spots()) {
        QColor colour;
        switch (spot.source) {
        case State::Spot::Source::sky1:
            colour = BramwickTokens::colorFromWord(key.sky1);
            break;
        case State::Spot::Source::sky2:
            colour = BramwickTokens::colorFromWord(key.sky2);
            break;
        case State::Spot::Source::signature:
            // The signature spot stays dark until somebody gives the colour.
            if (!key.hasSignature)
                continue;
            colour = QColor::fromRgba(key.signature);
            break;
        }
        QColor inner = colour;
        inner.setAlphaF(colour.alphaF() * spot.opacity);
        QColor outer = colour;
        outer.setAlphaF(0);
        // A unit circle stretched to the spot's ellipse.
        QRadialGradient gradient(QPointF(0, 0), 1);
        gradient.setColorAt(0, inner);
        // The colour is fully faded at fadeEnd and stays so to the rim and beyond, so the square
        // drawn below shows no corners.
        gradient.setColorAt(State::fadeEnd, outer);
        gradient.setColorAt(1, outer);
        painter.save();
        // Centre and radii are shares of the layer. Moving comes before scaling, or the centre
        // would be multiplied by the radius too.
        painter.translate(spot.center.x() * layer.width(), spot.center.y() * layer.height());
        painter.scale(spot.radius.width() * layer.width(), spot.radius.height() * layer.height());
        painter.setBrush(gradient);
        painter.drawRect(QRectF(-1, -1, 2, 2));
        painter.restore();
    }
    return image;
}

LivingLightView::Drawn LivingLightView::drawLight(const CacheKey& key, double progress, QImage spots)
{
    if (spots.isNull())
        spots = paintSpots(key);
    const QColor surface = QColor::fromRgba(key.surface);
    // An opaque surface allows a format without alpha, which can be copied to the window without
    // blending.
    QImage picture((QSizeF(key.viewSize) * key.devicePixelRatio).toSize(),
                   surface.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(key.devicePixelRatio);
    picture.fill(surface);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Moves the layer up and left by the overscan, so that it reaches equally far past each edge
    // of the view. The drift is combined in front of this and so acts in the layer's own
    // coordinates.
    painter.translate(-State::overscan * key.viewSize.width(), -State::overscan * key.viewSize.height());
    const QSizeF layer = layerSize(QSizeF(key.viewSize));
    painter.setTransform(State::driftTransform(progress, layer), true);
    painter.drawImage(QRectF(QPointF(0, 0), layer), spots);
    // The painter has to let go of the picture before it is moved out.
    painter.end();
    return {std::move(spots), std::move(picture)};
}

bool LivingLightView::preparing(const CacheKey& key) const
{
    return m_preparing && key == m_preparingKey && m_preparingProgress == m_shownProgress;
}

// The returned image shares its pixels with the cache, so handing it to the pool copies none of
// them.
QImage LivingLightView::spotsFor(const CacheKey& key) const { return key == m_cachedKey ? m_cached : QImage(); }

void LivingLightView::prepare()
{
    if (size().isEmpty())
        return;
    const CacheKey key = cacheKey(size(), devicePixelRatioF());
    const bool drawn = key == m_pictureKey && m_pictureProgress == m_shownProgress;
    // One at a time: a window dragged through many sizes would leave the pool drawing sizes gone by,
    // where the paint draws the light it needs itself.
    const bool drawing = m_preparing && !m_preparing->isFinished();
    if (drawn || preparing(key) || drawing)
        return;
    // The task gets its own copies of key, progress and image and calls a static function, so the
    // view may change or go away while it runs.
    m_preparing = QtConcurrent::run(&LivingLightView::drawLight, key, m_shownProgress, spotsFor(key));
    m_preparingKey = key;
    m_preparingProgress = m_shownProgress;
}

const QImage& LivingLightView::picture(qreal devicePixelRatio)
{
    const CacheKey key = cacheKey(size(), devicePixelRatio);
    if (key == m_pictureKey && m_pictureProgress == m_shownProgress && !m_picture.isNull())
        return m_picture;
    // Waits for the light being drawn on the pool when it is this one; one drawn for another size,
    // colour or drift is dropped.
    Drawn drawn = preparing(key) ? m_preparing->result() : drawLight(key, m_shownProgress, spotsFor(key));
    m_preparing.reset();
    // The drift is not part of the key, so a minute that changes nothing but the progress reuses
    // these spots and redraws just the picture.
    m_cached = std::move(drawn.spots);
    m_cachedKey = key;
    m_picture = std::move(drawn.picture);
    m_pictureKey = key;
    m_pictureProgress = m_shownProgress;
    ++m_picturesDrawn;
    return m_picture;
}

void LivingLightView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (size().isEmpty())
        return;
    // The painter's device decides the ratio: a window, or an image rendered at another ratio.
    const qreal ratio = painter.device()->devicePixelRatioF();
    for (const QRect& area : event->region()) {
        // Areas are in points, the picture is in pixels: at ratio 2, the area at (10, 20) sized
        // 100 by 50 is read from (20, 40) sized 200 by 100.
        const QRectF source(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio);
        // At most the first area has the picture drawn; the others find it cached.
        painter.drawImage(QRectF(area), picture(ratio), source);
    }
}

} // namespace BramwickUI
