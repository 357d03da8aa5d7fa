#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardSectionView.h"
#include "DodiZavudiUI/Components/CardTableView.h"
#include "DodiZavudiUI/Components/TextTableModel.h"

#include <QHash>
#include <QWidget>

#include <optional>

namespace DodiZavudiKit {
class DashboardStore;
}

namespace DodiZavudiUI {

class DashboardText;
class DayTableTipState;

// The day table card's look; its column widths are DayTableMetrics'.
struct DayTableStyle {
    // The rows' text and the heads' before they shrink.
    static constexpr qreal textSize = 12.2;
    // A head shrinks in these steps to at most this share of its size before it is cut.
    static constexpr double headShrink = 0.75;
    static constexpr qreal headShrinkStep = 0.1;
    static constexpr qreal headRingRadius = 3;
    // A cell's text inset; the workouts column keeps more room before it.
    static constexpr qreal cellLeading = 4.8;
    static constexpr qreal workoutsLeading = 11.2;
    static constexpr qreal cellTrailing = 4.8;
    static constexpr qreal hairlineWidth = 1;
    static constexpr double hairlineOpacity = 0.04;
    // The table's width until the card is first measured.
    static constexpr double assumedWidth = 793.6;
    // How long the tip's own scrolling into view leaves it open.
    static constexpr double tipScrollHoldSeconds = 0.25;
    static constexpr qreal titleSize = 14.7;
    static constexpr qreal subtitleSize = 12.5;
    static constexpr qreal subtitleGap = 5;
    static constexpr qreal gridGap = 11;
    // The card's padding: top, sides, bottom.
    static constexpr double cardTop = 16;
    static constexpr double cardSide = 16.8;
    static constexpr double cardBottom = 14.4;
};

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

// The rows of the day table on Qt's table view, so that ten years of days cost only the rows in
// view. It is one focus stop whose cell cursor the arrows move; the focused row shows a ring. Return
// and Space (also repeated) and a click open that day's brief. A day's workouts cell with a full
// workouts text shows the text as a tip while the cursor is on it, as hovering does, and there
// Return and Space do nothing. Assistive technology reads it as a table of the shown columns, the
// workouts column with its full text; Ctrl+C and a row's context menu copy the row's accessibility
// label.
class DayTableRows : public CardTableView {
    Q_OBJECT

public:
    explicit DayTableRows(DodiZavudiKit::DashboardStore& store, QWidget* parent = nullptr);

    // The table with the columns shown and their widths.
    void setTable(const DodiZavudiKit::DayTableSection& table,
                  const QList<DodiZavudiKit::DayTableSection::Column>& columns, const QHash<QString, double>& widths);
    const QList<DodiZavudiKit::DayTableSection::Column>& columns() const { return m_columns; }
    std::optional<int> focusedRow() const;
    // What a row's cell shows for a column.
    static QString cellText(const DodiZavudiKit::DayTableSection::Row& row,
                            const DodiZavudiKit::DayTableSection::Column& column);
    QString accessibleLabel(int row) const;
    // Opens the row's day brief.
    void select(int row);
    void setTips(DayTableTipState* tips, QWidget* tipSpace);
    bool workoutsCellFocused() const;
    // A row's workouts cell in the viewport's coordinates; none while the column is not shown.
    std::optional<QRectF> workoutsCell(int row) const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool pressByKey(const QModelIndex& index) override;
    QString copyText(const QModelIndex& index) const override;
    QRectF cursorRect() const override;

private:
    void refreshModel();
    void showMarked();
    int workoutsColumn() const;
    bool hasFullWorkouts(int row) const;
    void showTip(int row);
    void hideTip(int row);
    void followTip();

    DodiZavudiKit::DashboardStore& m_store;
    DodiZavudiKit::DayTableSection m_table;
    QList<DodiZavudiKit::DayTableSection::Column> m_columns;
    TextTableModel m_model;
    DayTableTipState* m_tips = nullptr;
    QWidget* m_tipSpace = nullptr;
    std::optional<int> m_hovered; // the row whose workouts cell the pointer is over
};

// The head line over the scrolling rows, whose area is as tall as seven rows at most.
class DayTableGrid : public QWidget {
    Q_OBJECT

public:
    explicit DayTableGrid(DodiZavudiKit::DashboardStore& store, QWidget* parent = nullptr);

    void setTable(const DodiZavudiKit::DayTableSection& table, double available);
    DayTableHeader* header() const { return m_header; }
    DayTableRows* rows() const { return m_rows; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    DodiZavudiKit::DashboardStore& m_store;
    DayTableHeader* m_header;
    DayTableRows* m_rows;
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    DodiZavudiKit::DashboardStore& m_store;
    DodiZavudiKit::DayTableSection m_table;
    double m_available = DayTableStyle::assumedWidth;
    DashboardText* m_title;
    DashboardText* m_subtitle;
    QWidget* m_probe;
    DayTableGrid* m_grid;
};

} // namespace DodiZavudiUI
