/*
 * Implements a capsule button whose colours depend on its kind, on being enabled and on a hover
 * blend. colors() and opacity() are pure lookups; paintEvent asks for the resting and the hot set
 * and mixes them by the fade's current value. State changes only move the fade's target, and the
 * fade supplies the steps between. Title and symbol feed both the size hint and the painting, so
 * their setters invalidate the two together.
 */
#include "BramwickUI/Controls/CockpitButton.h"

#include "BramwickUI/Environment.h"
#include "BramwickUI/Fade.h"
#include "BramwickUI/Painting.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Text/TextLine.h"
#include "BramwickUICore/Colour/BW.h"
#include "Platform/SymbolImages.h"

#include <QPainter>

#include <cmath>

namespace BramwickUI {

namespace BW = BramwickUICore::BW;

CockpitButtonStyle cockpitButton(ButtonKind kind, bool small, bool wide) { return {kind, small, wide}; }

// Only solid has a separate disabled set; ghost and warn ignore enabled and rely on the lower
// opacity. For ghost, hot changes just the border, for warn just the background.
CockpitButtonStyle::Colors CockpitButtonStyle::colors(ButtonKind kind, bool enabled, bool hot,
                                                      const BramwickTheme& theme)
{
    const DynamicColor clear = DynamicColor::fixed(Qt::transparent);
    switch (kind) {
    case ButtonKind::solid:
        // Returns the same set for either value of hot, so a hover blend has no visible effect on
        // a disabled solid button.
        if (!enabled)
            return {BW::mist(), clear, BW::line()};
        return {BW::void_(), hot ? theme.accentHover : theme.accent, clear};
    case ButtonKind::ghost:
        return {BW::bone(), clear, hot ? BW::mist() : BW::line()};
    case ButtonKind::warn:
        return {BW::amber(), hot ? BW::amber().opacity(0.12) : clear, BW::amber().opacity(0.55)};
    }
    // Reached only by a value outside the enumerators.
    return {};
}

double CockpitButtonStyle::opacity(bool enabled, bool pressed)
{
    // Disabled is tested first, so it wins over pressed: 0.45, not 0.8.
    if (!enabled)
        return disabledOpacity;
    return pressed ? pressedOpacity : 1;
}

CockpitButton::CockpitButton(const QString& title, const CockpitButtonStyle& style, QWidget* parent)
    : ClickableControl(parent), m_title(title), m_style(style),
      m_hover(new Fade(this, CockpitButtonStyle::hoverDuration))
{
    setAccessibleName(title);
    setPointingHand(true);
    setSizePolicy(style.wide ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CockpitButton::setTitle(const QString& title)
{
    // Callers set the title on every refresh; an unchanged one must not lay the header out again.
    if (title == m_title)
        return;
    m_title = title;
    setAccessibleName(title);
    // The size hint depends on the title, so the layout has to ask for it again; update() alone
    // would repaint at the old size.
    updateGeometry();
    update();
}

void CockpitButton::setSymbol(const QString& name)
{
    m_symbol = name;
    updateGeometry();
    update();
}

// The symbol's square and the gap after it.
qreal CockpitButton::symbolWidth() const { return m_symbol.isEmpty() ? 0 : m_style.fontSize() + 5; }

QSize CockpitButton::sizeHint() const
{
    // The symbol's share is rounded up, 18.5 to 19, so the title never loses a fraction of its
    // room to it.
    return TextLine::paddedSize(m_style.css(), m_title, m_style.horizontalPadding(), m_style.verticalPadding()) +
           QSize(int(std::ceil(symbolWidth())), 0);
}

QPainterPath CockpitButton::hitShape() const { return Shape::capsule().path(QRectF(rect())); }

void CockpitButton::stateChanged()
{
    // Starts the blend towards the new state; the repaint below is still needed for changes
    // without a fade, such as pressed or disabled.
    m_hover->setTarget(isHot());
    update();
}

void CockpitButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const BramwickTheme theme = Environment::of(this).bramwickTheme();
    const auto rest = CockpitButtonStyle::colors(m_style.kind, isEnabled(), false, theme);
    const auto hot = CockpitButtonStyle::colors(m_style.kind, isEnabled(), true, theme);
    const qreal t = m_hover->value();
    // Colours are resolved for this widget before mixing, because the blend works on concrete
    // colours.
    auto pick = [&](const DynamicColor& from, const DynamicColor& to) {
        return Painting::mix(resolved(from, this), resolved(to, this), t);
    };
    // Applies to everything drawn until it is reset, so fill, border, symbol and title dim
    // together.
    painter.setOpacity(CockpitButtonStyle::opacity(isEnabled(), isPressed()));
    const QRectF box(rect());
    Painting::fill(painter, Shape::capsule(), box, pick(rest.background, hot.background));
    Painting::strokeInside(painter, Shape::capsule(), box, CockpitButtonStyle::borderWidth,
                           pick(rest.border, hot.border));
    const QColor foreground = pick(rest.foreground, hot.foreground);
    QRectF content = box.adjusted(m_style.horizontalPadding(), m_style.verticalPadding(), -m_style.horizontalPadding(),
                                  -m_style.verticalPadding());
    if (!m_symbol.isEmpty()) {
        const qreal side = m_style.fontSize();
        Platform::SymbolImages::paint(painter, QRectF(content.left(), content.center().y() - side / 2, side, side),
                                      m_symbol, m_style.css().weight, foreground);
        // Moves the left edge past symbol and gap, so the title is centred in what remains and not
        // in the whole capsule. On a wide button the symbol therefore stays at the left padding.
        content.setLeft(content.left() + symbolWidth());
    }
    TextLine::paint(painter, m_style.css(), content, m_title, foreground, Qt::AlignHCenter);
    // Restored so that the focus ring is drawn at full strength even while the button is pressed.
    painter.setOpacity(1);
    paintFocusRing(painter, hitShape());
}

} // namespace BramwickUI
