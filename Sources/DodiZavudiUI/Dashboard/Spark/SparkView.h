#pragma once

#include "DodiZavudiKit/Models/Widgets/WidgetSpark.h"

#include <QWidget>

namespace DodiZavudiUI {

// The small card's spark on a plain canvas in the palette's accent: rounded bars, or a soft area
// under a line.
class SparkView : public QWidget {
    Q_OBJECT

public:
    explicit SparkView(DodiZavudiKit::WidgetSpark spark, QWidget* parent = nullptr);

    // The drawing rectangle: the bounds less 1.5 points at the top and the bottom.
    QRectF drawingRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DodiZavudiKit::WidgetSpark m_spark;
};

} // namespace DodiZavudiUI
