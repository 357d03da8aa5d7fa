/*
 * Shows the lines of a sortable table as plain painted text, without grid, headers, selection or
 * focus. The view paints in two layers: its own paintEvent puts the hover fill and the row rules
 * on the viewport, then the base class draws the cells over them through the delegate. Mouse
 * movement and leaving drive the hovered line, and a left release on a row line is reported as a
 * signal.
 */
#include "BramwickUI/Board/SortTableView.h"

#include "BramwickUI/Board/SortTableModel.h"
#include "BramwickUI/Painting.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUICore/Board/ColumnFrames.h"
#include "BramwickUICore/Colour/BW.h"
#include "BramwickUICore/Text/CSSFont.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

namespace BramwickUI {

namespace BW = BramwickUICore::BW;
using BramwickUICore::ColumnFrames;

void SortTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    // Detail lines and columns without a cell function give no text, so their cells stay blank.
    if (text.isEmpty())
        return;
    const QWidget* view = option.widget;
    const QFont font = BramwickUICore::font({13, QFont::Normal, 1.5, 0, false, true});
    const QRectF frame = QRectF(option.rect).adjusted(ColumnFrames::inset, 0, -ColumnFrames::inset, 0);
    painter->save();
    painter->setFont(font);
    painter->setPen(resolved(BW::bone(), view));
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, frame.width());
    painter->drawText(frame, Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()), shown);
    painter->restore();
}

SortTableView::SortTableView(SortTableModel* model, QWidget* parent) : QTableView(parent), m_model(model)
{
    setModel(model);
    setItemDelegate(new SortTableDelegate(this));
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(lineHeight);
    // Hover needs move events while no button is held.
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTableView { background: transparent; }"));
}

void SortTableView::setSelectable(bool selectable)
{
    m_selectable = selectable;
    viewport()->setCursor(selectable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void SortTableView::paintEvent(QPaintEvent* event)
{
    {
        // This painter lives in its own block because it must be finished before the base class
        // opens another one on the same viewport.
        QPainter painter(viewport());
        painter.setRenderHint(QPainter::Antialiasing);
        // m_hover changes only through setHover, so a model reset to fewer lines can leave it past
        // the end; the range check must come before the lookup.
        if (m_hover >= 0 && m_hover < m_model->rowCount() && !m_model->lines()[m_hover].detail) {
            const QRectF line(0, rowViewportPosition(m_hover), viewport()->width(), rowHeight(m_hover));
            Painting::fill(painter, BramwickUI::Shape::rounded(6), line, resolved(BW::hoverFill(), viewport()));
        }
        // A faint rule closes each row, after its detail when it has one.
        const QColor rule = resolved(BW::line().opacity(0.45), viewport());
        const QList<SortTableModel::Line>& lines = m_model->lines();
        const int first = std::max(rowAt(event->rect().top()), 0);
        int last = rowAt(event->rect().bottom());
        // rowAt gives -1 when the exposed area reaches below the last line; the loop then runs to
        // the end, and not at all for an empty table.
        if (last < 0)
            last = int(lines.size()) - 1;
        for (int i = first; i <= last; ++i) {
            // With the lines row 0, its detail, row 1, the first draws no rule because a detail
            // follows; the second and third each close a row and draw one.
            const bool closesRow = i + 1 >= lines.size() || !lines[i + 1].detail;
            if (closesRow)
                painter.fillRect(QRectF(0, rowViewportPosition(i) + rowHeight(i) - 1, viewport()->width(), 1), rule);
        }
    }
    QTableView::paintEvent(event);
}

void SortTableView::setHover(int line)
{
    if (line == m_hover)
        return;
    m_hover = line;
    viewport()->update();
}

void SortTableView::mouseMoveEvent(QMouseEvent* event)
{
    setHover(rowAt(int(event->position().y())));
    QTableView::mouseMoveEvent(event);
}

void SortTableView::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    // The line is taken from where the button was released, not pressed. It is -1 below the last
    // line, hence the test before lines() is indexed.
    const int line = rowAt(int(event->position().y()));
    if (m_selectable && event->button() == Qt::LeftButton && line >= 0 && !m_model->lines()[line].detail)
        Q_EMIT lineClicked(line);
}

void SortTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    Q_EMIT viewportResized();
}

void SortTableView::leaveEvent(QEvent* event)
{
    setHover(-1);
    QTableView::leaveEvent(event);
}

} // namespace BramwickUI
