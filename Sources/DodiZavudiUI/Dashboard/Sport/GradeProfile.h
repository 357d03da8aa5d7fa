#pragma once

#include "BramwickUI/KitAccessible.h"
#include "DodiZavudiKit/Models/Training/SportChartModels.h"

#include <QMarginsF>
#include <QWidget>

#include <optional>

namespace DodiZavudiUI {

struct GradeProfileStyle {
    static constexpr double chartHeight = 160;
    // The plot's insets in the chart: the elevation texts at the left, start and end below.
    static constexpr QMarginsF plotInsets{44, 6, 8, 20};
    static constexpr double sliceOpacity = 0.55;
    static constexpr qreal lineWidth = 1.5;
    // The elevation texts' column, and how far inside the plot's top and bottom they stand.
    static constexpr double elevationWidth = 36;
    static constexpr double elevationInset = 4;
    // Start and end: their baseline under the plot, and the least room between them.
    static constexpr double endsBaseline = 12;
    static constexpr double endsGap = 8;
};

// The elevation profile of a route: one filled slice per pair of neighbouring points, coloured by the
// right-hand point's grade band, the elevation texts at the left, start and end under the plot and the
// bands' legend below. One element for assistive technology, named by its label.
class GradeProfile : public QWidget, public BramwickUI::KitAccessible {
    Q_OBJECT

public:
    GradeProfile(DodiZavudiKit::GradeProfileView view, std::optional<QString> label, QWidget* parent = nullptr);

    // The plot inside a chart of that size.
    static QRectF plot(QSizeF chart);
    // The colour of the slice ending at that point: its band's colour, else the fallback.
    static QColor sliceColor(const DodiZavudiKit::GradeProfileView& view, qsizetype endPoint, const QColor& fallback);

    QAccessible::Role accessibleRole() const override { return QAccessible::Chart; }

private:
    DodiZavudiKit::GradeProfileView m_view;
};

} // namespace DodiZavudiUI
