/*
 * Draws a breathing orb and its glow from cached pictures, with the glow on a separate widget
 * outside the signet. The loop's value is reduced to a whole step, picture() renders that step on
 * first use, and both widgets' paint events copy the result. Show, move and reparent events,
 * together with a filter on the containers in between, lead to placeHalo(), which keeps the glow
 * aligned with the orb. Because the glow is another widget's child, the signet has to hide and
 * delete it itself.
 */
#include "BramwickUI/Family/AppSignet.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Family/FamilyLight.h"

#include <QEvent>
#include <QPainter>
#include <QRadialGradient>

namespace BramwickUI {

namespace Signet = BramwickUICore::SignetMath;

AppSignet::AppSignet(BramwickTokens::FamilyApp app, qreal size, QWidget* parent, AnimationClock& clock)
    : QWidget(parent), m_app(app), m_side(size), m_breath(this, Signet::cycle, clock)
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The halo's box holds the orb's: one update draws both.
    m_breath.setOnStep([this] { m_halo ? m_halo->update() : update(); });
}

AppSignet::~AppSignet() { delete m_halo; }

QSize AppSignet::sizeHint() const
{
    const int side = qCeil(m_side);
    return QSize(side, side);
}

QColor AppSignet::signature() const { return tokenColor(BramwickTokens::FamilyTokens::signature(m_app), this); }

namespace {
// The steps of one breath the loop can show.
constexpr int breathSteps = int(Signet::cycle.count() * AmbientLoop::framesPerSecond / 1000);
} // namespace

// Rounds to the nearest step. At value 1 the rounding gives breathSteps, which the modulo turns
// into 0, so the cycle's end and start share one picture.
int AppSignet::breathStep() const
{
    if (!Signet::breathes(m_breath.clock().instant()))
        return 0;
    return qRound(m_breath.value() * breathSteps) % breathSteps;
}

Signet::Breath AppSignet::breath() const
{
    // Step 0 is the resting breath, also used when the signet does not breathe.
    return breathStep() == 0 ? Signet::Breath{} : Signet::breath(double(breathStep()) / breathSteps);
}

const QPixmap& AppSignet::picture(Picture which, qreal devicePixelRatio) const
{
    const QRgb colour = signature().rgba();
    // The cache holds one colour and one pixel ratio at a time; a change of either discards the
    // whole set.
    if (colour != m_picturesColour || devicePixelRatio != m_picturesRatio) {
        m_pictures.clear();
        m_picturesColour = colour;
        m_picturesRatio = devicePixelRatio;
    }
    // Even keys are orbs and odd keys halos: step 3 gives 6 and 7.
    const int key = 2 * breathStep() + (which == Picture::halo ? 1 : 0);
    if (const auto found = m_pictures.constFind(key); found != m_pictures.constEnd())
        return *found;
    const qreal margin = which == Picture::halo ? qCeil(SignetHalo::overhang) : 0;
    const QSizeF side(m_side + 2 * margin, m_side + 2 * margin);
    // The pixmap is sized in device pixels: a side of 26 at ratio 2 becomes 52.
    QPixmap drawn((side * devicePixelRatio).toSize());
    drawn.setDevicePixelRatio(devicePixelRatio);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    const QRectF box(margin, margin, m_side, m_side);
    if (which == Picture::halo)
        paintHalo(painter, box);
    else
        paintOrb(painter, box);
    // The reference points into the hash, so use it before the next call, which may insert or
    // clear.
    return *m_pictures.insert(key, drawn);
}

void AppSignet::paintOrb(QPainter& painter, const QRectF& box) const
{
    const Signet::Breath now = breath();
    const QColor colour = signature();
    const qreal side = box.width() * now.scale;
    const QRectF disc(box.center() - QPointF(side, side) / 2, QSizeF(side, side));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient is centred on the highlight and reaches the far corner of the disc's box: the
    // square root of 0.66² + 0.70² is about 0.96, so a width of 26 gives a radius of about 25.
    QRadialGradient gloss(QPointF(disc.left() + 0.34 * disc.width(), disc.top() + 0.30 * disc.height()),
                          QLineF(QPointF(0.34, 0.30), QPointF(1, 1)).length() * disc.width());
    gloss.setColorAt(0, Qt::white);
    gloss.setColorAt(0.08, Qt::white);
    gloss.setColorAt(0.22, Signet::lightTint(colour));
    gloss.setColorAt(0.55, colour);
    gloss.setColorAt(1, Signet::deepTint(colour));
    painter.setPen(QPen(QColor(255, 255, 255, 26), 1));
    painter.setBrush(gloss);
    // Inset by half the pen's width, so the one-unit rim stays within the disc.
    painter.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

void AppSignet::paintHalo(QPainter& painter, const QRectF& box) const
{
    const Signet::Breath now = breath();
    const qreal radius = box.width() * now.scale / 2;
    QColor inner = signature();
    inner.setAlphaF(inner.alphaF() * Signet::glowOpacity);
    QColor outer = inner;
    outer.setAlphaF(0);
    const qreal reach = radius + now.glowRadius;
    QRadialGradient glow(box.center(), reach);
    glow.setColorAt(0, inner);
    // Full tint up to the orb's edge, then a fade to nothing. A radius of 13 with a glow of 7 puts
    // this stop at 13 / 20 = 0.65.
    glow.setColorAt(radius / reach, inner);
    glow.setColorAt(1, outer);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(box.center(), reach, reach);
    painter.restore();
}

void AppSignet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(QPointF(0, 0), picture(Picture::orb, painter.device()->devicePixelRatioF()));
}

void AppSignet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    placeHalo();
}

void AppSignet::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Hiding the signet does not hide a widget that is not its child.
    if (m_halo)
        m_halo->hide();
}

bool AppSignet::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Move)
        placeHalo();
    return QWidget::event(event);
}

bool AppSignet::eventFilter(QObject*, QEvent* event)
{
    // Moving a container shifts the signet within the host without sending the signet a move
    // event, so the containers are watched too.
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show)
        placeHalo();
    return false;
}

namespace {
const char* const haloHostProperty = "bramwickHaloHost";

// The nearest marked ancestor above the container, else the container's parent, else the container.
QWidget* haloHost(QWidget* container)
{
    if (!container)
        return nullptr;
    for (QWidget* w = container->parentWidget(); w; w = w->parentWidget()) {
        if (w->property(haloHostProperty).toBool())
            return w;
    }
    // With no marked ancestor, the glow may spread one level beyond the container.
    return container->parentWidget() ? container->parentWidget() : container;
}

// The child of `host` that holds `widget`.
QWidget* childOf(QWidget* host, QWidget* widget)
{
    while (widget && widget->parentWidget() != host)
        widget = widget->parentWidget();
    return widget;
}
} // namespace

void AppSignet::hostHalos(QWidget* widget) { widget->setProperty(haloHostProperty, true); }

void AppSignet::placeHalo()
{
    QWidget* container = parentWidget();
    QWidget* host = haloHost(container);
    // Null when the signet has no parent, which leaves nowhere to put a halo.
    if (!host) {
        delete m_halo;
        return;
    }
    if (!m_halo)
        m_halo = new SignetHalo(this);
    if (m_halo->parentWidget() != host) {
        // Filters on the old chain go before new ones are installed. The guarded pointers skip
        // containers already destroyed.
        for (const QPointer<QWidget>& watched : std::as_const(m_watched)) {
            if (watched)
                watched->removeEventFilter(this);
        }
        m_watched.clear();
        m_halo->setParent(host);
        for (QWidget* w = container; w && w != host; w = w->parentWidget()) {
            w->installEventFilter(this);
            m_watched.append(w);
        }
    }
    // stackUnder() works among siblings, so the halo goes below the host's direct child that holds
    // the signet.
    if (host != container)
        m_halo->stackUnder(childOf(host, container));
    const QPoint origin = mapTo(host, QPoint(0, 0));
    const int margin = qCeil(SignetHalo::overhang);
    // With a margin of 10, a 26 by 26 signet at (20, 30) gets a 46 by 46 halo at (10, 20).
    m_halo->setGeometry(QRect(origin, size()).adjusted(-margin, -margin, margin, margin));
    // Reparenting hides a widget, so visibility is set last. Asking relative to the host lets the
    // halo appear together with a host that is not shown yet.
    m_halo->setVisible(isVisibleTo(host));
}

SignetHalo::SignetHalo(AppSignet* signet) : m_signet(signet) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void SignetHalo::paintEvent(QPaintEvent*)
{
    if (!m_signet)
        return;
    QPainter painter(this);
    painter.drawPixmap(QPointF(0, 0),
                       m_signet->picture(AppSignet::Picture::halo, painter.device()->devicePixelRatioF()));
}

} // namespace BramwickUI
