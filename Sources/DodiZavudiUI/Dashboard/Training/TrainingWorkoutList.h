#pragma once

#include "BramwickUI/KitAccessible.h"
#include "DodiZavudiKit/Models/Chart/WorkoutListEntries.h"
#include "DodiZavudiUI/Components/PaintedRows.h"

#include <QMarginsF>
#include <QWidget>

#include <functional>
#include <optional>

namespace DodiZavudiUI {

// The workout list's look: the card with its title and note, and the painted rows.
struct TrainingWorkoutListStyle {
    static constexpr qreal titleSize = 14.7;
    static constexpr qreal titleGap = 8;
    static constexpr qreal noteSize = 11.52;
    static constexpr qreal noteGap = 8;
    static constexpr double cardTop = 16;
    static constexpr double cardSide = 16.8;
    static constexpr double cardBottom = 14.4;
    // A row: the date, the sport's symbol and type, and the amount at the trailing edge.
    static constexpr qreal dateSize = 12.5;
    static constexpr qreal bodySize = 13.1;
    static constexpr double rowPadding = 7;
    static constexpr double separatorWidth = 1;
    static constexpr double dateMinWidth = 84;
    static constexpr double partSpacing = 12;
    // The symbol's column, and the symbol in it: inset, size and rise above the baseline.
    static constexpr double symbolWidth = 16;
    static constexpr double symbolInset = 2;
    static constexpr double symbolSize = 12;
    static constexpr double symbolRise = 11;
    static constexpr qreal ringRadius = 4;
    static constexpr QMarginsF ringInsets{1, 0.5, 1, 0.5};
    // A row scrolled into view keeps this much room beyond it.
    static constexpr int revealMargin = 8;
    static constexpr qreal idealWidth = 320;
};

// The rows of a workout list, painted: only the rows in view are drawn, yet each row takes the focus
// in turn (the list is one Tab stop, the arrow keys walk its rows) and is one element for assistive
// technology. Rows are known by their start and its
// occurrence, so two workouts with one start stay apart and focus follows its row across answers.
class TrainingWorkoutRows : public QWidget, public BramwickUI::KitAccessible, public PaintedRows {
    Q_OBJECT

public:
    using Entry = DodiZavudiKit::WorkoutListEntry;

    TrainingWorkoutRows(QList<Entry> entries, bool showsType, std::function<void(const Entry&)> open,
                        QWidget* parent = nullptr);

    void setEntries(QList<Entry> entries);
    const QList<Entry>& entries() const { return m_entries; }
    const QList<QString>& keys() const { return m_keys; }
    int rowCount() const override { return int(m_entries.size()); }
    QString rowKey(int row) const override { return m_keys.value(row); }
    int rowIndex(const QString& key) const override { return int(m_keys.indexOf(key)); }
    double rowHeight() const;
    // The row's frame below its separator, on fractional points as painted.
    QRectF rowFrame(int row) const;
    // The whole pixels the row covers.
    QRect rowRect(int row) const override;
    std::optional<int> rowAt(double y) const override;
    std::optional<int> focusedRow() const override { return m_focused; }
    std::optional<int> hoveredRow() const { return m_hovered; }
    // The rows the last paint drew.
    std::pair<int, int> paintedRows() const { return m_painted; }
    QString accessibleLabel(int row) const override;
    void open(int row);
    void activateRow(int row) override { open(row); }
    QAccessible::Role rowRole() const override { return QAccessible::Button; }
    void focusRow(int row);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    QAccessible::Role accessibleRole() const override { return QAccessible::List; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void revealRow(int row);

    QList<Entry> m_entries;
    QList<QString> m_keys;
    bool m_showsType;
    std::function<void(const Entry&)> m_open;
    std::optional<int> m_focused;
    std::optional<int> m_hovered;
    std::pair<int, int> m_painted{0, 0};
};

// The card listing workouts in the order given: title, rows, an optional note.
class TrainingWorkoutList : public QWidget {
    Q_OBJECT

public:
    TrainingWorkoutList(const QString& title, QList<DodiZavudiKit::WorkoutListEntry> entries,
                        const std::optional<QString>& note, bool showsType,
                        std::function<void(const DodiZavudiKit::WorkoutListEntry&)> open, QWidget* parent = nullptr);

    TrainingWorkoutRows* rows() const { return m_rows; }

private:
    TrainingWorkoutRows* m_rows;
};

} // namespace DodiZavudiUI
