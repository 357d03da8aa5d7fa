/*
 * Draws a clickable caption, word and breathing pebble in a capsule, and opens the product page
 * when triggered. Two things cause repaints: the hover animation, which redraws the whole mark,
 * and a repeating clock tick, which redraws only the pebble's area. The tick runs from show to
 * hide and stops under reduced motion, where the pebble holds still. Sizes, hit shape and painting
 * share the same fonts and spacings, so they have to change together.
 */
#include "DodiZavudiUI/Dashboard/Brand/LumoMark.h"

#include "BramwickUI/Painting.h"
#include "DodiZavudiKit/Backends/SettingsHost.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "Platform/Appearance.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

namespace DodiZavudiUI {

namespace {

using Style = LumoMarkStyle;

QEasingCurve hoverCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(Style::hoverControl1, Style::hoverControl2, QPointF(1, 1));
    return curve;
}

} // namespace

LumoMark::LumoMark(QString partOf, QString accessibilityText, Size size, QWidget* parent, Platform::Clock& clock,
                   Platform::Workspace& workspace)
    : DashboardControl(parent), m_partOf(std::move(partOf)), m_size(size), m_clock(clock), m_workspace(workspace)
{
    setAccessibleName(accessibilityText);
    setPointingHand(true);
    setAction([this] { openProductPage(); });
    setFocusRing(
        DashboardFocusRing{Shape::capsule(), DashboardFocusRingStyle::outlineButton, [this] { trigger(); }, {}});
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_hover.setOnStep([this] { update(); });
    connect(this, &DashboardControl::hoveredChanged, this, [this](bool hovered) {
        // Starting from the current value lets a pointer that leaves halfway reverse the animation
        // without a jump.
        m_hover.start(m_hover.value(), hovered ? 1 : 0, Style::hoverDuration, hoverCurve());
    });
    connect(&Platform::Appearance::shared(), &Platform::Appearance::reduceMotionChanged, this, [this] {
        // Cancelling first matters, as scheduleTick() does nothing while a tick is pending. It
        // then starts again only if motion is allowed, and update() shows the new state at once.
        m_tick.cancel();
        scheduleTick();
        update();
    });
}

// The pending tick's callback holds this object, so it must not outlive it.
LumoMark::~LumoMark() { m_tick.cancel(); }

const QString& LumoMark::wordFontFamily()
{
    // Takes the first installed family in order of preference and looks it up once; fonts
    // installed later are not noticed.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const QString& wanted :
             {QStringLiteral("SF Pro Display"), QStringLiteral("SF Pro Text"), QStringLiteral("Avenir Next")})
            if (installed.contains(wanted))
                return wanted;
        return QStringLiteral("Inter");
    }();
    return family;
}

double LumoMark::lift() const { return 1 + Style::hoverLift * m_hover.value(); }

PebbleBreath LumoMark::breath() const
{
    if (Platform::Appearance::shared().reduceMotion())
        return PebbleBreath::still();
    return PebbleBreath::at(m_clock.currentDateTime());
}

QFont LumoMark::captionFont() const
{
    QFont font = this->font();
    font.setPointSizeF(Style::captionSize);
    font.setWeight(QFont::Normal);
    return font;
}

QFont LumoMark::wordFont() const
{
    QFont font(wordFontFamily());
    const double size = m_size == Size::medium ? Style::mediumWordSize : Style::smallWordSize;
    font.setPointSizeF(size);
    font.setWeight(QFont::Bold);
    // Tracking is a share of the font size, so both sizes of the mark keep the same proportions.
    font.setLetterSpacing(QFont::AbsoluteSpacing, Style::wordTracking * size);
    return font;
}

// Adds up the same advances and gaps that paintControl() steps through; a change in one needs the
// same change in the other, or the pebble leaves the capsule.
QSizeF LumoMark::visualSize() const
{
    const double caption = QFontMetricsF(captionFont()).horizontalAdvance(m_partOf);
    const double word = QFontMetricsF(wordFont()).horizontalAdvance(QStringLiteral("Lumo"));
    return QSizeF(caption + Style::spacing + word + Style::pebbleSpacing + pebbleFrame() + 2 * Style::capsuleReachX,
                  contentHeight() + 2 * Style::capsuleReachY);
}

QPainterPath LumoMark::hitShape() const { return Shape::capsule().path(visualRect()); }

void LumoMark::paintControl(QPainter& painter, const QRectF& rect)
{
    const DashboardPalette palette = paletteOf(this);
    const double factor = lift();
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_hover.value() > 0)
        BramwickUI::Painting::fill(painter, Shape::capsule(), rect, withOpacity(palette.hover, m_hover.value()));
    const QRectF content =
        rect.adjusted(Style::capsuleReachX, Style::capsuleReachY, -Style::capsuleReachX, -Style::capsuleReachY);
    double x = content.left();
    const auto drawText = [&](const QString& text, const QFont& font, const QColor& color) {
        const QFontMetricsF metrics(font);
        painter.setFont(font);
        painter.setPen(brightened(color, factor));
        // Centres the text's ascent and descent on the content's middle: with ascent 12, descent 4
        // and a centre at 20, the baseline is 24 and the text spans 12 to 28.
        const double baseline = content.center().y() + (metrics.ascent() - metrics.descent()) / 2;
        painter.drawText(QPointF(x, baseline), text);
        x += metrics.horizontalAdvance(text);
    };
    drawText(m_partOf, captionFont(), palette.muted);
    x += Style::spacing;
    drawText(QStringLiteral("Lumo"), wordFont(), palette.text);
    x += Style::pebbleSpacing;
    // A scheme set in the widget's environment wins over the application's appearance.
    const std::optional<ColorScheme> asked = Environment::of(this).colorScheme();
    const bool dark = asked ? *asked == ColorScheme::dark : Platform::Appearance::shared().dark();
    const LumoPebble pebble{m_size == Size::medium, factor, dark};
    pebble.paint(painter, QPointF(x + pebbleFrame() / 2, content.center().y()), breath());
}

bool LumoMark::exposed() const
{
    return isVisible() && !(window()->windowState() & Qt::WindowMinimized) && !visibleRegion().isEmpty();
}

QRect LumoMark::pebbleArea() const
{
    // Starts one pebble spacing early and runs to the widget's right edge, leaving room around the
    // pebble; the text to the left is not redrawn.
    const double left = visualRect().right() - Style::capsuleReachX - pebbleFrame() - Style::pebbleSpacing;
    return QRectF(left, 0, width() - left, height()).toAlignedRect() & rect();
}

void LumoMark::scheduleTick()
{
    // An empty handle counts as cancelled, so this test means that no tick is pending and keeps
    // repeated calls from starting a second chain.
    if (!m_tick.isCancelled() || Platform::Appearance::shared().reduceMotion())
        return;
    // It keeps ticking while shown, so a mark scrolled back into view breathes again; only the
    // pebble is drawn again, and only where it can be seen.
    m_tick = m_clock.schedule(Style::tick, [this] {
        // Clears the handle of the tick that has just fired; otherwise the call below would take
        // it for a pending one and the ticking would end.
        m_tick = {};
        if (exposed())
            update(pebbleArea());
        scheduleTick();
    });
}

void LumoMark::showEvent(QShowEvent* event)
{
    DashboardControl::showEvent(event);
    scheduleTick();
}

void LumoMark::hideEvent(QHideEvent* event)
{
    m_tick.cancel();
    DashboardControl::hideEvent(event);
}

void LumoMark::openProductPage()
{
    // Opens nothing when httpsURL() yields no address.
    if (const std::optional<QUrl> url = DodiZavudiKit::SettingsLinks::httpsURL(QStringLiteral(DZ_PRODUCT_PAGE)))
        m_workspace.open(*url);
}

} // namespace DodiZavudiUI
