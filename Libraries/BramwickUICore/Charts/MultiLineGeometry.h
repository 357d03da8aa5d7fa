#pragma once

#include "BramwickUICore/Charts/ChartDrawing.h"
#include "BramwickUICore/Geometry/ChartMath.h"

#include <QSizeF>

namespace BramwickUICore {

// The kit's own series of a line chart; an absent value is a gap.
struct ChartSeries {
    QString id;
    DynamicColor color;
    ChartMath::Samples values;
    bool fill = true;
    bool dashed = false;
};

struct ChartMarker {
    int index = 0;
    QString label;
    DynamicColor color;
    QString id() const { return QString::number(index) + u'|' + label; }
};

struct ChartBand {
    ChartMath::Samples low;
    ChartMath::Samples high;
    DynamicColor color;
};

struct MultiLineSpec {
    QStringList labels;
    QList<ChartSeries> series;
    QList<ChartMarker> markers;
    std::optional<ChartBand> band;
    bool markerLabels = false;
    std::optional<qreal> ceiling;
    std::function<QString(qreal)> format;
    std::optional<ChartSeries> secondary;
    std::function<QString(qreal)> secondaryFormat;
};

// Scales and margins of one layout.
struct MultiLineFrame {
    QSizeF size;
    qreal top = 1;
    qreal secondaryTop = 1;
    qreal padL = 44;
    qreal padR = 10;
    qreal padT = 8;
    qreal padB = 20;
    qsizetype labelCount = 0;

    qreal x(qsizetype index) const;
    qreal y(qreal value, qreal scaleTop) const;
};

MultiLineFrame multiLineFrame(const MultiLineSpec& spec, const QSizeF& size, const TextMeasure& measure);
std::optional<int> multiLineHover(const MultiLineFrame& frame, qreal x);
// 14 points right of the hovered label, kept between 8 and width - 170; at the top margin.
QPointF multiLineTipPlace(const MultiLineFrame& frame, int index);
// Marker texts above the plot in two lanes; a marker that finds neither lane free is left out.
QList<ChartText> multiLineMarkerLabels(const MultiLineSpec& spec, const MultiLineFrame& frame,
                                       const TextMeasure& measure);

ChartDrawing multiLineDrawing(const MultiLineSpec& spec, const MultiLineFrame& frame, std::optional<int> hover,
                              const TextMeasure& measure, const DynamicColor& hoverLine);

} // namespace BramwickUICore
