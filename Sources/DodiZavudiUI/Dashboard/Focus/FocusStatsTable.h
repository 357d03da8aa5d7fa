#pragma once

#include "DodiZavudiKit/Chart/CopyFeedback.h"
#include "DodiZavudiKit/Models/Chart/ChartFocusStats.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardControl.h"

#include <QMarginsF>
#include <QWidget>

class QVBoxLayout;

namespace BramwickUI {
class ViewThatFits;
}

namespace DodiZavudiUI {

class DashboardText;

// The look of the statistics: their range line, grid, copy button, cumulative lines and error.
struct FocusStatsStyle {
    // The grid's and the copy button's text.
    static constexpr qreal gridTextSize = 11.84;
    // A grid cell: one line at its natural width, with room above, below and after it.
    static constexpr QMarginsF cellPadding{0, 4.8, 9.6, 4.8};
    static constexpr qreal dotSize = 7;
    static constexpr qreal dotGap = 6.4;
    static constexpr qreal ruleWidth = 1;
    // Beside the grid the copy button needs the grid this wide at least; below it, it stands this far under.
    static constexpr qreal besideGridWidth = 512;
    static constexpr qreal besideSpacing = 16;
    static constexpr qreal belowSpacing = 9.6;
    static constexpr qreal copyRadius = 8;
    static constexpr qreal copyBorderWidth = 1;
    // The copy button's room beyond its caption, across and in height.
    static constexpr qreal copyWidthRoom = 24;
    static constexpr qreal copyHeightRoom = 11.2;
    static constexpr qreal rangeTop = 9.6;
    static constexpr qreal rangeSize = 11.52;
    // Above the table, and above the cumulative lines.
    static constexpr qreal tableTop = 11.2;
    static constexpr qreal cumulativeSize = 12.16;
    static constexpr qreal errorTop = 8;
    static constexpr qreal errorSize = 12;
};

// The copy button of the statistics: its caption tells whether the last copy took, and the outcome is
// announced. A copied caption returns to the label after a while; a failed one stays until the next press.
class CopyTableButton : public DashboardControl {
    Q_OBJECT

public:
    explicit CopyTableButton(DodiZavudiKit::ChartFocusStats::Copy copy, QWidget* parent = nullptr);

    QString caption() const;
    DodiZavudiKit::CopyFeedback& feedback() { return m_feedback; }
    bool highlighted() const;

protected:
    void paintControl(QPainter& painter, const QRectF& rect) override;
    QPainterPath hitShape() const override;
    QSizeF visualSize() const override;
    void hideEvent(QHideEvent* event) override;

private:
    void perform();
    void stateChanged();
    static QFont captionFont();

    DodiZavudiKit::ChartFocusStats::Copy m_copy;
    DodiZavudiKit::CopyFeedback m_feedback;
};

// The grid of the statistics: a head row, then a row per series, each followed by a rule.
class StatsGrid : public QWidget {
    Q_OBJECT

public:
    explicit StatsGrid(const DodiZavudiKit::ChartFocusStats::Table& table, QWidget* parent = nullptr);
    int ruleCount() const { return m_rules; }

private:
    int m_rules = 0;
};

// The grid with its copy button beside it when both fit, else below.
class TableWithCopy : public QWidget {
    Q_OBJECT

public:
    TableWithCopy(const DodiZavudiKit::ChartFocusStats::Table& table, const DodiZavudiKit::ChartFocusStats::Copy& copy,
                  QWidget* parent = nullptr);

    bool beside() const;

private:
    BramwickUI::ViewThatFits* m_fits;
    CopyTableButton* m_besideButton;
};

// The statistics of the brushed range: its range line with the zoom hint, the table with its copy
// button, the cumulative lines and the error of a failed request. New content keeps the error line,
// so a changed error is announced.
class FocusStatsTable : public QWidget {
    Q_OBJECT

public:
    FocusStatsTable(const DodiZavudiKit::ChartFocusStats& stats, std::optional<QString> error,
                    QWidget* parent = nullptr);

    void setContent(const DodiZavudiKit::ChartFocusStats& stats, const std::optional<QString>& error);

    TableWithCopy* table() const { return m_table; }

    // The range line's text: the range, then the hint after a middle dot when there is one.
    static QString rangeText(const DodiZavudiKit::ChartFocusStats& stats);

private:
    std::optional<DodiZavudiKit::ChartFocusStats> m_stats;
    QVBoxLayout* m_column;
    DashboardText* m_range;
    QWidget* m_tableGap;
    TableWithCopy* m_table = nullptr;
    QWidget* m_cumulative = nullptr;
    QWidget* m_errorGap;
    DashboardText* m_error;
};

} // namespace DodiZavudiUI
