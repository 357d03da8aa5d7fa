#pragma once

#include "DodiZavudiUI/Dashboard/Style/DashboardPalette.h"

#include <QWidget>

#include <optional>

namespace DodiZavudiUI {

// A card's surface behind its content: the fill in a rounded rectangle. Without a fill of its own it
// takes the palette's card colour at paint time.
class DashboardCardSurface : public QWidget {
    Q_OBJECT

public:
    DashboardCardSurface(QWidget* content, std::optional<QColor> fill, double cornerRadius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> m_fill;
    double m_radius;
};

// The card background: the host's card hook when the hooks seen at `context` carry one, else the
// plain surface. The result holds the content.
QWidget* dashboardCardBackground(QWidget* content, std::optional<QColor> fill, double cornerRadius,
                                 const QWidget* context);

struct DashboardCardStyle {
    static constexpr double radius = 12;
};

// The card frame: the content padded by the insets, as wide as offered, on the card background with
// radius 12.
QWidget* dashboardCard(QWidget* content, double top, double horizontal, double bottom, std::optional<QColor> fill,
                       const QWidget* context);

} // namespace DodiZavudiUI
