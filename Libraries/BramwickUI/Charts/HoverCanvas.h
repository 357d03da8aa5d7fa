#pragma once

#include "BramwickUI/Charts/ChartAccessible.h"
#include "BramwickUI/Charts/ChartCanvas.h"

#include <QMouseEvent>

#include <optional>

namespace BramwickUI {

// The hover model of the kit's charts: the item under the pointer (a column, a cell, a day) while the
// pointer is over the chart, none once it leaves. A change repaints, lets the chart show its tip and
// tells assistive technology the point now under the pointer.
template <class Item> class HoverCanvas : public ChartCanvas, public ChartPoints {
public:
    using ChartCanvas::ChartCanvas;

    const std::optional<Item>& hover() const { return m_hover; }

    // A chart, not the canvas's decoration: read through the chart interface with its points.
    QAccessibleInterface* ownAccessibleInterface() override { return new ChartAccessible(this, this); }
    // The hovered point as read out; empty off the points (a column without a label).
    QString accessibleValue() const override
    {
        const int index = m_hover ? pointIndex(*m_hover) : -1;
        return index >= 0 && index < accessiblePointCount() ? accessiblePointText(index) : QString();
    }

protected:
    virtual std::optional<Item> itemAt(const QPointF& position) const = 0;
    // The item's place among the chart's accessible points.
    virtual int pointIndex(const Item& item) const = 0;
    // Runs after every change of the hovered item.
    virtual void hoverChanged() = 0;

    void mouseMoveEvent(QMouseEvent* event) override { setHover(itemAt(event->position())); }
    void leaveEvent(QEvent*) override { setHover(std::nullopt); }

private:
    void setHover(std::optional<Item> item)
    {
        if (item == m_hover)
            return;
        m_hover = std::move(item);
        update();
        hoverChanged();
        reportChartCursor(this, *this);
    }

    std::optional<Item> m_hover;
};

} // namespace BramwickUI
