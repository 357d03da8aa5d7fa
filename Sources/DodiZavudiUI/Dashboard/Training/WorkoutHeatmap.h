#pragma once

#include "DodiZavudiKit/Chart/HeatmapKeyboard.h"
#include "DodiZavudiUI/Components/CardTableView.h"
#include "DodiZavudiUI/Components/ChartTooltip.h"
#include "DodiZavudiUI/Components/TextTableModel.h"
#include "DodiZavudiUI/Dashboard/Training/HeatmapGrid.h"

#include <QPointer>

#include <functional>
#include <optional>

namespace DodiZavudiUI {

class FloatingTipDismissal;

// The activity calendar of the training area on Qt's table view: a column per week, a row per
// weekday, month labels above and weekday labels beside as its heads. The cells scroll sideways when
// they do not fit and open at their trailing end. Pointer and keyboard cursor open a floating tip; a
// click, Return or Space on a day of the period hands it to the owner, which keeps the selection.
// The cells come from one cached picture of the grid, which hover, cursor and tip leave alone.
// Assistive technology reads the table's cells, each day named by its text and selectable inside
// the period.
class WorkoutHeatmap : public CardTableView {
    Q_OBJECT

public:
    using Position = DodiZavudiKit::HeatmapPosition;
    static constexpr double monthRow = 14;
    // Room for a month's name, from its first week on.
    static constexpr double monthLabelWidth = 200;
    static constexpr double sidePadding = 2;
    static constexpr double bottomPadding = 3.2;
    static constexpr qreal labelSize = 9.92;
    // The weekday labels: their top, and the room between them and the cells.
    static constexpr double weekdayTop = 17;
    static constexpr double weekdaySpacing = 7;
    static constexpr qreal idealWidth = 600;
    // The keyboard cursor: a ring this far around its cell.
    static constexpr double cursorOutset = 2;
    static constexpr qreal cursorWidth = 1;
    static constexpr qreal cursorRadius = 4;
    // The cursor's week scrolls into view with this much room around it, leaving the tips open.
    static constexpr double revealMargin = 4;
    static constexpr double tipScrollHoldSeconds = 0.25;

    WorkoutHeatmap(DodiZavudiKit::HeatmapView heatmap, DodiZavudiKit::HeatmapWeeks weeks,
                   std::optional<QString> selectedDay, std::function<void(const QString& day)> onSelectDay,
                   QWidget* parent = nullptr);
    ~WorkoutHeatmap() override;

    // The cell side for a scroll area that wide: at least 11, growing until the weeks fill it.
    static double cellSide(double scrollWidth, qint64 weeks);
    // Whether weeks of that side fit a scroll area that wide, within half a point.
    static bool fits(double scrollWidth, double side, qint64 weeks);

    double side() const;
    const DodiZavudiKit::HeatmapView& heatmap() const { return m_heatmap; }
    const HeatmapGrid& grid() const { return m_grid; }
    const DodiZavudiKit::HeatmapWeeks& weeks() const { return m_grid.weeks; }
    const std::optional<QString>& selectedDay() const { return m_grid.selectedDay; }
    std::optional<Position> hovered() const { return m_hovered; }
    std::optional<Position> tipCell() const { return m_tipCell; }
    // The keyboard cursor: the view's current cell once a click, focus or an arrow put it there.
    std::optional<Position> focusCell() const;
    // The cursor in use: the focus cell while it holds a day, else the initial cell.
    std::optional<Position> activeCell() const;
    bool ringShown() const;
    const FloatingTipBox* tip() const { return m_tip; }
    int gridRenders() const { return m_gridRenders; }
    // The cached picture of the grid, its top-left corner 2 points above and before the first cell.
    const QPixmap& gridPixmap();
    // Where the grid's first cell lies in the viewport.
    QPointF gridOrigin() const;

    // What the pointer does over the grid, in the grid's coordinates.
    void hoverAt(std::optional<QPointF> at);
    void clickAt(QPointF at);
    // Runs a cell's select action; true when the cell is a day of the period.
    bool selectCell(Position at);

    QSize sizeHint() const override;

Q_SIGNALS:
    void tipCellChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool pressByKey(const QModelIndex& index) override;
    QRectF cursorRect() const override;
    void paintCursor(QPainter& painter, const QRectF& rect) const override;

private:
    QModelIndex indexOf(Position at) const { return model()->index(int(at.day), int(at.week)); }
    void placeCursor(Position at);
    void relayout();
    void setTipCell(std::optional<Position> cell);
    void reveal(qint64 week);
    void showTip();

    DodiZavudiKit::HeatmapView m_heatmap;
    HeatmapGrid m_grid;
    TextTableModel m_model;
    double m_scrollWidth = 0;
    bool m_atEnd = true;
    std::optional<Position> m_hovered;
    std::optional<Position> m_tipCell;
    QPointer<FloatingTipBox> m_tip;
    FloatingTipDismissal* m_dismissal;
    QPixmap m_cache;
    HeatmapGrid m_cached;
    bool m_cacheValid = false;
    int m_gridRenders = 0;
};

} // namespace DodiZavudiUI
