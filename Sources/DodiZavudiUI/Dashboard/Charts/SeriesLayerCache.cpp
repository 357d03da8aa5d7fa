#include "DodiZavudiUI/Dashboard/Charts/SeriesLayerCache.h"

#include <QPainter>
#include <QThreadPool>
#include <QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace DodiZavudiUI {

namespace {

// All windows of one width share the zoom of the window at the first point.
SeriesLayer atZoom(SeriesLayer layer)
{
    if (layer.window)
        layer.window = FocusRange(0, layer.window->upper - layer.window->lower, layer.window->count);
    return layer;
}

bool drawsAt(const ChartSeries& item, qint64 index)
{
    if (item.kind == ChartSeriesKind::band)
        return item.low && item.high && index < item.low->size() && index < item.high->size() && (*item.low)[index] &&
               (*item.high)[index];
    return index < item.values.size() && item.values[index].has_value();
}

// The index beyond which, stepping away from it, every drawn series of the layer has two points: a
// curve's piece between two points bends after their neighbours, so the strip's curve up to the
// index is then the whole series' curve.
qint64 pastNeighbours(const SeriesLayer& layer, qint64 index, qint64 step)
{
    const qint64 count = layer.tab.pointCount();
    qint64 reach = index;
    for (const ChartSeries& item : layer.tab.series) {
        if (item.hidden || !layer.kinds.contains(item.kind))
            continue;
        qint64 at = index;
        for (int found = 0; found < 2 && at + step >= 0 && at + step < count;) {
            at += step;
            if (drawsAt(item, at))
                ++found;
        }
        reach = step < 0 ? std::min(reach, at) : std::max(reach, at);
    }
    return reach;
}

qint64 floorDiv(qint64 value, qint64 by) { return value / by - (value % by < 0 ? 1 : 0); }

// How far beside the plot the window's own marks reach, in plot coordinates. At the series' ends
// its caps and dots stay in the margin; elsewhere a curve stops at the window's outermost present
// points, where it would end if drawn by itself, and bars of points beyond lie beyond the plot.
struct Reach {
    double left = 0;
    double right = 0;
};
Reach reachOf(const SeriesLayer& layer, const ChartScales& scales)
{
    const qint64 count = layer.tab.pointCount();
    const FocusRange window = layer.window.value_or(FocusRange::all(count));
    const double margin = SeriesLayerCache::margin;
    Reach reach{window.lower == 0 ? -margin : 0, layer.plotWidth + (window.upper == count - 1 ? margin : 0)};
    if (layer.kinds.contains(ChartSeriesKind::bar))
        return reach;
    std::optional<std::pair<qint64, qint64>> ends;
    double overhang = 0;
    for (const ChartSeries& item : layer.tab.series) {
        if (item.hidden || !layer.kinds.contains(item.kind))
            continue;
        qint64 first = window.lower;
        qint64 last = window.upper;
        while (first <= last && !drawsAt(item, first))
            ++first;
        while (last >= first && !drawsAt(item, last))
            --last;
        if (first > last)
            continue;
        ends = ends ? std::pair(std::min(ends->first, first), std::max(ends->second, last)) : std::pair(first, last);
        if (item.kind != ChartSeriesKind::band)
            overhang = std::max({overhang, item.strokeWidth / 2, item.dots ? SeriesMarksStyle::dotDiameter / 2 : 0});
    }
    if (!ends)
        return {0, 0};
    if (window.lower != 0)
        reach.left = scales.x(double(ends->first)) - overhang;
    if (window.upper != count - 1)
        reach.right = scales.x(double(ends->second)) + overhang;
    return reach;
}

} // namespace

void SeriesLayerCache::draw(QPainter& painter, const SeriesLayer& layer, QPointF plotCorner, Placement placement)
{
    const qint64 count = layer.tab.pointCount();
    if (!(layer.plotWidth > 0) || count < 1)
        return;
    const double ratio = painter.device()->devicePixelRatioF();
    // Strips no longer wanted are drawn over again rather than freed and allocated anew.
    std::vector<QImage> spare;
    const auto release = [&](QImage& image) {
        if (image.devicePixelRatio() == ratio)
            spare.push_back(std::move(image));
    };
    SeriesLayer zoom = atZoom(layer);
    const double offset =
        (zoom.scales().x(double(layer.window ? layer.window->lower : 0)) - zoom.scales().x(0)) * ratio;
    const double phase = offset - std::floor(offset);
    const bool anew = !m_drawing || m_drawing->zoom != zoom || m_drawing->ratio != ratio;
    if (anew || (placement == Placement::exact && std::abs(phase - m_drawing->phase) > 1e-9)) {
        // With nothing beyond the window nothing moves in: its strips start at the margin's edge.
        const bool whole = !layer.window || (layer.window->lower == 0 && layer.window->upper == count - 1);
        const qint64 origin = whole ? qint64(std::floor(-margin * ratio)) : 0;
        m_drawing = std::make_shared<const Drawing>(Drawing{std::move(zoom), origin, ratio, phase, whole});
        for (auto& entry : m_strips)
            release(entry.second);
        m_strips.clear();
        m_ahead.clear(); // what is drawn ahead for the old strips is left to finish unseen
    }
    const Drawing& drawing = *m_drawing;
    // The strips lie on whole device pixels, drawn for one place of the window between two of them.
    const qint64 shift = std::llround(offset - drawing.phase);
    const auto [left, right] = reachOf(layer, layer.scales());
    if (!(left < right))
        return;
    const qint64 first = floorDiv(shift + qint64(std::floor(left * ratio)) - drawing.origin, stripWidth);
    const qint64 last = floorDiv(shift + qint64(std::ceil(right * ratio)) - 1 - drawing.origin, stripWidth);
    const auto beyond = [&](qint64 index) { return index < first - 1 || index > last + 1; };
    for (auto entry = m_strips.begin(); entry != m_strips.end();) {
        if (!beyond(entry->first)) {
            ++entry;
            continue;
        }
        release(entry->second);
        entry = m_strips.erase(entry);
    }
    std::erase_if(m_ahead, [&](const auto& entry) { return beyond(entry.first); });

    std::vector<std::pair<qint64, QImage>> drawn;
    for (qint64 index = first; index <= last; ++index) {
        if (m_strips.contains(index))
            continue;
        if (auto ahead = m_ahead.extract(index))
            m_strips.emplace(index, ahead.mapped().result());
        else
            drawn.emplace_back(index, blankStrip(spare));
    }
    paintSideBySide(drawn);
    for (auto& [index, image] : drawn)
        m_strips.emplace(index, std::move(image));
    if (!drawn.empty())
        ++m_rebuilds;

    painter.save();
    painter.setClipRect(
        QRectF(plotCorner.x() + left, plotCorner.y() - margin, right - left, layer.plotHeight + 2 * margin),
        Qt::IntersectClip);
    for (qint64 index = first; index <= last; ++index)
        painter.drawImage(
            QPointF(plotCorner.x() + double(drawing.left(index) - shift) / ratio, plotCorner.y() - margin),
            m_strips.at(index));
    painter.restore();
    // Moved along at one zoom, the strip the window moves towards is drawn before it comes into view;
    // for a window whose zoom changes as it moves it would go unseen.
    const qint64 before = std::exchange(m_shift, shift);
    if (placement == Placement::nearestPixel && !anew && !drawing.whole && shift != before)
        drawAhead(shift > before ? last + 1 : first - 1, spare);
}

void SeriesLayerCache::drawAhead(qint64 index, std::vector<QImage>& spare)
{
    if (m_strips.contains(index) || m_ahead.contains(index) || !m_drawing->pointsOf(index))
        return;
    m_ahead.emplace(index, QtConcurrent::run([drawing = m_drawing, index, image = blankStrip(spare)]() mutable {
                        drawing->paintStrip(index, image);
                        return image;
                    }));
}

void SeriesLayerCache::paintSideBySide(std::vector<std::pair<qint64, QImage>>& strips) const
{
    // This thread takes strips too rather than wait while the pool's threads wake.
    std::atomic<size_t> next = 0;
    const auto paintNext = [&] {
        for (size_t at = next++; at < strips.size(); at = next++)
            m_drawing->paintStrip(strips[at].first, strips[at].second);
    };
    QList<QFuture<void>> helpers;
    const auto threads = std::min<size_t>(strips.size(), size_t(QThreadPool::globalInstance()->maxThreadCount()));
    for (size_t helper = 1; helper < threads; ++helper)
        helpers.append(QtConcurrent::run(paintNext));
    paintNext();
    for (QFuture<void>& helper : helpers)
        helper.waitForFinished();
}

QImage SeriesLayerCache::blankStrip(std::vector<QImage>& spare) const
{
    const QSize size = m_drawing->stripSize();
    if (!spare.empty() && spare.back().size() == size) {
        QImage image = std::move(spare.back());
        spare.pop_back();
        return image;
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(m_drawing->ratio);
    return image;
}

QSize SeriesLayerCache::Drawing::stripSize() const
{
    return {stripWidth, int(std::ceil((zoom.plotHeight + 2 * margin) * ratio))};
}

double SeriesLayerCache::Drawing::leftOf(qint64 index) const { return (double(left(index)) + phase) / ratio; }

std::optional<std::pair<qint64, qint64>> SeriesLayerCache::Drawing::pointsOf(qint64 index) const
{
    const ChartScales scales = zoom.scales();
    const double from = leftOf(index);
    const double to = from + double(stripWidth) / ratio;
    // Strokes and bars reach at most the margin beyond their points.
    const double step = scales.x(1) - scales.x(0);
    const auto indexAt = [&](double x) { return (x - scales.x(0)) / step; };
    const qint64 lowest = std::max<qint64>(0, qint64(std::floor(indexAt(from - margin))));
    const qint64 highest = std::min(zoom.tab.pointCount() - 1, qint64(std::ceil(indexAt(to + margin))));
    if (lowest > highest)
        return std::nullopt;
    return std::pair(lowest, highest);
}

void SeriesLayerCache::Drawing::paintStrip(qint64 index, QImage& image) const
{
    image.fill(Qt::transparent);
    const auto points = pointsOf(index);
    if (!points)
        return;
    // The strip's own x goes into the scale rather than the painter, so that device pixel columns of
    // dense marks fall as they do for the window drawn by itself.
    ChartScales scales = zoom.scales();
    const double from = leftOf(index);
    scales.x.rangeLower -= from;
    scales.x.rangeUpper -= from;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(0, margin);
    const qint64 count = zoom.tab.pointCount();
    zoom.paint(painter, scales,
               FocusRange(pastNeighbours(zoom, points->first, -1), pastNeighbours(zoom, points->second, 1), count));
}

} // namespace DodiZavudiUI
