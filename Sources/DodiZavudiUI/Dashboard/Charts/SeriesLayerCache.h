#pragma once

#include "DodiZavudiUI/Dashboard/Charts/SeriesMarks.h"

#include <QImage>

#include <map>
#include <vector>

namespace DodiZavudiUI {

// One series layer kept as images at the device pixel ratio, each a strip of the whole series at the
// window's zoom, with room for strokes and dots above and below the plot. A window moved at the same
// width shows the same strips shifted, so only strips coming into view are drawn; any other change of
// the layer's inputs or of the ratio draws them afresh, side by side on the thread pool. A window over
// all points is one strip.
class SeriesLayerCache {
public:
    static constexpr double margin = 8;
    static constexpr int stripWidth = 256; // device pixels

    // Where a window between two device pixels is drawn: exactly, with strips drawn for that place
    // when the last were drawn for another; or at the nearest pixel for the strips drawn, as when the
    // window is on the move.
    enum class Placement { exact, nearestPixel };

    // The layer with its plot's top-left corner at plotCorner. Beside the plot the marks stop where
    // the window's own would: neighbouring points draw nothing there.
    void draw(QPainter& painter, const SeriesLayer& layer, QPointF plotCorner, Placement placement = Placement::exact);
    // Passes that had to draw strips.
    int rebuilds() const { return m_rebuilds; }

private:
    // A spare image of a strip's size when there is one, else a new one.
    QImage blankStrip(std::vector<QImage>& spare) const;
    // Reads only the layer at its zoom, so strips can be drawn on several threads at once.
    void paintStrip(qint64 index, QImage& image) const;
    // Side by side on the thread pool.
    void paintSideBySide(std::vector<std::pair<qint64, QImage>>& strips) const;

    // Where the strips lie along the series at the zoom, in device pixels.
    struct Grid {
        qint64 origin = 0;
        qint64 width = stripWidth;
        qint64 left(qint64 index) const { return origin + index * width; }
    };

    // The layer at its zoom: its window moved to the first point.
    std::optional<SeriesLayer> m_zoom;
    Grid m_grid;
    double m_ratio = 0;
    double m_phase = 0; // of the window's place in device pixels that the strips were drawn for
    std::map<qint64, QImage> m_strips;
    int m_rebuilds = 0;
};

} // namespace DodiZavudiUI
