/*
 * Maps a tone to a text colour and a border colour, and draws an upper-case label inside a capsule
 * outline with them. The theme is fetched at each paint, and both colours are resolved for this
 * widget only then. Measuring and painting share one font, text and horizontal padding, which
 * keeps the label inside its outline.
 */
#include "BramwickUI/Controls/Pill.h"

#include "BramwickUI/Environment.h"
#include "BramwickUI/Painting.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Text/TextLine.h"
#include "BramwickUICore/Colour/BW.h"

#include <QPainter>

namespace BramwickUI {

namespace BW = BramwickUICore::BW;

DynamicColor PillStyle::foreground(PillTone tone, const BramwickTheme& theme)
{
    switch (tone) {
    case PillTone::plain:
        return BW::mist();
    case PillTone::ok:
        return theme.accent;
    case PillTone::newTone:
        return BW::amber();
    case PillTone::bad:
        return BW::red();
    }
    // Reached only with a value outside the four tones; it gives a default-constructed colour.
    return {};
}

// The border takes the same hue as the text at about half strength, except for plain, which has a
// line colour of its own.
DynamicColor PillStyle::border(PillTone tone, const BramwickTheme& theme)
{
    switch (tone) {
    case PillTone::plain:
        return BW::line();
    case PillTone::ok:
        return theme.accent.opacity(0.45);
    case PillTone::newTone:
        return BW::amber().opacity(0.5);
    case PillTone::bad:
        return BW::red().opacity(0.5);
    }
    return {};
}

Pill::Pill(const QString& text, PillTone tone, QWidget* parent) : QWidget(parent), m_text(text), m_tone(tone)
{
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize Pill::sizeHint() const
{
    // Measures the upper-case text, since that is what gets painted and capitals are usually
    // wider.
    return TextLine::paddedSize(PillStyle::css(), shownText(), PillStyle::horizontalPadding,
                                PillStyle::verticalPadding);
}

void Pill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const BramwickTheme theme = Environment::of(this).bramwickTheme();
    const QRectF box(rect());
    Painting::strokeInside(painter, Shape::capsule(), box, 1, resolved(PillStyle::border(m_tone, theme), this));
    // A pill 60 wide leaves the text 40, from x = 10 to x = 50.
    TextLine::paint(painter, PillStyle::css(),
                    box.adjusted(PillStyle::horizontalPadding, 0, -PillStyle::horizontalPadding, 0), shownText(),
                    resolved(PillStyle::foreground(m_tone, theme), this), Qt::AlignHCenter);
}

} // namespace BramwickUI
