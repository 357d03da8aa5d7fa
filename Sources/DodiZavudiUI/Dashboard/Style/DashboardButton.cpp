#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"

#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/KeyboardInputTracker.h"

#include <QPainter>

namespace DodiZavudiUI {

DashboardButton::DashboardButton(ButtonLabel label, ButtonStyle style, std::function<void()> action, QWidget* parent)
    : DashboardControl(parent), m_label(std::move(label)), m_style(style)
{
    setAction(std::move(action));
    setAccessibleName(m_label.text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DashboardButton::setLabel(ButtonLabel label)
{
    m_label = std::move(label);
    if (!m_label.text.isEmpty())
        setAccessibleName(m_label.text);
    updateGeometry();
    update();
}

void DashboardButton::setStyle(ButtonStyle style)
{
    m_style = style;
    updateGeometry();
    update();
}

void DashboardButton::ringActivating(Shape shape, DashboardFocusRingStyle ring)
{
    setFocusRing(DashboardFocusRing{shape, ring, [this] { trigger(); }, nullptr});
}

void DashboardButton::paintControl(QPainter& painter, const QRectF& rect)
{
    ButtonLook::paint(painter, m_style, rect, m_label, {isHovered(), isPressed(), controlEnabled()}, paletteOf(this));
}

QPainterPath DashboardButton::hitShape() const { return ButtonLook::shape(m_style).path(visualRect()); }

DashboardIconButton::DashboardIconButton(QString glyph, QString label, std::optional<int> focusRequest,
                                         std::function<void()> action, QWidget* parent)
    : DashboardButton(ButtonLabel::of(std::move(glyph)), IconButtonStyle{}, std::move(action), parent)
{
    setPointingHand(true);
    setFocusRing(DashboardFocusRing{IconButtonStyle::shape(), DashboardFocusRingStyle::cursor, [this] { trigger(); },
                                    [this](bool) { update(); }});
    setFocusRequest(focusRequest);
    setToolTip(label);
    setAccessibleName(label);
}

bool DashboardIconButton::highlighted() const
{
    return isHovered() || (hasFocus() && KeyboardInputTracker::shared().lastInputWasKeyboard());
}

void DashboardIconButton::paintControl(QPainter& painter, const QRectF& rect)
{
    ButtonLook::paint(painter, IconButtonStyle{highlighted()}, rect, label(),
                      {isHovered(), isPressed(), controlEnabled()}, paletteOf(this));
}

} // namespace DodiZavudiUI
