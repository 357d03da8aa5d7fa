/*
 * Draws the labels of a sortable table's header and the row that holds them. Each label keeps the
 * sort state handed to it by setSort and repaints from it, so a single paint settles colour,
 * elision and arrow position together. The row draws a line along its lower edge and, on a context
 * menu request, asks its builder for a menu to pop up.
 */
#include "BramwickUI/Board/SortTableHeader.h"

#include "BramwickUI/Resolve.h"
#include "BramwickUICore/Colour/BW.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "Platform/SymbolImages.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>

namespace BramwickUI {

namespace BW = BramwickUICore::BW;

namespace {

constexpr qreal arrowSize = 8;
constexpr qreal arrowGap = 3;

QFont headerFont()
{
    QFont font = BramwickUICore::font({10.5, QFont::DemiBold, 1.5, 0.06});
    return font;
}

} // namespace

SortHeaderCell::SortHeaderCell(const QString& title, Qt::Alignment alignment, bool sortable, QWidget* parent)
    : ClickableControl(parent), m_title(title), m_alignment(alignment), m_sortable(sortable)
{
    setAccessibleName(title);
    setFocusRingShown(false);
    // A label that cannot sort lets mouse events through to the widget beneath it.
    if (sortable)
        setPointingHand(true);
    else
        setAttribute(Qt::WA_TransparentForMouseEvents);
}

QAccessible::Role SortHeaderCell::accessibleRole() const
{
    return m_sortable ? QAccessible::ColumnHeader : QAccessible::StaticText;
}

void SortHeaderCell::setSort(bool active, bool ascending, const QString& accessibleValue)
{
    m_active = active;
    m_ascending = ascending;
    m_value = accessibleValue;
    update();
}

QString SortHeaderCell::arrowSymbol() const
{
    return m_ascending ? QStringLiteral("chevron.up") : QStringLiteral("chevron.down");
}

void SortHeaderCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = headerFont();
    painter.setFont(font);
    const QColor color = resolved(m_active ? BW::bone() : BW::dim(), this);
    painter.setPen(color);
    const QString title = m_title.toUpper();
    // A sortable column keeps room for the arrow even while it is inactive, so the title neither
    // shifts nor elides differently when the sort moves to another column.
    const qreal arrowRoom = m_sortable ? arrowSize + arrowGap : 0;
    const QFontMetricsF metrics(font);
    const QString shown = metrics.elidedText(title, Qt::ElideRight, std::max<qreal>(width() - arrowRoom, 0));
    const qreal textWidth = metrics.horizontalAdvance(shown);
    const qreal total = textWidth + arrowRoom;
    qreal x = 0;
    if (m_alignment & Qt::AlignHCenter)
        x = (width() - total) / 2;
    else if (m_alignment & Qt::AlignRight)
        x = width() - total;
    // The arrow follows the title in a leading column and leads it otherwise.
    const bool arrowFirst = m_sortable && !(m_alignment & Qt::AlignLeft);
    // Centred in a width of 100 with a title 39 wide, total is 39 + 8 + 3 = 50 and x is 25: the
    // arrow takes 25 to 33 and the text starts at 36.
    const qreal textX = arrowFirst ? x + arrowRoom : x;
    painter.drawText(QRectF(textX, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
    if (m_sortable && m_active) {
        const qreal arrowX = arrowFirst ? x : x + textWidth + arrowGap;
        Platform::SymbolImages::paint(painter, QRectF(arrowX, (height() - arrowSize) / 2, arrowSize, arrowSize),
                                      arrowSymbol(), QFont::Bold, color);
    }
}

SortTableHeader::SortTableHeader(QWidget* parent) : QWidget(parent) {}

void SortTableHeader::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(QRectF(0, height() - 1, width(), 1), resolved(BW::line(), this));
}

void SortTableHeader::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = buildMenu(this);
    if (!menu)
        return;
    // popup returns while the menu is still open, so the menu has to delete itself on closing, and
    // the builder must return a new heap object each time.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace BramwickUI
