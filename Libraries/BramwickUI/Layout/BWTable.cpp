/*
 * Lays out a table of titles, a thin rule and stacked rows. setRows replaces the TableRowView
 * children; arrange, run after it and on resize, shares the width by weight through BWTableMath
 * and hands the rows their column widths for placeCells. Heights come from the size hints of
 * titles and cells, in sizeHint as in arrange. A click on a selectable row comes out as
 * rowSelected with that row's id.
 */
#include "BramwickUI/Layout/BWTable.h"

#include "BramwickUI/Painting.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Text/CSSText.h"
#include "BramwickUICore/Colour/BW.h"
#include "BramwickUICore/Geometry/BWTableMath.h"

#include <QPainter>
#include <QtMath>

namespace BramwickUI {

namespace BW = BramwickUICore::BW;
using BramwickUICore::BWTableMath;

TableRowView::TableRowView(const QString& id, QList<QWidget*> cells, bool selectable, QWidget* parent)
    : ClickableControl(parent), m_id(id), m_cells(std::move(cells)), m_selectable(selectable)
{
    // Reparenting makes the row the owner, so deleting it deletes its cells.
    for (QWidget* cell : m_cells)
        cell->setParent(this);
    setPointingHand(selectable);
    setFocusRingShown(false);
    // Rows that cannot be selected stay out of the Tab order.
    if (!selectable)
        setFocusPolicy(Qt::NoFocus);
}

int TableRowView::cellHeight() const
{
    int tallest = 0;
    for (const QWidget* cell : m_cells)
        tallest = qMax(tallest, cell->sizeHint().height());
    // The padding counts above and below: a tallest cell of 20 makes a row of 20 + 12 = 32.
    return tallest + qRound(2 * BWTableStyle::rowVerticalPadding);
}

void TableRowView::placeCells(const QList<qreal>& widths)
{
    qreal x = BWTableStyle::rowHorizontalPadding;
    for (qsizetype i = 0; i < m_cells.size(); ++i) {
        // value() gives 0 past the list's end, so a cell without a width collapses instead of
        // reading out of range.
        const qreal w = widths.value(i);
        QWidget* cell = m_cells.at(i);
        const int h = cell->sizeHint().height();
        // A cell never grows past its hint, and a narrower column shrinks it. A second column 100
        // wide starting at 104, with a cell hinted at 60, puts that cell at 104 + 100 - 60 = 144.
        const int cellWidth = qMin(qRound(w), cell->sizeHint().width());
        // The first column starts at its leading edge, the others end at their trailing edge.
        const qreal left = i == 0 ? x : x + w - cellWidth;
        cell->setGeometry(QRect(qRound(left), (height() - h) / 2, cellWidth, h));
        x += w;
    }
}

void TableRowView::paintEvent(QPaintEvent*)
{
    if (!m_selectable || !isHovered())
        return;
    QPainter painter(this);
    Painting::fill(painter, Shape::rounded(BWTableStyle::hoverRadius), QRectF(rect()), resolved(BW::hoverFill(), this));
}

BWTable::BWTable(const QStringList& headers, std::optional<QList<qreal>> weights, QWidget* parent)
    : QWidget(parent), m_weights(weights.value_or(QList<qreal>(headers.size(), 1.0)))
{
    for (qsizetype i = 0; i < headers.size(); ++i) {
        auto* text = new CSSText(headers.at(i).toUpper(), {10.5, QFont::DemiBold, 1.5, 0.06}, BW::dim(), this);
        text->setMaxLines(1);
        text->setAlignment(i == 0 ? Qt::AlignLeft : Qt::AlignRight);
        m_headers.append(text);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
}

CSSText* BWTable::cellText(const QString& text)
{
    auto* cell = new CSSText(text, {13, QFont::Normal, 1.5, 0, false, true}, BW::bone());
    cell->setMaxLines(1);
    return cell;
}

void BWTable::setRows(const QStringList& ids, const CellBuilder& cell, bool selectable)
{
    // Rows and cells of an earlier call are deleted here, so pointers taken from rows() must not
    // be kept across calls.
    qDeleteAll(m_rows);
    m_rows.clear();
    for (qsizetype r = 0; r < ids.size(); ++r) {
        QList<QWidget*> cells;
        // The builder must return a new widget each time, as the row takes it over.
        for (qsizetype c = 0; c < m_headers.size(); ++c)
            cells.append(cell(r, c));
        auto* row = new TableRowView(ids.at(r), cells, selectable, this);
        if (selectable)
            connect(row, &ClickableControl::clicked, this, [this, id = ids.at(r)] { Q_EMIT rowSelected(id); });
        // A child added to a parent that is already visible stays hidden until shown.
        row->show();
        m_rows.append(row);
    }
    updateGeometry();
    arrange();
}

QList<qreal> BWTable::columnWidths() const { return BWTableMath::columnWidths(m_weights, m_headers.size(), width()); }

// The first title stands for all, as they share one style and a single line.
qreal BWTable::headerHeight() const { return m_headers.isEmpty() ? 0 : m_headers.first()->sizeHint().height(); }

// With titles 16 high the rule is at 16 + 6 = 22 and the first row at 23.
int BWTable::ruleTop() const { return qCeil(headerHeight() + BWTableStyle::headerBottomPadding); }

QSize BWTable::sizeHint() const
{
    int height = ruleTop() + 1;
    for (const TableRowView* row : m_rows)
        height += row->cellHeight();
    // With the rule at 22, two rows of 32 need 23 + 64 = 87, unless minimumHeight asks for more.
    return QSize(400, qMax(height, qCeil(BWTableMath::minimumHeight(m_rows.size()))));
}

// The width may shrink to nothing, but the height keeps room for the rows.
QSize BWTable::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

void BWTable::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void BWTable::arrange()
{
    const QList<qreal> widths = columnWidths();
    qreal x = 0;
    for (qsizetype i = 0; i < m_headers.size(); ++i) {
        // Titles fill their whole column and align their text inside it, unlike cells, which are
        // moved to the edge.
        m_headers.at(i)->setGeometry(QRect(qRound(x), 0, qRound(widths.at(i)), qCeil(headerHeight())));
        x += widths.at(i);
    }
    // Rows share out the width inside their padding, so the last column is not cut at the edge.
    const QList<qreal> cellWidths = BWTableMath::columnWidths(
        m_weights, m_headers.size(), qMax<qreal>(0, width() - 2 * BWTableStyle::rowHorizontalPadding));
    int y = ruleTop() + 1;
    for (TableRowView* row : m_rows) {
        const int h = row->cellHeight();
        row->setGeometry(0, y, width(), h);
        row->placeCells(cellWidths);
        y += h;
    }
}

void BWTable::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Only the rule is painted here; titles and rows are child widgets that paint themselves.
    painter.fillRect(QRectF(0, ruleTop(), width(), 1), resolved(BW::line(), this));
}

} // namespace BramwickUI
