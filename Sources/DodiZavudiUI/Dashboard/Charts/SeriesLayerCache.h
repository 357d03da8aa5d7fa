#pragma once

#include "DodiZavudiUI/Dashboard/Charts/SeriesMarks.h"

#include <QPixmap>

namespace DodiZavudiUI {

// One series layer kept as a pixmap at the device pixel ratio, with room for strokes and dots around
// the plot; drawn again only when the layer's inputs or the ratio change.
class SeriesLayerCache {
public:
    static constexpr double margin = 8;

    // The pixmap covers the plot grown by the margin on every side.
    const QPixmap& pixmap(const SeriesLayer& layer, double devicePixelRatio);
    int rebuilds() const { return m_rebuilds; }

private:
    std::optional<SeriesLayer> m_layer;
    double m_ratio = 0;
    QPixmap m_pixmap;
    int m_rebuilds = 0;
};

} // namespace DodiZavudiUI
