/*
 * Stacks cards in rows and works out their sizes. Two parallel lists hold the items and their
 * half-width flags; rows() hands the flags to the pairing rule and gets back lists of indices into
 * the items. Measuring and placing both use these rows and the same row heights, so the flags must
 * stay in step with the items.
 */
#include "DodiZavudiUI/Dashboard/Cards/EditRowsLayout.h"

#include "DodiZavudiKit/Dashboard/DashboardLayoutOps.h"

#include <QWidget>

#include <cmath>

namespace DodiZavudiUI {

EditRowsLayout::EditRowsLayout(bool singleColumn, double spacing, QWidget* parent)
    : QLayout(parent), m_singleColumn(singleColumn), m_spacing(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

// Deletes the layout items only; a QWidgetItem does not own its widget.
EditRowsLayout::~EditRowsLayout() { qDeleteAll(m_items); }

void EditRowsLayout::addCard(QWidget* card, bool halfWidth)
{
    addChildWidget(card);
    m_items.append(new QWidgetItem(card));
    m_halfWidth.append(halfWidth);
    invalidate();
}

void EditRowsLayout::addItem(QLayoutItem* item)
{
    // An item added this way counts as full width, and its flag keeps the two lists the same
    // length.
    m_items.append(item);
    m_halfWidth.append(false);
}

QLayoutItem* EditRowsLayout::takeAt(int index)
{
    // Callers may empty a layout by taking items until they get null. A taken item belongs to the
    // caller.
    if (index < 0 || index >= m_items.size())
        return nullptr;
    m_halfWidth.removeAt(index);
    return m_items.takeAt(index);
}

void EditRowsLayout::setSingleColumn(bool singleColumn)
{
    if (std::exchange(m_singleColumn, singleColumn) != singleColumn)
        invalidate();
}

QList<QList<qsizetype>> EditRowsLayout::rows() const
{
    return DodiZavudiKit::DashboardLayoutOps::editRowSpans(m_halfWidth, m_singleColumn);
}

// Two cards in a width of 400 with a spacing of 12 get (400 - 12) / 2 = 194 each. A width smaller
// than the gaps gives 0, not a negative value.
double EditRowsLayout::columnWidth(qsizetype cards, double width, double spacing)
{
    if (cards <= 1)
        return width;
    return std::max((width - spacing * double(cards - 1)) / double(cards), 0.0);
}

double EditRowsLayout::rowHeight(const QList<qsizetype>& row, double width) const
{
    // Rounded down so that wrapping text is measured without a fraction it may not get: a column
    // of 194.5 is measured at 194.
    const int column = int(std::floor(columnWidth(row.size(), width, m_spacing)));
    double tallest = 0;
    for (const qsizetype index : row) {
        QLayoutItem* item = m_items[index];
        tallest = std::max<double>(tallest, item->hasHeightForWidth() ? item->heightForWidth(column)
                                                                      : item->sizeHint().height());
    }
    return tallest;
}

double EditRowsLayout::height(double width) const
{
    const QList<QList<qsizetype>> spans = rows();
    if (spans.isEmpty())
        return 0;
    // Gaps lie between rows only; the return above keeps an empty layout from counting minus one
    // gap.
    double total = m_spacing * double(spans.size() - 1);
    for (const auto& row : spans)
        total += rowHeight(row, width);
    return total;
}

QSize EditRowsLayout::sizeHint() const
{
    int widest = 0;
    for (QLayoutItem* item : m_items)
        widest = std::max(widest, item->sizeHint().width());
    return QSize(widest, int(std::ceil(height(widest))));
}

int EditRowsLayout::heightForWidth(int width) const { return int(std::ceil(height(width))); }

void EditRowsLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    double y = rect.top();
    for (const auto& row : rows()) {
        const double h = rowHeight(row, rect.width());
        const double c = columnWidth(row.size(), rect.width(), m_spacing);
        for (qsizetype j = 0; j < row.size(); ++j) {
            // With columns of 194 and a spacing of 12, the second card starts 206 from the left.
            // Positions stay fractional until toRect, so rounding does not add up from row to row.
            const double x = rect.left() + double(j) * (c + m_spacing);
            m_items[row[j]]->setGeometry(QRectF(x, y, c, h).toRect());
        }
        y += h + m_spacing;
    }
}

} // namespace DodiZavudiUI
