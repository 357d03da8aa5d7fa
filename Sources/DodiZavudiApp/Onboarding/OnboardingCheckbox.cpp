/*
 * Measures and paints a checkbox with a wrapping label beside it. labelRect is the one source of
 * the text's geometry: the height, the size hint and the painting all use it, so the label is
 * drawn in the space that was reserved. The checked state and the animated position come from
 * ToggleControl, and the tick's size and opacity follow that position.
 */
#include "DodiZavudiApp/Onboarding/OnboardingCheckbox.h"

#include "DodiZavudiApp/Onboarding/OnboardingText.h"
#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"
#include "Platform/SymbolImages.h"

#include <QPainter>

namespace DodiZavudiApp {

using namespace Qt::StringLiterals;
namespace Theme = DodiZavudiUI::OnboardingTheme;

namespace {
constexpr qreal box = 18;
constexpr qreal gap = 10;
} // namespace

OnboardingCheckbox::OnboardingCheckbox(bool isOn, const QString& label, QWidget* parent)
    : ToggleControl(label, isOn, BramwickUICore::SpringMath{0.3, 0.5}, parent)
{
    setFont(onboardingFont(13));
    setPointingHand(true);
    // A Tab stop whatever the keyboard access setting, like the window's buttons.
    setFixedFocusPolicy(Qt::TabFocus);
    setMaximumWidth(maxWidth);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag layouts would not ask heightForWidth, and a wrapped label would not get
    // its extra lines.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QRectF OnboardingCheckbox::labelRect(int width) const
{
    const qreal textWidth = width - box - gap;
    // The height of 10000 is just ample room for wrapping. At a width of 300 the text gets 272,
    // starting at 28, and a single line lower than the box still yields 18.
    const QRectF bounds = QFontMetricsF(font()).boundingRect(QRectF(0, 0, textWidth, 10000), Qt::TextWordWrap, label());
    return {box + gap, 0, textWidth, std::max(bounds.height(), box)};
}

QSize OnboardingCheckbox::sizeHint() const
{
    // The 2 spare pixels and the rounding up keep a short label on one line: 100.3 wide gives 131,
    // which leaves 103 for the text. Longer labels stop at maxWidth and wrap.
    const int natural = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(label()) + box + gap + 2));
    const int width = std::min(natural, maxWidth);
    return {width, heightForWidth(width)};
}

int OnboardingCheckbox::heightForWidth(int width) const { return int(std::ceil(labelRect(width).height())); }

void OnboardingCheckbox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel border on whole pixels.
    const QRectF square(0.5, 0.5, box - 1, box - 1);
    const qreal tick = knobPosition();
    // The fill crosses from the field's grey to the accent with the tick.
    QColor fill = isChecked() ? Theme::accent() : Theme::field();
    painter.setPen(isChecked() ? Qt::NoPen : QPen(QColor(255, 255, 255, 64), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(square, 5, 5);
    if (tick > 0.001) {
        painter.save();
        // The tick grows from a fifth of its size to full size. A position beyond 1 enlarges it a
        // little further, while the opacity below is clamped to its valid range.
        const qreal scale = 0.2 + 0.8 * tick;
        painter.translate(square.center());
        painter.scale(scale, scale);
        painter.translate(-square.center());
        painter.setOpacity(std::clamp(tick, 0.0, 1.0));
        const qreal symbol = 10;
        Platform::SymbolImages::paint(
            painter, QRectF(square.center().x() - symbol / 2, square.center().y() - symbol / 2, symbol, symbol),
            u"checkmark"_s, QFont::Black, Theme::accentText());
        // Undoes the tick's scaling and opacity, which would otherwise apply to the label and the
        // focus ring.
        painter.restore();
    }
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(labelRect(width()), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, label());
    if (showsFocusRing()) {
        painter.setPen(QPen(Theme::accent(), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(square.adjusted(-2, -2, 2, 2), 6, 6);
    }
}

} // namespace DodiZavudiApp
