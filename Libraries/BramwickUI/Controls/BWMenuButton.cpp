/*
 * Sizes and draws a capsule button that pops up a QMenu beneath itself. sizeHint and paintEvent
 * walk the same row (padding, icon, gap, title, gap, chevron, padding) from the same constants, so
 * a change to the layout in one has to be matched in the other. Hover is read while painting and
 * picks the stronger fill and the other ink.
 */
#include "BramwickUI/Controls/BWMenuButton.h"

#include "BramwickUI/Environment.h"
#include "BramwickUI/Painting.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Text/TextLine.h"
#include "BramwickUICore/Colour/BW.h"
#include "Platform/SymbolImages.h"

#include <QMenu>
#include <QPainter>
#include <QtMath>

namespace BramwickUI {

using S = BWMenuButtonStyle;

BWMenuButton::BWMenuButton(const QString& title, const QString& systemImage, QMenu* items, QWidget* parent)
    : ClickableControl(parent), m_title(title), m_systemImage(systemImage), m_items(items)
{
    // Makes the button the menu's owner. The menu's own window flags are passed along because the
    // one-argument setParent clears the window type, which would turn the popup into an embedded
    // child.
    m_items->setParent(this, m_items->windowFlags());
    setAccessibleName(title);
    setPointingHand(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // popup() expects screen coordinates; (0, height()) is the button's lower left corner.
    connect(this, &ClickableControl::clicked, this, [this] { m_items->popup(mapToGlobal(QPoint(0, height()))); });
}

QSize BWMenuButton::sizeHint() const
{
    // Apart from the title this comes to 55 (11 + 6 + 6 + 8 + 24), so a title 60.2 wide gives
    // 115.2, rounded up to 116 so that it is not cut.
    const qreal width = S::iconSize + S::spacing + TextLine::width(S::css(), m_title) + S::spacing + S::chevronSize +
                        2 * S::horizontalPadding;
    return QSize(qCeil(width), qCeil(TextLine::height(S::css()) + 2 * S::verticalPadding));
}

QPainterPath BWMenuButton::hitShape() const { return Shape::capsule().path(QRectF(rect())); }

void BWMenuButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const BramwickTheme theme = Environment::of(this).bramwickTheme();
    const QRectF box(rect());
    Painting::fill(painter, Shape::capsule(), box,
                   resolved(theme.accent.opacity(isHovered() ? S::hoveredFill : S::fill), this));
    Painting::strokeInside(painter, Shape::capsule(), box, 1, resolved(theme.accent.opacity(S::outline), this));
    const QColor ink = resolved(isHovered() ? theme.accentHover : theme.accent, this);
    qreal x = S::horizontalPadding;
    const qreal mid = box.center().y();
    Platform::SymbolImages::paint(painter, QRectF(x, mid - S::iconSize / 2, S::iconSize, S::iconSize), m_systemImage,
                                  QFont::Bold, ink);
    x += S::iconSize + S::spacing;
    const qreal titleWidth = TextLine::width(S::css(), m_title);
    TextLine::paint(painter, S::css(), QRectF(x, 0, titleWidth, height()), m_title, ink);
    x += titleWidth + S::spacing;
    Platform::SymbolImages::paint(painter, QRectF(x, mid - S::chevronSize / 2, S::chevronSize, S::chevronSize),
                                  QStringLiteral("chevron.down"), QFont::Bold,
                                                 resolved(BramwickUICore::BW::mist(), this));
    paintFocusRing(painter, hitShape());
}

} // namespace BramwickUI
