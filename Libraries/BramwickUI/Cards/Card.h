#pragma once

#include "BramwickUI/KitAccessible.h"
#include "BramwickUICore/Colour/DynamicColor.h"

#include <QMargins>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <optional>

namespace BramwickUI {

class Fade;
using BramwickUICore::DynamicColor;

struct CardStyle {
    static constexpr qreal borderWidth = 1;
    static constexpr double hoverAccentOpacity = 0.55;
    static constexpr std::chrono::milliseconds hoverDuration{150};
};

// A block of content on the graphite surface with a hairline border that can light up under the
// pointer. Content goes into contentLayout(), a vertical stack without spacing.
class Card : public QWidget, public KitAccessible {
    Q_OBJECT

public:
    Card(bool hoverBorder, const QMargins& padding, QWidget* parent = nullptr);
    // A hover colour lights the border in that colour; no colour means no hover border at all.
    static Card* withHoverColor(std::optional<DynamicColor> hoverColor, const QMargins& padding,
                                QWidget* parent = nullptr);

    QVBoxLayout* contentLayout() const { return m_layout; }
    bool hoverBorder() const { return m_hoverBorder; }
    bool isHovered() const { return m_hovered; }
    DynamicColor borderColor() const;

    QAccessible::Role accessibleRole() const override { return QAccessible::Grouping; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setHovered(bool hovered);
    // The border colour under the pointer: the given hover colour, else the theme's accent.
    DynamicColor litColor() const;

    bool m_hoverBorder;
    std::optional<DynamicColor> m_hoverColor;
    bool m_hovered = false;
    QVBoxLayout* m_layout;
    Fade* m_fade;
};

} // namespace BramwickUI
