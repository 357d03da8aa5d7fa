#pragma once

#include "BramwickUI/KitAccessible.h"
#include "BramwickUICore/Charts/ChartDrawing.h"

#include <QWidget>

namespace BramwickUI {

using BramwickUICore::DynamicColor;

// A chart that fills its frame and paints the display list its subclass builds for the size; decorative
// unless the subclass speaks for itself.
class ChartCanvas : public QWidget, public KitAccessible {
    Q_OBJECT

public:
    explicit ChartCanvas(QWidget* parent = nullptr);

    virtual BramwickUICore::ChartDrawing drawing(const QSizeF& size) const = 0;

    QSize sizeHint() const override { return {160, 48}; }
    QAccessible::Role accessibleRole() const override { return QAccessible::Graphic; }
    bool accessibleHidden() const override { return true; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace BramwickUI
