#pragma once

#include "BramwickUI/KitAccessible.h"
#include "DodiZavudiKit/Models/Training/SportChartModels.h"

#include <QWidget>

#include <optional>

namespace DodiZavudiUI {

// The elevation profile of a route: one filled slice per pair of neighbouring points, coloured by the
// right-hand point's grade band, the elevation texts at the left, start and end under the plot and the
// bands' legend below. One element for assistive technology, named by its label.
class GradeProfile : public QWidget, public BramwickUI::KitAccessible {
    Q_OBJECT

public:
    static constexpr double chartHeight = 160;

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
