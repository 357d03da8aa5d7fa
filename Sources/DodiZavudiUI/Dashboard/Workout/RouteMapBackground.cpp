/*
 * Loads a map picture for a plan, mutes its colours and paints it with a credit line on top. A
 * show, a changed plan key and a changed online state lead to restart(), which raises the run
 * number and starts load(). That takes the picture from the cache or the snapshotter and hands it
 * to present(). After each wait it compares its own number with m_run, so a superseded load ends
 * without touching the view. The services are resolved at the first show and kept from then on.
 */
#include "DodiZavudiUI/Dashboard/Workout/RouteMapBackground.h"

#include "BramwickUI/AnimationClock.h"
#include "BramwickUI/Fade.h"
#include "BramwickUI/StartTask.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Workout/RouteMapImageCache.h"
#include "DodiZavudiUI/Dashboard/Workout/RouteMapNetwork.h"
#include "DodiZavudiUI/Dashboard/Workout/RouteMapSnapshot.h"
#include "Platform/Clock.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace DodiZavudiUI {

using DodiZavudiKit::RouteMapSnapshotPlan;

namespace {

// Each colour moved towards its luminance grey, as a saturation filter does.
QImage desaturated(const QImage& source)
{
    // This format lets a scan line be read as QRgb values. Premultiplied channels can be mixed as
    // they are, since the grey carries the same alpha factor.
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = row[x];
            const double grey = 0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c);
            const auto mix = [&](int channel) {
                // At saturation 0.25 an opaque red of 255, 0, 0 has a grey of 54.2, so red becomes
                // 104 and green and blue 41. Alpha is the upper bound because a premultiplied
                // channel may not exceed it.
                return qBound(0, qRound(grey + (channel - grey) * RouteMapBackground::saturation), qAlpha(c));
            };
            row[x] = qRgba(mix(qRed(c)), mix(qGreen(c)), mix(qBlue(c)), qAlpha(c));
        }
    }
    return image;
}

} // namespace

RouteMapServices RouteMapServices::shared()
{
    return {&Platform::Clock::system(), &Platform::MapSnapshotter::shared(), &RouteMapNetwork::shared(),
            &RouteMapImageCache::shared(), &BramwickUI::AnimationClock::shared()};
}

namespace RouteMapKeys {
const BramwickUI::EnvironmentKey<RouteMapServices> routeMapServices{"routeMapServices",
                                                                    [] { return RouteMapServices::shared(); }};
} // namespace RouteMapKeys

RouteMapBackground::RouteMapBackground(std::optional<RouteMapSnapshotPlan> plan, std::optional<QString> credit,
                                       QWidget* parent)
    : QWidget(parent), m_plan(std::move(plan)), m_credit(std::move(credit))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Defaulted here, where Fade is a complete type, as the unique_ptr needs for deleting it.
RouteMapBackground::~RouteMapBackground() = default;

void RouteMapBackground::resolveServices()
{
    // Only the first show gets past this, which also keeps the network signal from being connected
    // twice.
    if (m_services)
        return;
    m_services = BramwickUI::Environment::of(this).value(RouteMapKeys::routeMapServices);
    m_fade = std::make_unique<BramwickUI::Fade>(this, fadeIn, *m_services->animation);
    m_online = m_services->network->online();
    // Queued, as the system's report reaches the view only on a later turn of the event loop.
    connect(m_services->network, &Platform::NetworkPath::onlineChanged, this, &RouteMapBackground::onlineChanged,
            Qt::QueuedConnection);
}

QString RouteMapBackground::taskId() const
{
    const QString key = m_plan ? m_plan->cacheKey() : QString();
    // A plan with key K gives "K|true" while online; no plan gives "|false" while offline.
    return key + u'|' + (m_online ? QStringLiteral("true") : QStringLiteral("false"));
}

void RouteMapBackground::setPlan(std::optional<RouteMapSnapshotPlan> plan)
{
    if (plan == m_plan)
        return;
    // A plan that differs but keeps its cache key starts no load and is only repainted.
    const QString before = taskId();
    m_plan = std::move(plan);
    if (taskId() != before)
        restart();
    update();
}

void RouteMapBackground::setCredit(std::optional<QString> credit)
{
    m_credit = std::move(credit);
    update();
}

void RouteMapBackground::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    update();
}

void RouteMapBackground::onlineChanged()
{
    const bool online = m_services->network->online();
    // The signal is queued, so quick flips may have settled by now; a state equal to the last one
    // starts nothing.
    if (online == m_online)
        return;
    m_online = online;
    restart();
}

void RouteMapBackground::restart()
{
    // The number goes up even for a hidden view: that cancels a load in flight, and the next show
    // starts a new one.
    ++m_run;
    if (isVisible() && m_services)
        BramwickUI::startTask(load(m_run));
}

void RouteMapBackground::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Must come before restart(), which starts no load without services.
    resolveServices();
    restart();
}

void RouteMapBackground::hideEvent(QHideEvent* event)
{
    // Cancels a load that is still waiting; a picture already present stays.
    ++m_run;
    QWidget::hideEvent(event);
}

QCoro::Task<> RouteMapBackground::load(quint64 run)
{
    if (!m_plan) {
        clear();
        co_return;
    }
    // Copies, because the member may change or the view may be destroyed while the coroutine is
    // suspended.
    const RouteMapSnapshotPlan plan = *m_plan;
    const QString key = plan.cacheKey();
    const RouteMapServices services = *m_services;
    // Looked up before the online check, so a cached picture also appears offline, at once and
    // without a fade.
    if (const std::optional<QImage> cached = services.cache->image(key)) {
        present(*cached, plan, false);
        co_return;
    }
    // Only another width of the same area keeps the old picture while the new one loads.
    if (!(m_shown && m_shown->rect == plan.rect && m_shown->dark == plan.dark))
        clear();

    QPointer<RouteMapBackground> self(this);
    // The pointer is tested first, since m_run may be read only while the view still exists.
    const auto current = [&] { return self && m_run == run; };
    // A network path that has not reported yet gets up to 20 waits of 50 ms, one second in all. If
    // it is offline after that the load ends, and a later change to online starts another through
    // onlineChanged().
    for (int step = 0; step < waitSteps && !services.network->known(); ++step) {
        co_await Platform::sleepFor(*services.clock, waitStep);
        if (!current())
            co_return;
    }
    if (!services.network->online())
        co_return;
    const std::optional<QImage> picture = co_await RouteMapSnapshot::make(plan, *services.snapshotter);
    if (!picture || !current())
        co_return;
    // Faded once per picture: the cache keeps it as drawn.
    const QImage drawn = desaturated(*picture);
    // A picture that arrives after the connection dropped is shown but not cached, so a later load
    // asks for it again.
    if (services.network->online())
        services.cache->insert(key, drawn);
    // Only a picture put into an empty view fades in; one that replaces another width is swapped
    // at once.
    present(drawn, plan, !m_shown);
}

void RouteMapBackground::present(const QImage& image, const RouteMapSnapshotPlan& plan, bool fading)
{
    m_image = image;
    m_shown = plan;
    // The fade exists here, as loads start only after resolveServices().
    if (fading)
        m_fade->setTarget(true);
    else
        m_fade->jumpTo(true);
    update();
}

void RouteMapBackground::clear()
{
    m_image.reset();
    m_shown.reset();
    if (m_fade)
        m_fade->jumpTo(false);
    update();
}

double RouteMapBackground::fade() const { return m_fade ? m_fade->value() : 0; }

double RouteMapBackground::imageOpacity() const { return m_plan && m_plan->dark ? darkOpacity : lightOpacity; }

void RouteMapBackground::paintEvent(QPaintEvent*)
{
    if (!m_image)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area(rect());
    // Halfway through the fade a light picture is painted at 0.55 × 0.5 = 0.275.
    painter.setOpacity(imageOpacity() * fade());
    // Stretched over the whole area, neither cropped nor letter-boxed.
    QPainterPath shape;
    shape.addRoundedRect(area, m_cornerRadius, m_cornerRadius);
    painter.setClipPath(shape);
    painter.drawImage(area, *m_image);
    // The credit is drawn unclipped, so a large corner radius cannot cut into its text, and at the
    // full fade value without the picture's lower opacity.
    painter.setClipping(false);

    if (!m_credit || m_credit->isEmpty())
        return;
    const QFont font = BramwickUICore::systemFont(creditSize, QFont::Normal);
    const QFontMetricsF metrics(font);
    painter.setOpacity(fade());
    painter.setFont(font);
    painter.setPen(paletteOf(this).muted);
    const double textWidth = metrics.horizontalAdvance(*m_credit);
    // In an area of 300 by 120, a text 60 wide with a descent of 2 starts at x = 300 - 9 - 60 =
    // 231 on a baseline at y = 120 - 5 - 2 = 113.
    const QPointF baseline(area.right() - creditSide - textWidth, area.bottom() - creditEnds - metrics.descent());
    painter.drawText(baseline, *m_credit);
}

} // namespace DodiZavudiUI
