#pragma once

#include <QItemSelection>
#include <QTableView>

namespace DodiZavudiUI {

struct CardTableViewStyle {
    // The ring around the cursor's cell, inside its rectangle.
    static constexpr qreal cursorWidth = 2;
};

// A table on a dashboard card, on Qt's table view: one focus stop whose cell cursor the arrow keys
// move, the accessible table of cells and heads, and the copy menu and Ctrl+C for a cell. Its
// delegate paints the cells. What is selected follows the owner's state: the view shows what it is
// given, and a click, Return, Space (also repeated) or a screen reader's select asks for a cell.
class CardTableView : public QTableView {
    Q_OBJECT

public:
    explicit CardTableView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

    // Shows these cells selected, as the owner's state has them.
    void showSelected(const QItemSelection& cells);
    // Columns of these widths in points: the view's sections round them to whole points, the cells
    // paint in the frames as given.
    void setColumnWidths(const QList<double>& widths);
    // A column's frame across a cell's line.
    QRectF columnFrame(int column, const QRect& line) const;

Q_SIGNALS:
    void cellPressed(const QModelIndex& index);

protected:
    // Puts a head in place of the horizontal or vertical one: its sections as the view sizes them.
    void useHead(QHeaderView* head);

    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // What Return and Space do on the cursor's cell: by default they press it. False passes the key on.
    virtual bool pressByKey(const QModelIndex& index);
    // What Ctrl+C and the copy menu put on the pasteboard for a cell: what a screen reader reads.
    virtual QString copyText(const QModelIndex& index) const;
    // Where the cursor's ring lies in the viewport, empty where none shows, and how it is drawn.
    virtual QRectF cursorRect() const;
    virtual void paintCursor(QPainter& painter, const QRectF& rect) const;

private:
    QList<std::pair<double, double>> m_columns; // left and width
    QItemSelection m_shown;
    bool m_showing = false;
};

} // namespace DodiZavudiUI
