#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>

#include <optional>

namespace DodiZavudiUI {

// A widget that paints its rows itself and gives each to assistive technology as a child element
// with its label, place, focus and press action. Widgets inherit it next to QWidget.
class PaintedRows {
public:
    PaintedRows();
    virtual ~PaintedRows() = default;

    virtual int rowCount() const = 0;
    // What a row is known by, so it stays one element while rows come and go around it.
    virtual QString rowKey(int row) const = 0;
    // The row a key names now; -1 once it is gone.
    virtual int rowIndex(const QString& key) const = 0;
    virtual QString accessibleLabel(int row) const = 0;
    virtual QRect rowRect(int row) const = 0;
    virtual std::optional<int> rowAt(double y) const = 0;
    virtual std::optional<int> focusedRow() const = 0;
    // What a press does.
    virtual void activateRow(int row) = 0;
    virtual QAccessible::Role rowRole() const = 0;
    // Whether the row is selected; none for rows that cannot be.
    virtual std::optional<bool> rowSelected(int) const { return std::nullopt; }
};

} // namespace DodiZavudiUI
