#pragma once

#include "BramwickUI/Board/BWColumn.h"
#include "BramwickUICore/Board/ColumnLayout.h"

#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class QMenu;

namespace BramwickUI {

class ColumnResizeHandle;
class ShowMore;
class SortHeaderCell;
class SortTableHeader;
class SortTableModel;
class SortTableView;
using BramwickUICore::ColumnLayout;

// The kit's sortable table over rows known by index. The sort text and the column-layout text are
// bindings: the caller sets them, and the table signals each user change with the new text. Without a
// column-layout text the table offers no column menu and no dividers.
class SortTable : public QWidget {
    Q_OBJECT

public:
    using RowId = std::function<QString(int row)>;
    using Detail = std::function<QWidget*(int row)>;

    SortTable(QList<BWColumn> columns, int rowCount, RowId rowId, QString sort, std::optional<qsizetype> limit,
              BWTableLabels labels, std::optional<QString> columnLayout, std::function<void(int row)> onSelect = {},
              QSet<QString> expanded = {}, Detail detail = {}, QWidget* parent = nullptr);

    void setRows(int rowCount, RowId rowId);
    const QString& sort() const { return m_sort; }
    void setSort(const QString& sort);
    std::optional<QString> columnLayoutText() const { return m_columnLayout; }
    void setColumnLayout(const std::optional<QString>& text);
    void setExpanded(const QSet<QString>& expanded);

    std::optional<QString> locked() const;
    ColumnLayout cleanedLayout() const;
    QList<BWColumn> visibleColumns() const;
    std::optional<double> widthOf(const BWColumn& column) const;
    // Row indices in sort order, computed once per rows and sort text.
    const QList<int>& sortedRows() const;
    QList<int> shownRows() const;
    bool showsAll() const { return m_showAll; }

    SortTableView* view() const { return m_view; }
    SortHeaderCell* headerCell(const QString& id) const;
    // The divider right of a visible column; none where that divider resizes nothing.
    ColumnResizeHandle* divider(const QString& id) const;
    QMenu* columnMenu(QWidget* parent);

    // A click on a sortable header.
    void headerClicked(const BWColumn& column);

Q_SIGNALS:
    void sortEdited(const QString& sort);
    void columnLayoutEdited(const QString& columnLayout);

private:
    void save(const ColumnLayout& layout);
    void rebuild();
    void rebuildHeader(const QList<BWColumn>& visible, const QList<std::optional<ColumnLayout::ResizeTarget>>& targets);
    void rebuildLines();
    void placeColumns();
    void dividerDragged(const BWColumn& column, double sign, qreal dx);

    QList<BWColumn> m_columns;
    int m_rowCount;
    RowId m_rowId;
    QString m_sort;
    std::optional<qsizetype> m_limit;
    BWTableLabels m_labels;
    std::optional<QString> m_columnLayout;
    std::function<void(int)> m_onSelect;
    QSet<QString> m_expanded;
    Detail m_detail;

    bool m_showAll = false;
    std::optional<double> m_dragStart;
    mutable std::optional<QList<int>> m_sorted;

    SortTableHeader* m_header;
    SortTableModel* m_model;
    SortTableView* m_view;
    ShowMore* m_showMore = nullptr;
    std::optional<std::pair<QStringList, bool>> m_headerShape;
    QList<SortHeaderCell*> m_cells;
    QHash<QString, ColumnResizeHandle*> m_dividers;
};

} // namespace BramwickUI
