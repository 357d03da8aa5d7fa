/*
 * Holds a single item and places it in the rectangle that ReadingColumn::contentRect works out,
 * using the same function to find the width at which the item's height is asked.
 */
#include "BramwickUI/Layout/ReadingColumnLayout.h"

#include "BramwickUICore/Geometry/ReadingColumn.h"

#include <QtMath>

#include <utility>

namespace BramwickUI {

using BramwickUICore::ReadingColumn;

namespace {
const int sides = qCeil(2 * ReadingColumn::sidePadding);
}

ReadingColumnLayout::ReadingColumnLayout(qreal maxWidth, QWidget* parent) : QLayout(parent), m_maxWidth(maxWidth)
{
    setContentsMargins(0, 0, 0, 0);
}

ReadingColumnLayout::~ReadingColumnLayout() { delete m_item; }

void ReadingColumnLayout::addItem(QLayoutItem* item)
{
    delete std::exchange(m_item, item);
    invalidate();
}

QLayoutItem* ReadingColumnLayout::takeAt(int index)
{
    if (index != 0)
        return nullptr;
    // The caller owns the item from here on, and the destructor finds null.
    return std::exchange(m_item, nullptr);
}

int ReadingColumnLayout::contentWidth(int width) const
{
    return qFloor(ReadingColumn::contentRect(QRectF(0, 0, width, 0), m_maxWidth).width());
}

QSize ReadingColumnLayout::sizeHint() const
{
    if (!m_item)
        return {sides, 0};
    const QSize hint = m_item->sizeHint();
    // With a maximum of 700 and 56 for both sides, a hint of 900 gives 756 and one of 300 gives
    // 356.
    return {qMin(hint.width(), qFloor(m_maxWidth)) + sides, hint.height()};
}

QSize ReadingColumnLayout::minimumSize() const
{
    if (!m_item)
        return {sides, 0};
    // The item's minimum width is left out, so the column can be squeezed below it.
    return {sides, m_item->minimumSize().height()};
}

bool ReadingColumnLayout::hasHeightForWidth() const { return m_item && m_item->hasHeightForWidth(); }

int ReadingColumnLayout::heightForWidth(int width) const
{
    return hasHeightForWidth() ? m_item->heightForWidth(contentWidth(width)) : -1;
}

void ReadingColumnLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    if (m_item)
        m_item->setGeometry(ReadingColumn::contentRect(QRectF(rect), m_maxWidth).toAlignedRect());
}

} // namespace BramwickUI
