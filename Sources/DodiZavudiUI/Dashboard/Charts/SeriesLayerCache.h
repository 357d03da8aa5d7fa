#pragma once

#include "DodiZavudiUI/Dashboard/Charts/SeriesMarks.h"

#include <QFuture>
#include <QImage>

#include <map>
#include <memory>
#include <vector>

namespace DodiZavudiUI {

// One series layer kept as images at the device pixel ratio, each a strip of the whole series at the
// window's zoom, with room for strokes and dots above and below the plot. A window moved at the same
// width shows the same strips shifted, so only strips coming into view are drawn; any other change of
// the layer's inputs or of the ratio draws them afresh, side by side on the thread pool. While the
// window moves along at one zoom, the strip it moves towards is drawn ahead on the pool. The strips of a
// window over all points start at the margin's edge.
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
    // What the strips are drawn from: the layer at its zoom, its window moved to the first point, where
    // they lie, the ratio and the place of the window between two device pixels they are drawn for.
    // Reads only itself, so strips can be drawn on several threads at once; strips drawn ahead hold it
    // beyond a change.
    struct Drawing {
        SeriesLayer zoom;
        qint64 origin = 0; // where strip 0 starts along the series at the zoom, in device pixels
        double ratio = 0;
        double phase = 0;
        bool whole = false; // the window shows all points: nothing moves into it

        QSize stripSize() const;
        // Where the strip's left edge lies along the series at the zoom, in device pixels and in the
        // painter's units.
        qint64 left(qint64 index) const { return origin + index * stripWidth; }
        double leftOf(qint64 index) const;
        // The points whose marks reach into the strip; none beyond the series.
        std::optional<std::pair<qint64, qint64>> pointsOf(qint64 index) const;
        void paintStrip(qint64 index, QImage& image) const;
    };

    // A spare image of a strip's size when there is one, else a new one.
    QImage blankStrip(std::vector<QImage>& spare) const;
    // Side by side on the thread pool.
    void paintSideBySide(std::vector<std::pair<qint64, QImage>>& strips) const;
    // Starts drawing the strip on the pool unless it is drawn or holds nothing.
    void drawAhead(qint64 index, std::vector<QImage>& spare);

    std::shared_ptr<const Drawing> m_drawing;
    std::map<qint64, QImage> m_strips;
    std::map<qint64, QFuture<QImage>> m_ahead;
    qint64 m_shift = 0; // of the window last drawn, in device pixels along the strips
    int m_rebuilds = 0;
};

} // namespace DodiZavudiUI
