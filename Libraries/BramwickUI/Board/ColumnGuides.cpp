/*
 * Draws one dashed vertical line in each gap of a grid whose column count, width and spacing come
 * from setGrid, which repaints only when one of the three changes.
 */
#include "BramwickUI/Board/ColumnGuides.h"

#include "BramwickUI/Board/DashedPen.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUICore/Colour/BW.h"

#include <QPainter>

namespace BramwickUI {

ColumnGuides::ColumnGuides(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void ColumnGuides::setGrid(int columns, qreal columnWidth, qreal spacing)
{
    if (columns == m_columns && columnWidth == m_columnWidth && spacing == m_spacing)
        return;
    m_columns = columns;
    m_columnWidth = columnWidth;
    m_spacing = spacing;
    update();
}

QList<qreal> ColumnGuides::lineOffsets() const
{
    QList<qreal> offsets;
    // Starts at 1 because a gap needs a column on its left. With 3 columns of 100 and spacing 20,
    // the lines fall at 110 and 230.
    for (int i = 1; i < m_columns; ++i)
        offsets.append((m_columnWidth + m_spacing) * i - m_spacing / 2);
    return offsets;
}

void ColumnGuides::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(dashedPen(resolved(BramwickUICore::BW::line(), this), 1, {3, 5}));
    for (const qreal x : lineOffsets())
        painter.drawLine(QPointF(x, 0), QPointF(x, height()));
}

} // namespace BramwickUI
