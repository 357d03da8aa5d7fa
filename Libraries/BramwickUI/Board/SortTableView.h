#pragma once

#include <QStyledItemDelegate>
#include <QTableView>

namespace BramwickUI {

class SortTableModel;

// Paints a cell's text in the kit's table style inside its column frame; no widget per cell.
class SortTableDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The rows of a sortable table: the hovered line on a rounded hover fill, a faint rule under each row,
// and a click that reports the line.
class SortTableView : public QTableView {
    Q_OBJECT

public:
    static constexpr int lineHeight = 32;

    explicit SortTableView(SortTableModel* model, QWidget* parent = nullptr);
    void setSelectable(bool selectable);
    int hoveredLine() const { return m_hover; }

Q_SIGNALS:
    void lineClicked(int line);
    void viewportResized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setHover(int line);

    SortTableModel* m_model;
    bool m_selectable = false;
    int m_hover = -1;
};

} // namespace BramwickUI
