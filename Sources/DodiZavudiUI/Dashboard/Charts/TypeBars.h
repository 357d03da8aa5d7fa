#pragma once

#include "DodiZavudiKit/Models/Chart/ChartView.h"

#include <QWidget>

namespace DodiZavudiUI {

struct TypeBarsStyle {
    static constexpr double topSpace = 14.4;
    static constexpr double rowSpacing = 8.8;
    static constexpr double labelWidth = 112;
    // Between the label, the track and the value.
    static constexpr double partSpacing = 11.2;
    static constexpr double trackHeight = 6;
    static constexpr double textSize = 12.48;
    // The least fill a bar shows, in percent of its track.
    static constexpr double minFillPercent = 6;
    static constexpr int idealWidth = 320;
};

// Categories as rows of a label, a capsule bar for a share and a value text, each row one element
// for assistive technology.
class TypeBars : public QWidget {
    Q_OBJECT

public:
    explicit TypeBars(QList<DodiZavudiKit::ChartTypeBar> bars, QWidget* parent = nullptr);

    // The fill's share of the track: whole percent, halves away from zero, at least 6 %; a ratio that
    // is not a number counts as 0.
    static double fillFraction(double ratio);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct RowGeometry {
        QRectF label;
        QRectF track;
        QRectF value;
    };
    QList<RowGeometry> rows(double width) const;

    QList<DodiZavudiKit::ChartTypeBar> m_bars;
};

} // namespace DodiZavudiUI
