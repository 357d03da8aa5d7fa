/*
 * Gives a Qt table view a cell cursor that moves separately from the selection. selectionCommand()
 * keeps Qt from selecting on clicks and keys, so these emit cellPressed() and the owner answers
 * through showSelected(). A selection made straight on the selection model is undone and turned
 * into the same signal. Column frames are held as fractions next to Qt's whole-number sections,
 * and the cursor's ring is painted over the finished cells.
 */
#include "DodiZavudiUI/Components/CardTableView.h"

#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"
#include "Platform/Pasteboard.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include <cmath>

namespace DodiZavudiUI {

CardTableView::CardTableView(QWidget* parent) : QTableView(parent)
{
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::StrongFocus);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    useHead(horizontalHeader());
    useHead(verticalHeader());
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The card shows through.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTableView, QHeaderView { background: transparent; }"
                                 "QTableView { selection-background-color: transparent; }"
                                 "QTableCornerButton::section { background: transparent; border: none; }"));
    connect(this, &QAbstractItemView::clicked, this, &CardTableView::cellPressed);
}

void CardTableView::setModel(QAbstractItemModel* model)
{
    // The base call comes first because it installs a new selection model, the one the connection
    // below has to listen to.
    QTableView::setModel(model);
    // A screen reader selects through the selection model itself: that asks for the cell, and the
    // view keeps showing the owner's state until the owner changes it.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this](const QItemSelection& selected) {
        // showSelected() changes the selection too; without this check its own change would be
        // taken for a request and lead back here.
        if (m_showing)
            return;
        // Read before the selection is put back. A change that only deselects gives an invalid
        // index, so the shown cells return and no cell is asked for.
        const QModelIndex asked = selected.indexes().value(0);
        showSelected(m_shown);
        if (asked.isValid())
            Q_EMIT cellPressed(asked);
    });
}

void CardTableView::useHead(QHeaderView* head)
{
    if (head->orientation() == Qt::Horizontal)
        setHorizontalHeader(head);
    else
        setVerticalHeader(head);
    // Fixed sections change their size only through code such as setColumnWidths(), not by
    // dragging.
    head->setSectionResizeMode(QHeaderView::Fixed);
    head->setMinimumSectionSize(0);
}

void CardTableView::showSelected(const QItemSelection& cells)
{
    m_shown = cells;
    m_showing = true;
    selectionModel()->select(cells, QItemSelectionModel::ClearAndSelect);
    m_showing = false;
}

void CardTableView::setColumnWidths(const QList<double>& widths)
{
    m_columns.clear();
    double x = 0;
    for (int c = 0; c < widths.size(); ++c) {
        m_columns.append({x, widths[c]});
        // Rounding the edges and not the widths keeps errors from adding up: three columns of 10.4
        // have right edges at 10.4, 20.8 and 31.2, which gives sections of 10, 11 and 10. Rounding
        // each width alone would make 30 in place of 31.
        setColumnWidth(c, int(std::lround(x + widths[c]) - std::lround(x)));
        x += widths[c];
    }
}

QRectF CardTableView::columnFrame(int column, const QRect& line) const
{
    // An unknown column gets a width of zero. The stored left edges count from the start of the
    // table, so the scroll offset is taken off to reach viewport coordinates.
    const auto [left, width] = m_columns.value(column);
    return QRectF(left - horizontalOffset(), line.top(), width, line.height());
}

QItemSelectionModel::SelectionFlags CardTableView::selectionCommand(const QModelIndex&, const QEvent*) const
{
    return QItemSelectionModel::NoUpdate;
}

void CardTableView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // An ignored key travels on to the parent widget; this happens without a current cell or
        // when pressByKey() returns false.
        if (currentIndex().isValid() && pressByKey(currentIndex()))
            event->accept();
        else
            event->ignore();
        return;
    default:
        break;
    }
    if (event->matches(QKeySequence::Copy)) {
        if (currentIndex().isValid())
            Platform::Pasteboard::general().setText(copyText(currentIndex()));
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
    // Arrows are taken also at an edge, so nothing around the table moves instead.
    if (event->key() >= Qt::Key_Left && event->key() <= Qt::Key_Down)
        event->accept();
}

void CardTableView::contextMenuEvent(QContextMenuEvent* event)
{
    const QModelIndex at = indexAt(event->pos());
    if (!at.isValid())
        return QTableView::contextMenuEvent(event);
    QMenu* menu = copyMenu(this, copyText(at));
    // popup() returns at once, so the menu has to delete itself when it closes; otherwise one
    // would pile up under the view for each right click.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

bool CardTableView::pressByKey(const QModelIndex& index)
{
    Q_EMIT cellPressed(index);
    return true;
}

QString CardTableView::copyText(const QModelIndex& index) const
{
    return index.data(Qt::AccessibleTextRole).toString();
}

void CardTableView::paintEvent(QPaintEvent* event)
{
    // Cells are painted first so that the ring lies over them. By default an invalid current index
    // gives an empty rectangle and so no ring.
    QTableView::paintEvent(event);
    const QRectF ring = hasFocus() ? cursorRect() : QRectF();
    if (ring.isEmpty())
        return;
    QPainter painter(viewport());
    paintCursor(painter, ring);
}

QRectF CardTableView::cursorRect() const { return visualRect(currentIndex()); }

// A ring in the cursor colour, inside the rectangle.
void CardTableView::paintCursor(QPainter& painter, const QRectF& rect) const
{
    QPen pen(paletteOf(this).cursor, CardTableViewStyle::cursorWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the outline: half its width in.
    constexpr qreal inset = CardTableViewStyle::cursorWidth / 2;
    // With a pen 2 wide, a cell of 40 by 20 gets an outline of 38 by 18, one in from each side, so
    // the stroke covers the outermost 2 and neighbours stay untouched.
    painter.drawRect(rect.adjusted(inset, inset, -inset, -inset));
}

} // namespace DodiZavudiUI
