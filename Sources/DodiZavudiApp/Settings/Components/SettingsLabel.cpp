/*
 * Provides the text label of the settings pages and the helper that lets a widget's height depend
 * on its width. A label stores a colour function instead of a fixed colour; paintEvent() calls it
 * with the label itself and copies the result into the palette before QLabel draws.
 */
#include "DodiZavudiApp/Settings/Components/SettingsLabel.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUICore/Text/CSSFont.h"

#include <QLayout>

namespace DodiZavudiApp {

namespace Tokens = BramwickTokens::FamilyTokens;

void followsWidth(QWidget* widget)
{
    // A layout without such children answers no height for a width, which a parent reads as none.
    if (widget->layout() && !widget->layout()->hasHeightForWidth())
        return;
    // The flag is only set here, never cleared, so calling this again after children change is
    // harmless.
    QSizePolicy policy = widget->sizePolicy();
    policy.setHeightForWidth(true);
    widget->setSizePolicy(policy);
}

SettingsLabel::SettingsLabel(const QString& text, qreal size, QFont::Weight weight, Colour colour, QWidget* parent)
    : QLabel(parent), m_colour(std::move(colour))
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFont(BramwickUICore::systemFont(size, weight));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

SettingsLabel::Colour SettingsLabel::primary() { return BramwickUI::FamilyTextLine::token(Tokens::text); }

SettingsLabel::Colour SettingsLabel::secondary() { return BramwickUI::FamilyTextLine::token(Tokens::textSecondary); }

BramwickUICore::DynamicColor SettingsLabel::secondaryColour()
{
    using BramwickTokens::ColorScheme;
    // Both scheme values are passed on together, because a static method has no widget to take the
    // scheme from.
    return BramwickUICore::DynamicColor::following(Tokens::textSecondary.color(ColorScheme::dark),
                                                   Tokens::textSecondary.color(ColorScheme::light));
}

void SettingsLabel::setSelectable(bool selectable)
{
    setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                       : Qt::NoTextInteraction);
}

void SettingsLabel::setColour(Colour colour)
{
    m_colour = std::move(colour);
    // A repaint is enough, as paintEvent() picks up the new function.
    update();
}

QSize SettingsLabel::minimumSizeHint() const
{
    const QSize least = QLabel::minimumSizeHint();
    if (!wordWrap())
        return least;
    const QMargins margins = contentsMargins();
    // With a line height of 16 and margins of 2 above and below, the minimum is 20, however many
    // lines the text wraps onto.
    return {least.width(), fontMetrics().height() + margins.top() + margins.bottom()};
}

void SettingsLabel::paintEvent(QPaintEvent* event)
{
    // The scheme is only known through the parent chain, so the colour is taken where it is drawn.
    const QColor wanted = m_colour(this);
    // Changing the palette asks for another repaint, so without this check each paint would lead
    // to the next one.
    if (palette().color(QPalette::WindowText) != wanted) {
        QPalette shown = palette();
        shown.setColor(QPalette::WindowText, wanted);
        shown.setColor(QPalette::Text, wanted);
        setPalette(shown);
    }
    QLabel::paintEvent(event);
}

} // namespace DodiZavudiApp
