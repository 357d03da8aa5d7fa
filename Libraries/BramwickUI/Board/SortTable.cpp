/*
 * Shows rows known by index in a sorted, optionally limited view under a separate header whose
 * cells and dividers it aligns by hand. A setter or a user action changes the stored state,
 * rebuild() refreshes the header where the change can affect it, rebuildLines() refills the model,
 * and placeColumns() sets the geometry last. User edits signal their new text after the rebuild;
 * setters do not signal. The sorted order is cached in m_sorted, so a change of rows or sort text
 * has to reset it before rebuilding.
 */
#include "BramwickUI/Board/SortTable.h"

#include "BramwickUI/Board/ColumnResizeHandle.h"
#include "BramwickUI/Board/SortState.h"
#include "BramwickUI/Board/SortTableHeader.h"
#include "BramwickUI/Board/SortTableModel.h"
#include "BramwickUI/Board/SortTableView.h"
#include "BramwickUI/Controls/SettingRow.h"
#include "BramwickUICore/Board/ColumnFrames.h"

#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>
#include <numeric>

namespace BramwickUI {

using BramwickUICore::ColumnFrames;
using BramwickUICore::RowOrder;

SortTable::SortTable(QList<BWColumn> columns, int rowCount, RowId rowId, QString sort, std::optional<qsizetype> limit,
                     BWTableLabels labels, std::optional<QString> columnLayout, std::function<void(int)> onSelect,
                     QSet<QString> expanded, Detail detail, QWidget* parent)
    : QWidget(parent), m_columns(std::move(columns)), m_rowCount(std::max(rowCount, 0)), m_rowId(std::move(rowId)),
      m_sort(std::move(sort)), m_limit(limit), m_labels(std::move(labels)), m_columnLayout(std::move(columnLayout)),
      m_onSelect(std::move(onSelect)), m_expanded(std::move(expanded)), m_detail(std::move(detail))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new SortTableHeader(this);
    m_header->setFixedHeight(m_header->sizeHint().height());
    m_model = new SortTableModel(this);
    m_view = new SortTableView(m_model, this);
    m_view->setSelectable(bool(m_onSelect));
    column->addWidget(m_header);
    column->addWidget(m_view, 1);
    // A view line is not a row index, because sorting and detail lines shift it; the model's line
    // list maps it back.
    connect(m_view, &SortTableView::lineClicked, this, [this](int line) {
        if (m_onSelect)
            m_onSelect(m_model->lines()[line].row);
    });
    // Header and rows share the frames of the rows' viewport, which a scroll bar narrows.
    connect(m_view, &SortTableView::viewportResized, this, &SortTable::placeColumns);
    // m_columnLayout is read on each call, so the menu comes and goes with the layout text.
    m_header->setMenuBuilder([this](QWidget* menuParent) { return m_columnLayout ? columnMenu(menuParent) : nullptr; });
    // Comes last because rebuilding uses the header, the model and the view.
    rebuild();
}

void SortTable::setRows(int rowCount, RowId rowId)
{
    m_rowCount = std::max(rowCount, 0);
    m_rowId = std::move(rowId);
    // The cached indices belong to the old rows and could lie beyond a smaller new count. An
    // unchanged count still rebuilds, since the data behind it may differ.
    m_sorted.reset();
    rebuild();
}

void SortTable::setSort(const QString& sort)
{
    // Lets a caller write back the text it got from sortEdited without a second rebuild.
    if (sort == m_sort)
        return;
    m_sort = sort;
    m_sorted.reset();
    rebuild();
}

void SortTable::setColumnLayout(const std::optional<QString>& text)
{
    if (text == m_columnLayout)
        return;
    m_columnLayout = text;
    rebuild();
}

void SortTable::setExpanded(const QSet<QString>& expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    // Expansion affects neither the header nor the sort order, so the lines alone are rebuilt.
    rebuildLines();
}

// The first column as given by the caller is the one the column menu keeps from being switched
// off.
std::optional<QString> SortTable::locked() const
{
    if (m_columns.isEmpty())
        return std::nullopt;
    return m_columns.front().id;
}

ColumnLayout SortTable::cleanedLayout() const
{
    if (!m_columnLayout)
        return {};
    QStringList ids;
    for (const BWColumn& column : m_columns)
        ids.append(column.id);
    // Text that does not parse counts as an empty layout, so a bad stored value falls back to the
    // defaults.
    return ColumnLayout::fromJson(m_columnLayout->toUtf8()).value_or(ColumnLayout{}).normalized(ids, locked());
}

QList<BWColumn> SortTable::visibleColumns() const
{
    if (!m_columnLayout)
        return m_columns;
    const ColumnLayout current = cleanedLayout();
    QList<BWColumn> shown;
    for (const BWColumn& column : m_columns)
        if (!current.isHidden(column.id))
            shown.append(column);
    return shown;
}

std::optional<double> SortTable::widthOf(const BWColumn& column) const
{
    // No value marks a column without a width of its own; a stored width is not consulted for it.
    if (!column.width)
        return std::nullopt;
    if (!m_columnLayout)
        return column.width;
    return cleanedLayout().width(column.id, *column.width);
}

const QList<int>& SortTable::sortedRows() const
{
    if (m_sorted)
        return *m_sorted;
    QList<int> caller(m_rowCount);
    std::iota(caller.begin(), caller.end(), 0);
    // Caller order is stored first, so it remains the result when the sort text does not parse,
    // names no known column or names one that is not sortable.
    m_sorted = caller;
    const std::optional<SortState> state = SortState::fromRaw(m_sort);
    if (!state)
        return *m_sorted;
    for (const BWColumn& column : m_columns) {
        if (column.id != state->column)
            continue;
        if (column.sortable()) {
            QList<BramwickUICore::SortKey> keys;
            keys.reserve(m_rowCount);
            for (int row = 0; row < m_rowCount; ++row)
                keys.append(column.key(row));
            m_sorted = RowOrder::sorted(keys, state->ascending);
        }
        break;
    }
    return *m_sorted;
}

QList<int> SortTable::shownRows() const
{
    // first() needs a count within the list, hence the clamp: a limit of 10 over 4 rows gives all
    // 4.
    const QList<int>& sorted = sortedRows();
    if (m_showAll || !m_limit)
        return sorted;
    // A negative limit shows no rows.
    return sorted.first(std::clamp<qsizetype>(*m_limit, 0, sorted.size()));
}

SortHeaderCell* SortTable::headerCell(const QString& id) const
{
    // rebuildHeader() stores the column id as the cell's object name.
    for (SortHeaderCell* cell : m_cells)
        if (cell->objectName() == id)
            return cell;
    return nullptr;
}

ColumnResizeHandle* SortTable::divider(const QString& id) const { return m_dividers.value(id); }

void SortTable::headerClicked(const BWColumn& column)
{
    // If the sort text does not parse, the clicked column counts as ascending already, so a click
    // on "name" gives "name:desc". From "name:asc", a click on a numeric "size" gives "size:desc".
    const SortState current = SortState::fromRaw(m_sort).value_or(SortState{column.id, true});
    const QString next = current.tapped(column.id, column.numeric).raw();
    if (next == m_sort)
        return;
    m_sort = next;
    m_sorted.reset();
    rebuild();
    Q_EMIT sortEdited(m_sort);
}

// Layout edits from the menu and the dividers all pass through here. The text is stored before the
// signal, so a caller that answers with setColumnLayout() and the same text causes no further
// rebuild.
void SortTable::save(const ColumnLayout& next)
{
    if (!m_columnLayout)
        return;
    const QString text = QString::fromUtf8(next.json());
    if (text == *m_columnLayout)
        return;
    m_columnLayout = text;
    rebuild();
    Q_EMIT columnLayoutEdited(text);
}

QMenu* SortTable::columnMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    const ColumnLayout current = cleanedLayout();
    const std::optional<QString> lockedId = locked();
    for (const BWColumn& column : m_columns) {
        QAction* toggle = menu->addAction(column.title);
        toggle->setCheckable(true);
        toggle->setChecked(!current.isHidden(column.id));
        toggle->setEnabled(column.id != lockedId);
        const QString id = column.id;
        // The action holds the layout as it was when the menu was built, so a menu serves one edit
        // and the next needs a new one.
        connect(toggle, &QAction::triggered, this, [this, current, id, lockedId] {
            ColumnLayout next = current;
            next.toggle(id, lockedId);
            save(next);
        });
    }
    menu->addSeparator();
    QAction* reset = menu->addAction(m_labels.resetColumns);
    reset->setEnabled(!current.isDefault());
    connect(reset, &QAction::triggered, this, [this] { save(ColumnLayout{}); });
    return menu;
}

void SortTable::dividerDragged(const BWColumn& column, double sign, qreal dx)
{
    const double standard = column.width.value_or(0);
    const ColumnLayout current = cleanedLayout();
    // dx is the whole travel since the press, so it is added to the width at the start of the
    // drag, not to the current one. With a start of 100 and sign -1, travels of 10 and then 25 ask
    // for 90 and then 75; adding to the current width would ask for 65. dragEnded clears the
    // start.
    const double start = m_dragStart.value_or(current.width(column.id, standard));
    m_dragStart = start;
    ColumnLayout next = current;
    next.setWidth(column.id, start + dx * sign, standard);
    save(next);
}

void SortTable::rebuild()
{
    const QList<BWColumn> visible = visibleColumns();
    QList<bool> fixed;
    QStringList shape;
    for (const BWColumn& column : visible) {
        fixed.append(column.width.has_value());
        shape.append(column.id);
    }
    QList<std::optional<ColumnLayout::ResizeTarget>> targets;
    for (qsizetype i = 0; i < visible.size(); ++i)
        targets.append(m_columnLayout ? ColumnLayout::resizeTarget(i, fixed) : std::nullopt);
    // The header's widgets stay while its columns do, so a divider under drag lives through the writes.
    const std::pair<QStringList, bool> headerShape{shape, m_columnLayout.has_value()};
    // Comparing ids is enough: m_columns is fixed after construction, so the same visible ids
    // bring the same titles, fixed flags and resize targets.
    if (headerShape != m_headerShape) {
        m_headerShape = headerShape;
        rebuildHeader(visible, targets);
    }
    const std::optional<SortState> state = SortState::fromRaw(m_sort);
    for (qsizetype i = 0; i < visible.size(); ++i) {
        const bool active = visible[i].sortable() && state && state->column == visible[i].id;
        const bool ascending = state && state->ascending;
        // m_cells matches visible index for index, because a change of the visible ids has just
        // rebuilt the header.
        m_cells[i]->setSort(active, ascending, ascending ? m_labels.sortedAscending : m_labels.sortedDescending);
    }
    rebuildLines();
}

void SortTable::rebuildHeader(const QList<BWColumn>& visible,
                              const QList<std::optional<ColumnLayout::ResizeTarget>>& targets)
{
    // Deletes at once, so pointers from headerCell() and divider() do not survive a change of the
    // visible columns.
    qDeleteAll(m_cells);
    m_cells.clear();
    qDeleteAll(m_dividers);
    m_dividers.clear();
    for (qsizetype i = 0; i < visible.size(); ++i) {
        const BWColumn& column = visible[i];
        auto* cell = new SortHeaderCell(column.title, column.frameAlignment(), column.sortable(), m_header);
        cell->setObjectName(column.id);
        // Captures the column by value, since the list it comes from is gone after the rebuild.
        connect(cell, &ClickableControl::clicked, this, [this, column] { headerClicked(column); });
        // A child created under a parent that is already on screen stays hidden until shown.
        cell->show();
        m_cells.append(cell);
        if (!targets[i])
            continue;
        auto* handle = new ColumnResizeHandle(m_labels.resizeColumn, m_header);
        // The divider may resize a column other than the one on its left; sign says whether travel
        // to the right widens or narrows that column.
        const BWColumn resized = visible[targets[i]->index];
        const double sign = targets[i]->sign;
        connect(handle, &DragHandle::dragged, this,
                [this, resized, sign](QPointF travel) { dividerDragged(resized, sign, travel.x()); });
        connect(handle, &DragHandle::dragEnded, this, [this] { m_dragStart.reset(); });
        connect(handle, &DragHandle::resetRequested, this, [this, resized] {
            ColumnLayout next = cleanedLayout();
            next.resetWidth(resized.id);
            save(next);
        });
        handle->show();
        // Keyed by the column to the left of the divider, not by the one it resizes.
        m_dividers.insert(column.id, handle);
    }
}

void SortTable::rebuildLines()
{
    const QList<int> shown = shownRows();
    QList<SortTableModel::Line> lines;
    lines.reserve(shown.size());
    QList<int> detailRows;
    for (const int row : shown) {
        lines.append({row, false});
        if (m_detail && m_rowId && m_expanded.contains(m_rowId(row))) {
            detailRows.append(int(lines.size()));
            lines.append({row, true});
        }
    }
    // Spans go by line number, and a line that held a detail before may be an ordinary row now.
    m_view->clearSpans();
    m_model->reset(visibleColumns(), lines);
    for (const int line : detailRows) {
        // Runs for every expanded row on each rebuild. The view takes ownership of the widget, so
        // the function has to return a new, non-null one each time.
        QWidget* detail = m_detail(lines[line].row);
        m_view->setSpan(line, 0, 1, std::max(m_model->columnCount(), 1));
        m_view->setIndexWidget(m_model->index(line, 0), detail);
        m_view->verticalHeader()->resizeSection(line, std::max(detail->sizeHint().height(), 1));
    }

    delete m_showMore;
    m_showMore = nullptr;
    if (m_limit) {
        m_showMore = new ShowMore(m_rowCount, std::max<qsizetype>(*m_limit, 0), m_showAll,
                                  m_labels.more ? m_labels.more(m_rowCount) : QString(), m_labels.less, this);
        connect(m_showMore, &ShowMore::expandedChanged, this, [this](bool expanded) {
            m_showAll = expanded;
            // Queued because rebuildLines() deletes the very ShowMore that is still emitting this
            // signal.
            QMetaObject::invokeMethod(
                this, [this] { rebuildLines(); }, Qt::QueuedConnection);
        });
        layout()->addWidget(m_showMore);
    }
    placeColumns();
}

// Runs after each refill of the lines and whenever the viewport changes size. It reads the columns
// from the model, so the model has to be reset first.
void SortTable::placeColumns()
{
    const QList<BWColumn>& columns = m_model->columns();
    QList<std::optional<double>> widths;
    for (const BWColumn& column : columns)
        widths.append(widthOf(column));
    const QList<ColumnFrames::Frame> frames = ColumnFrames::frames(m_view->viewport()->width(), widths);
    for (qsizetype i = 0; i < frames.size(); ++i) {
        // A view column spans its frame and half the gap on either side.
        const double left = frames[i].x - ColumnFrames::inset;
        const double right = frames[i].x + frames[i].width + ColumnFrames::inset;
        // Rounds the edges rather than the width, so neighbours meet without gaps or drift. Edges
        // 0, 33.4, 66.8 and 100 give widths 33, 34 and 33, which fill 100; rounding each width
        // would give 99.
        m_view->setColumnWidth(int(i), int(std::lround(right)) - int(std::lround(left)));
        // A rebuild replaces the cells before the model's columns, so the two lists can differ in
        // length for a moment.
        if (i < m_cells.size())
            m_cells[i]->setGeometry(QRectF(frames[i].x, 0, frames[i].width, SortTableHeader::labelHeight).toRect());
        if (ColumnResizeHandle* handle = m_dividers.value(columns[i].id)) {
            const double trailing = frames[i].x + frames[i].width;
            // Centres the grab area on the column's trailing edge, moved by shift.
            handle->setGeometry(QRectF(trailing + ColumnResizeHandle::shift - ColumnResizeHandle::hitWidth / 2.0, 0,
                                       ColumnResizeHandle::hitWidth, SortTableHeader::labelHeight)
                                    .toRect());
        }
    }
}

} // namespace BramwickUI
