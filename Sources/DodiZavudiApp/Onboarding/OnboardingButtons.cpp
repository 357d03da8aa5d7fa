/*
 * Sizes, paints and wires the onboarding's buttons and text links. The capsule base does the
 * measuring, hit testing and painting from a Look, and the accent and quiet buttons add just their
 * Look and a click action. Press feedback is a spring: the pressed and released signals set its
 * target, each step asks for a repaint, and the paint code applies the current value. Links share
 * none of this and paint their text directly.
 */
#include "DodiZavudiApp/Onboarding/OnboardingButtons.h"

#include "BramwickUICore/Colour/FocusRingContrast.h"
#include "DodiZavudiApp/Onboarding/OnboardingText.h"
#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"

#include <QPainter>
#include <QPainterPath>
#include <QShortcut>

namespace DodiZavudiApp {

namespace Theme = DodiZavudiUI::OnboardingTheme;

// The connections capture this object's address, so it must not be moved or outlived by the
// button's use of it. The capsule button keeps it as a member for that reason.
OnboardingPressStyle::OnboardingPressStyle(QAbstractButton* button) : m_pressed({0.2, 1})
{
    m_pressed.setOnStep([button] { button->update(); });
    QObject::connect(button, &QAbstractButton::pressed, button, [this] { m_pressed.setTarget(1); });
    QObject::connect(button, &QAbstractButton::released, button, [this] { m_pressed.setTarget(0); });
}

void OnboardingPressStyle::apply(QPainter& painter, const QRectF& rect) const
{
    // Moving the centre to the origin and back makes the scaling pull in all sides evenly: at 0.96
    // a button 100 wide is drawn from 2 to 98.
    const QPointF centre = rect.center();
    painter.translate(centre);
    painter.scale(scale(), scale());
    painter.translate(-centre);
    // Multiplies the opacity already set, so the caller must set its own first: 0.5 becomes 0.425
    // at full press. The painter is not restored, so all that is drawn afterwards is scaled and
    // dimmed too.
    painter.setOpacity(painter.opacity() * opacity());
}

OnboardingCapsuleButton::OnboardingCapsuleButton(const QString& title, Look look, QWidget* parent)
    : ClickableControl(parent), m_look(look), m_press(this)
{
    setTitle(title);
    setFont(onboardingFont(look.fontSize, look.weight));
    setPointingHand(true);
    setFixedFocusPolicy(Qt::TabFocus);
    setFocusRingShown(false); // it draws its own ring
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void OnboardingCapsuleButton::setTitle(const QString& title)
{
    setText(title);
    setAccessibleName(title);
}

QColor OnboardingCapsuleButton::focusRingColor(const Look& look)
{
    // The fill is first combined with the window colour behind it, since a translucent fill looks
    // different there. The ring colour is then chosen against both neighbours.
    const QColor fill = BramwickUICore::FocusRingContrast::composite(look.fill, Theme::window());
    return BramwickUICore::FocusRingContrast::ringColor(Theme::accent(), {fill, Theme::window()});
}

QSize OnboardingCapsuleButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // With the accent look's insets of 20 and 8, a label of 60 by 17 gives a button of 100 by 33.
    return {metrics.horizontalAdvance(text()) + 2 * m_look.horizontalInset,
            metrics.height() + 2 * m_look.verticalInset};
}

QPainterPath OnboardingCapsuleButton::hitShape() const
{
    // The same outline as the painted fill, but without the press scaling, so the clickable area
    // does not shrink under the pointer.
    const QRectF bounds = rect();
    QPainterPath capsule;
    capsule.addRoundedRect(bounds, bounds.height() / 2, bounds.height() / 2);
    return capsule;
}

void OnboardingCapsuleButton::setRevealed(qreal revealed)
{
    // Only the opacity depends on this: at 0 the button still keeps its place and size in the
    // layout.
    m_revealed = std::clamp(revealed, 0.0, 1.0);
    update();
}

void OnboardingCapsuleButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    // Both factors combine, so a disabled button that is half revealed is drawn at 0.2. This must
    // come before the press style, which multiplies it.
    painter.setOpacity(m_revealed * (isEnabled() ? 1 : 0.4));
    m_press.apply(painter, bounds);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_look.fill);
    painter.drawRoundedRect(bounds, bounds.height() / 2, bounds.height() / 2);
    painter.setPen(m_look.text);
    painter.setFont(font());
    painter.drawText(bounds, Qt::AlignCenter, text());
    if (hasFocus()) {
        painter.setPen(QPen(focusRingColor(m_look), 2));
        painter.setBrush(Qt::NoBrush);
        // A pen 2 wide straddles its path, so an inset of 1 keeps the whole stroke within the
        // capsule. The radius is taken from the smaller height to keep the ends round.
        const QRectF ring = bounds.adjusted(1, 1, -1, -1);
        painter.drawRoundedRect(ring, ring.height() / 2, ring.height() / 2);
    }
}

OnboardingAccentButton::OnboardingAccentButton(const QString& title, bool enabled, bool isDefault,
                                               std::function<void()> action, QWidget* parent)
    : OnboardingCapsuleButton(title, look(), parent)
{
    setEnabled(enabled);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        // Calling an empty std::function would throw, so a button without an action just does
        // nothing.
        if (action)
            action();
    });
    if (isDefault) {
        // Return anywhere in the window; a disabled or hidden button takes no shortcut.
        m_shortcut = new QShortcut(QKeySequence(Qt::Key_Return), this);
        m_shortcut->setContext(Qt::WindowShortcut);
        // The keypad's Enter is a separate key from Return and needs its own shortcut. isDefault
        // looks only at the Return one.
        auto* enter = new QShortcut(QKeySequence(Qt::Key_Enter), this);
        enter->setContext(Qt::WindowShortcut);
        for (QShortcut* shortcut : {m_shortcut, enter})
            connect(shortcut, &QShortcut::activated, this, [this] {
                // click() by itself ignores a disabled button but not a hidden one. Going through
                // it runs the same action as the mouse.
                if (isEnabled() && isVisible())
                    click();
            });
    }
}

OnboardingCapsuleButton::Look OnboardingAccentButton::look()
{
    // Static because the constructor passes it to the base class before this object exists. The
    // base keeps a copy, so the colours are those read at construction.
    return {14, QFont::DemiBold, Theme::accentText(), Theme::accent(), 20, 8};
}

OnboardingCapsuleButton::Look OnboardingQuietButton::look()
{
    return {12, QFont::Medium, Theme::secondary(), Theme::chip(), 14, 6};
}

OnboardingQuietButton::OnboardingQuietButton(const QString& title, bool enabled, std::function<void()> action,
                                             QWidget* parent)
    : OnboardingCapsuleButton(title, look(), parent)
{
    setEnabled(enabled);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
}

OnboardingLink::OnboardingLink(const QString& title, qreal size, QFont::Weight weight, std::function<void()> action,
                               QWidget* parent)
    : ClickableControl(parent)
{
    setText(title);
    setAccessibleName(title);
    setFont(onboardingFont(size, weight));
    setPointingHand(true);
    setFixedFocusPolicy(Qt::TabFocus);
    setFocusRingShown(false); // focus underlines it
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
}

QSize OnboardingLink::sizeHint() const
{
    const QFontMetrics metrics(font());
    // The 2 extra pixels leave one on each side of the centred text.
    return {metrics.horizontalAdvance(text()) + 2, metrics.height()};
}

void OnboardingLink::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(Theme::accent());
    if (isDown())
        painter.setOpacity(0.7);
    QFont font = painter.font();
    // The underline goes on a copy of the font; changing the widget's own font here would ask for
    // another repaint from within painting.
    font.setUnderline(hasFocus() || isHovered());
    painter.setFont(font);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace DodiZavudiApp
