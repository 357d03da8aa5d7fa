#pragma once

#include "BramwickUI/Charts/ChartCanvas.h"

#include <QMouseEvent>

#include <optional>

namespace BramwickUI {

// The hover model of the kit's charts: the item under the pointer (a column, a cell, a day) while the
// pointer is over the chart, none once it leaves. A change repaints and lets the chart show its tip.
template <class Item>
class HoverCanvas : public ChartCanvas {
public:
    using ChartCanvas::ChartCanvas;

    const std::optional<Item>& hover() const { return m_hover; }

protected:
    virtual std::optional<Item> itemAt(const QPointF& position) const = 0;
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
    }

    std::optional<Item> m_hover;
};

} // namespace BramwickUI
