/*
 * Paints the family's buttons, switch and card by hand. Colours are looked up from tokens inside
 * each paint, so a repaint is enough to pick up a changed appearance. Size hints and paint code
 * use the same fixed measures for padding, track and icon, so a number changed in one must be
 * changed in the other. The clickable controls also give a hit shape matching the outline they
 * fill, and the controls draw their focus ring last, on top of everything else.
 */
#include "BramwickUI/Family/FamilyControls.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Family/FamilyGlass.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Painting.h"
#include "BramwickUICore/Family/EaseInEaseOut.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "Platform/Appearance.h"
#include "Platform/SymbolImages.h"

#include <QFontMetricsF>
#include <QPainter>

namespace BramwickUI {

namespace Tokens = BramwickTokens::FamilyTokens;
using BramwickUICore::FamilyStyle::controlOpacity;

namespace {
QColor withOpacity(QColor colour, double opacity)
{
    // Multiplies the alpha already in the colour instead of replacing it: a token at 0.5 with
    // opacity 0.07 ends at 0.035.
    colour.setAlphaF(colour.alphaF() * opacity);
    return colour;
}

QFont capsuleFont(CapsuleKind kind)
{
    return BramwickUICore::systemFont(12.5, kind == CapsuleKind::primary ? QFont::DemiBold : QFont::Medium);
}

// The faint square under a hovered icon button: 7 % of the text colour in dark, 5 % in light.
QColor hoverTint(const ClickableControl* control)
{
    if (!control->isHot())
        return Qt::transparent;
    return withOpacity(tokenColor(Tokens::text, control), drawsDark(control) ? 0.07 : 0.05);
}
} // namespace

CapsuleButtonStyle::CapsuleButtonStyle(const QString& title, CapsuleKind kind, QWidget* parent)
    : ClickableControl(parent), m_title(title), m_kind(kind)
{
    // sizeHint() measures with the widget's font, so the font must be set here and not only on the
    // painter.
    setFont(capsuleFont(kind));
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CapsuleButtonStyle::setTitle(const QString& title)
{
    m_title = title;
    setAccessibleName(title);
    // The width depends on the title, so the layout has to ask for the size hint again; update()
    // alone would repaint the new text in the old width.
    updateGeometry();
    update();
}

BramwickUICore::CapsuleLook CapsuleButtonStyle::look() const
{
    return BramwickUICore::FamilyStyle::capsule(m_kind, drawsDark(this), Platform::Appearance::shared().highContrast());
}

QSize CapsuleButtonStyle::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // 28 is twice the 14 points at the sides and 12 twice the 6 above and below. Rounding up keeps
    // the text from being cut: an advance of 50.3 gives 78.3, so 79.
    return QSize(qCeil(metrics.horizontalAdvance(m_title) + 28), qCeil(metrics.height() + 12));
}

QPainterPath CapsuleButtonStyle::hitShape() const { return Shape::capsule().path(QRectF(rect())); }

void CapsuleButtonStyle::paintEvent(QPaintEvent*)
{
    const BramwickUICore::CapsuleLook capsule = look();
    QPainter painter(this);
    // The painter's opacity multiplies with the fill and border opacities below, so a disabled or
    // pressed button fades as a whole.
    painter.setOpacity(controlOpacity(isEnabled(), isPressed()));
    const QRectF box(rect());
    Painting::fill(painter, Shape::capsule(), box, withOpacity(tokenColor(capsule.fill, this), capsule.fillOpacity));
    if (capsule.border)
        Painting::strokeInside(painter, Shape::capsule(), box, 1,
                               withOpacity(tokenColor(*capsule.border, this), capsule.borderOpacity));
    painter.setFont(font());
    painter.setPen(tokenColor(capsule.foreground, this));
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, m_title);
    // The ring's path is inset by one point on each side, which keeps it off the widget's edge,
    // where painting is clipped.
    paintFocusRing(painter, Shape::capsule().path(box.adjusted(1, 1, -1, -1)));
}

FamilyToggleStyle::FamilyToggleStyle(const QString& label, bool on, QWidget* parent, AnimationClock& clock)
    : ToggleControl(label, on, {std::chrono::milliseconds(150), BramwickUICore::easeInEaseOutCurve()}, parent, clock)
{
    setFont(BramwickUICore::systemFont(13, QFont::Normal));
}

QSize FamilyToggleStyle::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Label, 8 points of gap and the 32 point track. A label 100.2 wide gives 141, and a font
    // lower than 18 still leaves room for the track.
    return QSize(qCeil(metrics.horizontalAdvance(label()) + 8 + 32), qMax(18, qCeil(metrics.height())));
}

void FamilyToggleStyle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(isEnabled() ? 1.0 : 0.45);
    // The track sits at the right edge and is centred vertically: in a row 24 high it starts at y
    // = 3. Extra width goes between label and track.
    const QRectF track(width() - 32, (height() - 18) / 2.0, 32, 18);
    painter.setFont(font());
    painter.setPen(tokenColor(Tokens::text, this));
    painter.drawText(QRectF(0, 0, track.left() - 8, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     label());
    Painting::fill(painter, Shape::capsule(), track, tokenColor(isOn() ? Tokens::accent : Tokens::card2, this));
    // Only the off state gets an outline. The save and restore pair keeps its pen, brush and
    // render hint away from the knob and the focus ring.
    if (!isOn()) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(tokenColor(Tokens::textSecondary, this), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(Shape::capsule().path(track));
        painter.restore();
    }
    // The knob keeps 2 points from the track's ends, which leaves 32 - 4 - 14 = 14 points of
    // travel. Position 0 puts its left edge at 2 and position 1 at 16, so its right edge is then
    // at 30. Values between come from the running animation.
    const qreal knobX = track.left() + 2 + knobPosition() * (track.width() - 4 - 14);
    Painting::fill(painter, Shape::circle(), QRectF(knobX, track.top() + 2, 14, 14),
                   tokenColor(isOn() ? Tokens::onAccent : Tokens::textSecondary, this));
    paintFocusRing(painter, Shape::rounded(6).path(QRectF(rect()).adjusted(1, 1, -1, -1)));
}

FamilyCard::FamilyCard(const QMargins& padding, QWidget* parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this)), m_spotlight(new FamilySpotlight(this, 12))
{
    m_layout->setContentsMargins(padding);
    // Rows touch unless the caller adds its own spacing through contentLayout().
    m_layout->setSpacing(0);
}

void FamilyCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF box(rect());
    FamilyGlass::paint(painter, box, FamilyGlassKind::card, 12, tokenColor(Tokens::card, this), this);
    // The glass border replaces the hairline, so just one of the two edges is drawn. The spotlight
    // comes last and lies over both glass and border.
    if (familyLightActive(this)) {
        FamilyGlass::paintBorder(painter, box, FamilyGlassKind::card, 12, this);
        m_spotlight->paint(painter);
    } else {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(tokenColor(Tokens::line, this), 1));
        painter.setBrush(Qt::NoBrush);
        // A 1 point pen is centred on its path, so the half point inset keeps the line inside the
        // box: for a width of 100 it covers 0 to 1 and 99 to 100.
        painter.drawPath(Shape::rounded(12).path(box.adjusted(0.5, 0.5, -0.5, -0.5)));
    }
}

FamilyToolbarIconStyle::FamilyToolbarIconStyle(const QString& symbol, const QString& label, QWidget* parent)
    : ClickableControl(parent), m_symbol(symbol)
{
    setAccessibleName(label);
    setToolTip(label);
    // Called from a constructor, sizeHint() resolves to this class's version; an override in a
    // subclass would not affect the fixed size.
    setFixedSize(sizeHint());
}

QColor FamilyToolbarIconStyle::hoverFill() const { return hoverTint(this); }

QPainterPath FamilyToolbarIconStyle::hitShape() const { return Shape::rounded(8).path(QRectF(rect())); }

void FamilyToolbarIconStyle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(controlOpacity(isEnabled(), isPressed()));
    Painting::fill(painter, Shape::rounded(8), QRectF(rect()), hoverFill());
    // The symbol's 18 points and 5 on each side make up the 28 of sizeHint().
    Platform::SymbolImages::paint(painter, QRectF(5, 5, 18, 18), m_symbol, QFont::Normal,
                                  tokenColor(Tokens::text, this));
    // The ring is inset by 1 point, so its radius is 7 instead of 8 to stay parallel to the hover
    // square's corners.
    paintFocusRing(painter, Shape::rounded(7).path(QRectF(rect()).adjusted(1, 1, -1, -1)));
}

FamilyEnlargeButton::FamilyEnlargeButton(const QString& label, QWidget* parent) : ClickableControl(parent)
{
    setPointingHand(true);
    setAccessibleName(label);
    setToolTip(label);
    setFixedSize(sizeHint());
}

QColor FamilyEnlargeButton::glyphColour() const
{
    // The arrows brighten from the secondary to the full text colour together with the hover
    // square, as both depend on isHot().
    return tokenColor(isHot() ? Tokens::text : Tokens::textSecondary, this);
}

QColor FamilyEnlargeButton::hoverFill() const { return hoverTint(this); }

QPainterPath FamilyEnlargeButton::hitShape() const
{
    QPainterPath path;
    // paintEvent() fills this same path, so the hover square and the hit shape cannot drift apart.
    path.addRoundedRect(QRectF(rect()), 6, 6);
    return path;
}

void FamilyEnlargeButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(controlOpacity(isEnabled(), isPressed()));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(hitShape(), hoverFill());
    // U+2922 at 14.4 points: a diagonal from lower left to upper right with a head at each end.
    const QPointF centre = QRectF(rect()).center();
    // Half the diagonal's extent on each axis, 4.608. Around the centre (12, 12) the line runs
    // from (7.392, 16.608) to (16.608, 7.392); y grows downwards, so the upper end has the smaller
    // y.
    const qreal reach = 14.4 * 0.32;
    const QPointF upper = centre + QPointF(reach, -reach);
    const QPointF lower = centre + QPointF(-reach, reach);
    // Each head has two arms of 3.456, one horizontal and one vertical, that point back from the
    // tip towards the centre. At the upper tip they end at (13.152, 7.392) and (16.608, 10.848).
    const qreal head = 14.4 * 0.24;
    painter.setPen(QPen(glyphColour(), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(lower, upper);
    painter.drawPolyline(QPolygonF({upper + QPointF(-head, 0), upper, upper + QPointF(0, head)}));
    painter.drawPolyline(QPolygonF({lower + QPointF(head, 0), lower, lower + QPointF(0, -head)}));
    paintFocusRing(painter, Shape::rounded(5).path(QRectF(rect()).adjusted(1, 1, -1, -1)));
}

} // namespace BramwickUI
