/*
 * Works out what the night chart shows from the hidden ids and the view passed in. The axis side,
 * the area's top and the scrub area build on visibleLines(), so they agree with the lines drawn.
 * Nothing is cached, so the answers have to be asked for again after a toggle or with a new view.
 */
#include "DodiZavudiKit/Layout/NightLayers.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

// The result points into view.layers, so it is valid only while the view lives and its layers stay
// unchanged. The first layer with the id wins.
const DayNightView::Layer* layer(const DayNightView& view, const QString& id)
{
    const auto found = std::find_if(view.layers.begin(), view.layers.end(), [&](const auto& l) { return l.id == id; });
    return found == view.layers.end() ? nullptr : &*found;
}

} // namespace

void NightLayers::toggle(const QString& id)
{
    // remove() reports whether the id was there, so one call both tests for it and shows the layer
    // again.
    if (!hidden.remove(id))
        hidden.insert(id);
}

bool NightLayers::showsStages(const DayNightView& view) const { return layer(view, u"stages"_s) && shows(u"stages"_s); }

QList<DayNightView::Line> NightLayers::visibleLines(const DayNightView& view) const
{
    QList<DayNightView::Line> lines;
    for (const DayNightView::Line& line : view.lines)
        if (shows(line.id))
            lines.append(line);
    return lines;
}

// "hrv" moves to the right axis only while "hr" is visible too; on its own it takes the left one.
NightLayers::AxisSide NightLayers::axisSide(const QString& lineID, const DayNightView& view) const
{
    if (lineID != u"hrv"_s)
        return AxisSide::left;
    const QList<DayNightView::Line> lines = visibleLines(view);
    const bool heartRateShown = std::any_of(lines.begin(), lines.end(), [](const auto& l) { return l.id == u"hr"_s; });
    return heartRateShown ? AxisSide::right : AxisSide::left;
}

double NightLayers::areaTop(const DayNightView& view) const
{
    // With no visible line the value for one line applies.
    return visibleLines(view).size() >= 2 ? view.areaTop.two : view.areaTop.one;
}

bool NightLayers::showsScrubArea(const DayNightView& view) const
{
    if (view.scrub.isEmpty())
        return false;
    return !visibleLines(view).isEmpty() || showsStages(view);
}

qint64 NightLayers::scrubIndex(double ratio, qint64 count)
{
    if (count < 2 || !std::isfinite(ratio))
        return 0;
    // Rounds to the nearest sample, halves upwards: a ratio of 0.5 over 4 samples gives 1.5 and so
    // index 2. Ratios outside 0 to 1 stick to the first or last sample.
    const double position = std::round(std::clamp(ratio, 0.0, 1.0) * double(count - 1));
    return std::clamp(qint64(position), qint64(0), count - 1);
}

QList<NightLayers::Row> NightLayers::rows(qint64 index, const DayNightView& view) const
{
    // An index left over from a longer night gives no rows instead of reading past the end.
    if (index < 0 || index >= view.scrub.size())
        return {};
    const DayNightView::Scrub& sample = view.scrub.at(index);
    QList<Row> rows;
    // A row needs three things: the layer is not hidden, the view has it, and the sample holds a
    // value for it. The stage row takes its colour from the sample, the other two from their
    // layer.
    const auto shownLayer = [&](const QString& id) { return shows(id) ? layer(view, id) : nullptr; };
    if (const DayNightView::Layer* hr = shownLayer(u"hr"_s); hr && sample.hr)
        rows.append({hr->color, view.names.hr, sample.hr->text});
    if (const DayNightView::Layer* hrv = shownLayer(u"hrv"_s); hrv && sample.hrv)
        rows.append({hrv->color, view.names.hrv, sample.hrv->text});
    if (shownLayer(u"stages"_s) && sample.stage)
        rows.append({sample.stage->color, view.names.stage, sample.stage->label});
    return rows;
}

} // namespace DodiZavudiKit
