/*
 * Lays out and paints a card surface whose border can change under the pointer. Enter and leave
 * events go through setHovered(), which records the state and gives the fade its target. Painting
 * then mixes the plain and lit border colours by the fade's current value, while borderColor()
 * answers from the hover flag alone and so reports the end colour at once.
 */
#include "BramwickUI/Cards/Card.h"

#include "BramwickUI/Environment.h"
#include "BramwickUI/Fade.h"
#include "BramwickUI/Painting.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUICore/Colour/BW.h"

#include <QPainter>

namespace BramwickUI {

namespace BW = BramwickUICore::BW;

namespace {

// The content at the top-leading corner, as tall as it needs at its width. An alignment of the
// layout would size it by its size hint, which counts a wrapping text as one line.
class TopLeadingLayout : public QVBoxLayout {
public:
    using QVBoxLayout::QVBoxLayout;

    void setGeometry(const QRect& rect) override
    {
        // Content that expands takes the whole card in that direction.
        const Qt::Orientations expanding = expandingDirections();
        // Without horizontal expansion the content keeps its hinted width, cut to the card: a hint
        // of 120 in a 300-wide card gives 120, a hint of 400 gives 300.
        const int width = expanding & Qt::Horizontal ? rect.width() : qMin(sizeHint().width(), rect.width());
        // The height must be asked for at the width just chosen, because wrapping text grows
        // taller as it gets narrower.
        const int needed = hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
        const int height = expanding & Qt::Vertical ? rect.height() : qMin(needed, rect.height());
        QVBoxLayout::setGeometry(QRect(rect.topLeft(), QSize(width, height)));
    }
};

} // namespace

Card::Card(bool hoverBorder, const QMargins& padding, QWidget* parent)
    : QWidget(parent), m_hoverBorder(hoverBorder), m_layout(new TopLeadingLayout(this)),
      m_fade(new Fade(this, CardStyle::hoverDuration))
{
    m_layout->setContentsMargins(padding);
    m_layout->setSpacing(0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

Card* Card::withHoverColor(std::optional<DynamicColor> hoverColor, const QMargins& padding, QWidget* parent)
{
    // The presence of a colour decides whether there is a hover border, so the accent fallback in
    // litColor() serves cards constructed directly with hoverBorder set.
    auto* card = new Card(hoverColor.has_value(), padding, parent);
    card->m_hoverColor = hoverColor;
    return card;
}

DynamicColor Card::borderColor() const
{
    if (m_hoverBorder && m_hovered)
        return litColor();
    return BW::line();
}

DynamicColor Card::litColor() const
{
    return m_hoverColor.value_or(Environment::of(this).bramwickTheme().accent.opacity(CardStyle::hoverAccentOpacity));
}

void Card::enterEvent(QEnterEvent* event)
{
    setHovered(true);
    QWidget::enterEvent(event);
}

void Card::leaveEvent(QEvent* event)
{
    setHovered(false);
    QWidget::leaveEvent(event);
}

void Card::setHovered(bool hovered)
{
    // A card without a hover border never becomes hovered, so isHovered() stays false for it even
    // under the pointer.
    if (!m_hoverBorder)
        return;
    m_hovered = hovered;
    m_fade->setTarget(hovered);
}

void Card::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Shape shape = Shape::rounded(BW::cardRadius());
    const QRectF box(rect());
    Painting::fill(painter, shape, box, resolved(BW::graphite(), this));
    QColor border = resolved(BW::line(), this);
    if (m_hoverBorder)
        border = Painting::mix(border, resolved(litColor(), this), m_fade->value());
    Painting::strokeInside(painter, shape, box, CardStyle::borderWidth, border);
}

} // namespace BramwickUI
