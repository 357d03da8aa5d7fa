/*
 * Draws the hover tip on a child widget of the window that is larger than the visible card.
 * showText sizes and places it and starts the fade in, hideText starts the fade out, and
 * paintEvent draws at the fade's current opacity. Both showText and paintEvent work out the card's
 * size from the font and padding, so the two sums must change together.
 */
#include "BramwickUI/Family/DayBandTip.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Painting.h"
#include "BramwickUICore/Text/CSSFont.h"

#include <QFontMetrics>
#include <QPainter>

namespace BramwickUI {

namespace Tokens = BramwickTokens::FamilyTokens;

namespace {
constexpr int padX = 10, padY = 8;
// Room for the shadow around the card; the card sits at this offset inside the widget.
constexpr int shadowRoom = 40;
} // namespace

DayBandTip::DayBandTip(QWidget* window, AnimationClock& clock)
    : QWidget(window), m_fade(this, std::chrono::milliseconds(120), clock)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(BramwickUICore::systemFont(12, QFont::Normal));
    hide();
}

void DayBandTip::showText(const QString& text, QPoint place)
{
    m_text = text;
    const QFontMetrics metrics(font());
    const QSize card(metrics.horizontalAdvance(text) + 2 * padX, metrics.height() + 2 * padY);
    // The given point is the card's corner, not the widget's: (200, 100) puts the widget at (160,
    // 60) and the card 40 further in. The extra 24 lie below the card, the way the shadow is
    // offset.
    setGeometry(QRect(place - QPoint(shadowRoom, shadowRoom), card + QSize(2 * shadowRoom, 2 * shadowRoom + 24)));
    show();
    raise();
    m_fade.setTarget(true);
    update();
}

void DayBandTip::hideText()
{
    // The widget stays visible to paint its fade out; it is hidden here only when nothing of it
    // shows any more.
    m_fade.setTarget(false);
    if (m_fade.value() <= 0)
        hide();
}

void DayBandTip::paintEvent(QPaintEvent*)
{
    if (m_fade.value() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_fade.value());
    const QFontMetrics metrics(font());
    const QRectF card(shadowRoom, shadowRoom, metrics.horizontalAdvance(m_text) + 2 * padX,
                      metrics.height() + 2 * padY);
    const bool dark = drawsDark(this);
    const quint32 word = Tokens::text.light; // the light text colour shades both schemes
    // Red, green and blue sit in the top three bytes; the lowest is dropped because the alpha is
    // set separately.
    QColor shadow((word >> 24) & 0xFF, (word >> 16) & 0xFF, (word >> 8) & 0xFF);
    shadow.setAlphaF(dark ? 0.55 : 0.14);
    // Radii and offsets scaled into the room the widget keeps around the card.
    Painting::drawShadow(painter, card, Shape::rounded(8), dark ? 15 : 12.5, QPointF(0, dark ? 12 : 9), shadow);
    Painting::fill(painter, Shape::rounded(8), card, tokenColor(Tokens::card, this));
    Painting::strokeInside(painter, Shape::rounded(8), card, 1, tokenColor(Tokens::line, this));
    painter.setPen(tokenColor(Tokens::text, this));
    painter.drawText(card.adjusted(padX, padY, -padX, -padY), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     m_text);
}

} // namespace BramwickUI
