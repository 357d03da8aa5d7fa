#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardSectionView.h"
#include "DodiZavudiUI/Components/PaintedTable.h"
#include "DodiZavudiUI/Components/TextTableModel.h"

#include <QHash>
#include <QWidget>

#include <optional>

class QScrollArea;

namespace DodiZavudiKit {
class DashboardStore;
}

namespace DodiZavudiUI {

class DashboardText;
class DayTableTip;
class DayTableTipState;

// The head line: one cell per shown column; sortable heads are buttons that toggle the store's sort.
class DayTableHeader : public QWidget {
    Q_OBJECT

public:
    explicit DayTableHeader(DodiZavudiKit::DashboardStore& store, QWidget* parent = nullptr);

    void setColumns(const QList<DodiZavudiKit::DayTableSection::Column>& columns, const QHash<QString, double>& widths);
    QWidget* head(const QString& key) const { return m_heads.value(key); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    void markSort();

    DodiZavudiKit::DashboardStore& m_store;
    QList<DodiZavudiKit::DayTableSection::Column> m_columns;
    QHash<QString, double> m_widths;
    QHash<QString, QWidget*> m_heads;
};

// The rows of the day table, painted by one widget so that ten years of days cost only the rows in
// view. It is one focus stop holding a focused row: the arrows move it, Return and Space (also
// repeated) and a click open that day's brief. The focused row's workouts cell, when the day has a
// full workouts text, is a stop of its own after the row: it shows the text as a tip, as hovering does.
// Assistive technology reads it as a table of the shown columns, the workouts column with its full
// text; a row's context menu copies the row's accessibility label.
class DayTableRows : public QWidget, public PaintedTable {
    Q_OBJECT

public:
    explicit DayTableRows(DodiZavudiKit::DashboardStore& store, QWidget* parent = nullptr);

    void setTable(const DodiZavudiKit::DayTableSection& table);
    void setColumns(const QList<DodiZavudiKit::DayTableSection::Column>& columns, const QHash<QString, double>& widths);
    std::optional<int> focusedRow() const { return m_focused; }
    std::optional<int> rowAt(double y) const;
    // What a row's cell shows for a column.
    static QString cellText(const DodiZavudiKit::DayTableSection::Row& row,
                            const DodiZavudiKit::DayTableSection::Column& column);
    QString accessibleLabel(int row) const;
    int rowCount() const;
    bool isMarked(int row) const;
    // Opens the row's day brief.
    void select(int row);
    void setTips(DayTableTipState* tips, QWidget* tipSpace);
    bool workoutsCellFocused() const { return m_cellFocused; }
    // A row's workouts cell in the widget's coordinates; none while the column is not shown.
    std::optional<QRectF> workoutsCell(int row) const;

    const QAbstractItemModel& tableModel() const override { return m_model; }
    QRect cellRect(Cell cell) const override;
    std::optional<Cell> focusedCell() const override;
    bool isCellSelected(Cell cell) const override { return isMarked(cell.row); }
    bool pressCell(Cell cell) override;

    QSize sizeHint() const override;
    // The scroll area keeps the rows at their full height.
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void focusedRowChanged(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void refreshModel();
    void moveFocus(int row);
    bool hasFullWorkouts(int row) const;
    void showTip(int row);
    void hideTip(int row);
    void leaveWorkoutsCell();

    DodiZavudiKit::DashboardStore& m_store;
    DodiZavudiKit::DayTableSection m_table;
    QList<DodiZavudiKit::DayTableSection::Column> m_columns;
    QHash<QString, double> m_widths;
    std::optional<int> m_focused;
    DayTableTipState* m_tips = nullptr;
    QWidget* m_tipSpace = nullptr;
    std::optional<int> m_hovered; // the row whose workouts cell the pointer is over
    bool m_cellFocused = false;
    TextTableModel m_model;
};

// The head line over the scrolling rows, whose area is as tall as seven rows at most.
class DayTableGrid : public QWidget {
    Q_OBJECT

public:
    explicit DayTableGrid(DodiZavudiKit::DashboardStore& store, QWidget* parent = nullptr);

    void setTable(const DodiZavudiKit::DayTableSection& table, double available);
    DayTableHeader* header() const { return m_header; }
    DayTableRows* rows() const { return m_rows; }
    QScrollArea* scrollArea() const { return m_scroll; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    DodiZavudiKit::DashboardStore& m_store;
    DayTableHeader* m_header;
    DayTableRows* m_rows;
    QScrollArea* m_scroll;
    QObject* m_closer = nullptr;
};

// The day table card: title, subtitle and the grid, its columns fitted to the card's width.
class DayTableCard : public QWidget {
    Q_OBJECT

public:
    DayTableCard(DodiZavudiKit::DashboardStore& store, DodiZavudiKit::DayTableSection table, QWidget* parent = nullptr);

    void setTable(DodiZavudiKit::DayTableSection table);
    double available() const { return m_available; }
    DayTableGrid* grid() const { return m_grid; }
    DayTableTipState* tips() const { return m_tips; }
    DayTableTip* tipLayer() const { return m_tipLayer; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    DodiZavudiKit::DashboardStore& m_store;
    DodiZavudiKit::DayTableSection m_table;
    double m_available = 793.6;
    DashboardText* m_title;
    DashboardText* m_subtitle;
    QWidget* m_probe;
    DayTableGrid* m_grid;
    DayTableTipState* m_tips;
    DayTableTip* m_tipLayer;
};

} // namespace DodiZavudiUI
