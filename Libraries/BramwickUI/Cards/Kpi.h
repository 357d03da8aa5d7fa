#pragma once

#include "BramwickUI/KitAccessible.h"
#include "BramwickUICore/Colour/DynamicColor.h"

#include <QWidget>

#include <optional>

namespace BramwickUI {

using BramwickUICore::DynamicColor;

class CSSText;

struct KpiStyle {
    static constexpr qreal radius = 14;
    static constexpr qreal borderWidth = 1;
};

// A figure tile: a label, a large value and a small second line, each on one line.
class Kpi : public QWidget, public KitAccessible {
    Q_OBJECT

public:
    Kpi(const QString& label, const QString& value, const QString& small, bool main, qreal valueSize,
        const DynamicColor& smallColor, std::optional<DynamicColor> valueColor = std::nullopt,
        QWidget* parent = nullptr);

    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    void setTexts(const QString& label, const QString& value, const QString& small);
    // Keeps the label's line clear of a button laid over the tile's top-trailing corner that reaches
    // this far in from the tile's trailing edge.
    void clearLabelOfCorner(int reach);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CSSText* m_label;
    CSSText* m_value;
    CSSText* m_small;
};

} // namespace BramwickUI
