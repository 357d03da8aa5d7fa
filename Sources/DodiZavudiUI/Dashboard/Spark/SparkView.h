#pragma once

#include "DodiZavudiKit/Models/Widgets/WidgetSpark.h"

#include <QWidget>

namespace DodiZavudiUI {

struct SparkViewStyle {
    // Kept free above and below the drawing.
    static constexpr double insetV = 1.5;
    static constexpr double lineWidth = 1.6;
    static constexpr double barOpacity = 0.7;
    static constexpr double barGap = 2;
    static constexpr double barRadius = 1.2;
};

// The small card's spark on a plain canvas in the palette's accent: rounded bars, or a soft area
// under a line.
class SparkView : public QWidget {
    Q_OBJECT

public:
    explicit SparkView(DodiZavudiKit::WidgetSpark spark, QWidget* parent = nullptr);

    // The drawing rectangle: the bounds less the inset at the top and the bottom.
    QRectF drawingRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DodiZavudiKit::WidgetSpark m_spark;
};

} // namespace DodiZavudiUI
