/*
 * Leaves the grid arithmetic to CSSGridMath and feeds it one height callback, used alike for the
 * size hint, the height for a width and the final placement, so measuring and placing rest on the
 * same item heights.
 */
#include "BramwickUI/Layout/CSSGrid.h"

#include <QWidget>
#include <QtMath>

namespace BramwickUI {

using BramwickUICore::CSSGridMath;

CSSGrid::CSSGrid(const CSSGridOptions& options, QWidget* parent) : ItemListLayout(parent), m_options(options)
{
    setContentsMargins(0, 0, 0, 0);
}

CSSGridMath::HeightForWidth CSSGrid::heightOf() const
{
    return [this](qsizetype index, qreal width) -> qreal {
        const QLayoutItem* item = m_items.at(index);
        // An empty item, such as one whose widget is hidden, measures 0 yet stays in the item
        // count, so indices keep matching.
        if (item->isEmpty())
            return 0;
        return item->hasHeightForWidth() ? item->heightForWidth(qFloor(width)) : item->sizeHint().height();
    };
}

QSize CSSGrid::sizeHint() const
{
    const QSizeF size = CSSGridMath::size(m_options, m_items.size(), std::nullopt, heightOf());
    return QSize(qCeil(size.width()), qCeil(size.height()));
}

QSize CSSGrid::minimumSize() const { return QSize(0, 0); }

int CSSGrid::heightForWidth(int width) const
{
    return qCeil(CSSGridMath::size(m_options, m_items.size(), qreal(width), heightOf()).height());
}

void CSSGrid::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const auto cells = CSSGridMath::place(m_options, m_items.size(), QRectF(rect), heightOf());
    for (qsizetype i = 0; i < cells.size(); ++i)
        m_items.at(i)->setGeometry(cells.at(i).toAlignedRect());
}

} // namespace BramwickUI
