#pragma once

#include <QAccessibleWidget>
#include <QHash>

#include <optional>

namespace BramwickUI {

// What a chart tells assistive technology beside its name: a summary of what it shows, its points
// (each one's text and place) and the text of the point under its cursor, the pointer's or the
// keyboard's.
class ChartPoints {
public:
    virtual ~ChartPoints() = default;

    virtual QString accessibleSummary() const = 0;
    // The point under the cursor as read out; empty for none.
    virtual QString accessibleValue() const = 0;
    virtual int accessiblePointCount() const = 0;
    virtual QString accessiblePointText(int index) const = 0;
    // In the chart's own coordinates.
    virtual QRect accessiblePointRect(int index) const = 0;
    // The point the keyboard stands on, which a focused chart reports as its focused child.
    virtual std::optional<int> accessibleKeyboardPoint() const { return std::nullopt; }
};

// A chart widget to assistive technology: named by the widget, described by its own description or
// else the summary, valued by the cursor's point, and holding its points as children.
class ChartAccessible : public QAccessibleWidget {
public:
    ChartAccessible(QWidget* chart, ChartPoints* points);
    ~ChartAccessible() override;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override;

private:
    ChartPoints* m_points;
    mutable QHash<int, QAccessible::Id> m_children;
};

// Tells assistive technology that the chart's cursor moved: its new value, and, while the chart has
// focus, the keyboard's point as the newly focused child, which is what readers speak.
void reportChartCursor(QWidget* chart, const ChartPoints& points);

} // namespace BramwickUI
