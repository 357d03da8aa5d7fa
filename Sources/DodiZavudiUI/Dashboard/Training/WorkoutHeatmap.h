#pragma once

#include "DodiZavudiKit/Chart/HeatmapKeyboard.h"
#include "DodiZavudiUI/Components/ChartTooltip.h"
#include "DodiZavudiUI/Components/PaintedTable.h"
#include "DodiZavudiUI/Components/TextTableModel.h"
#include "DodiZavudiUI/Dashboard/Training/HeatmapGrid.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;

namespace DodiZavudiUI {

class FloatingTipDismissal;
class HeatmapCanvas;

// The activity calendar of the training area: a column per week, a row per weekday, month labels
// above and weekday labels beside. The cells scroll sideways when they do not fit and open at their
// trailing end. Pointer and keyboard cursor open a floating tip; a click, Return or Space on a day of
// the period hands it to the owner, which keeps the selection. Assistive technology reads it as a
// table of weekday rows and week columns, each day named by its text and pressable inside the period.
class WorkoutHeatmap : public QWidget, public PaintedTable {
    Q_OBJECT

public:
    using Position = DodiZavudiKit::HeatmapPosition;

    WorkoutHeatmap(DodiZavudiKit::HeatmapView heatmap, DodiZavudiKit::HeatmapWeeks weeks,
                   std::optional<QString> selectedDay, std::function<void(const QString& day)> onSelectDay,
                   QWidget* parent = nullptr);
    ~WorkoutHeatmap() override;

    // The cell side for a scroll area that wide: at least 11, growing until the weeks fill it.
    static double cellSide(double scrollWidth, qint64 weeks);
    // Whether weeks of that side fit a scroll area that wide, within half a point.
    static bool fits(double scrollWidth, double side, qint64 weeks);

    double side() const;
    const HeatmapGrid& grid() const { return m_grid; }
    QScrollArea* scrollArea() const { return m_scroll; }
    HeatmapCanvas* canvas() const { return m_canvas; }
    const DodiZavudiKit::HeatmapWeeks& weeks() const { return m_grid.weeks; }
    const std::optional<QString>& selectedDay() const { return m_grid.selectedDay; }
    std::optional<Position> hovered() const { return m_hovered; }
    std::optional<Position> tipCell() const { return m_tipCell; }
    std::optional<Position> focusCell() const { return m_focusCell; }
    // The cursor in use: the focus cell while it holds a day, else the initial cell.
    std::optional<Position> activeCell() const;
    bool ringShown() const;
    const FloatingTipBox* tip() const { return m_tip; }
    int gridRenders() const { return m_gridRenders; }

    // What the pointer does over the grid, in the grid's coordinates.
    void hoverAt(std::optional<QPointF> at);
    void clickAt(QPointF at);
    // Runs a cell's select action; true when the cell is a day of the period.
    bool selectCell(Position at);

    QSize sizeHint() const override;

    const QAbstractItemModel& tableModel() const override { return m_model; }
    QRect cellRect(Cell cell) const override;
    std::optional<Cell> focusedCell() const override;
    bool isCellSelected(Cell cell) const override;
    bool pressCell(Cell cell) override { return selectCell(positionOf(cell)); }

Q_SIGNALS:
    void tipCellChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class HeatmapCanvas;
    static Position positionOf(Cell cell) { return {cell.column, cell.row}; }
    void relayout();
    void setTipCell(std::optional<Position> cell);
    void reveal(qint64 week);
    void showTip();
    const QPixmap& gridPixmap();

    DodiZavudiKit::HeatmapView m_heatmap;
    HeatmapGrid m_grid;
    QWidget* m_weekdays;
    QScrollArea* m_scroll;
    HeatmapCanvas* m_canvas;
    double m_scrollWidth = 0;
    bool m_atEnd = true;
    std::optional<Position> m_hovered;
    std::optional<Position> m_tipCell;
    std::optional<Position> m_focusCell;
    QPointer<FloatingTipBox> m_tip;
    FloatingTipDismissal* m_dismissal;
    QPixmap m_cache;
    HeatmapGrid m_cached;
    bool m_cacheValid = false;
    int m_gridRenders = 0;
    TextTableModel m_model;
};

// The month row and the cells inside the scroll area; the cells come from the heat map's cache.
class HeatmapCanvas : public QWidget {
    Q_OBJECT

public:
    static constexpr double monthRow = 14;
    static constexpr double sidePadding = 2;
    static constexpr double bottomPadding = 3.2;

    explicit HeatmapCanvas(WorkoutHeatmap* heatmap, QWidget* parent = nullptr);

    QPointF gridOrigin() const { return {sidePadding, monthRow}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    WorkoutHeatmap* m_heatmap;
};

} // namespace DodiZavudiUI
