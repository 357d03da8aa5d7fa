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
    ~DashboardCardSurface() override;

    // What the fill paints over wholly, in the surface's own coordinates: all but a margin along the
    // edges and the corners; nothing when the fill lets what lies below show through.
    QRegion coveredRegion() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fillColor() const;

    std::optional<QColor> m_fill;
    double m_radius;
};

// The part of `backdrop` that the card surfaces shown within it paint over wholly, in its own
// coordinates: there the backdrop need not paint. A card drawn through an effect (dimmed) covers
// nothing, as the effect blends it with what lies below.
QRegion regionCoveredByCards(const QWidget* backdrop);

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
