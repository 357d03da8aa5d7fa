/*
 * Works out what a night chart shows from the set of hidden layer ids and a view passed into each
 * query. Ids are hidden rather than shown ones, so an empty set shows everything the view offers.
 * The visible lines are filtered first, and the area's top, the axis side and the scrub area's
 * presence follow from that list. For the readout, a pointer ratio becomes a sample index, which
 * then becomes the rows of text.
 */
#include "DodiZavudiUI/Dashboard/Charts/NightLayers.h"

#include <algorithm>
#include <cmath>

namespace DodiZavudiUI {

namespace {

const QString hr = QStringLiteral("hr");
const QString hrv = QStringLiteral("hrv");
const QString stages = QStringLiteral("stages");

// The pointer leads into the view's own list, so it must not outlive the view.
const DayNightView::Layer* layer(const DayNightView& view, const QString& id)
{
    for (const auto& item : view.layers)
        if (item.id == id)
            return &item;
    return nullptr;
}

} // namespace

void NightLayers::toggle(const QString& id)
{
    // QSet::remove reports whether the id was there, so a single lookup decides between showing
    // and hiding.
    if (!hidden.remove(id))
        hidden.insert(id);
}

bool NightLayers::showsStages(const DayNightView& view) const { return layer(view, stages) && shows(stages); }

bool NightLayers::showsScrubArea(const DayNightView& view) const
{
    return !view.scrub.isEmpty() && (!visibleLines(view).isEmpty() || showsStages(view));
}

QList<DayNightView::Line> NightLayers::visibleLines(const DayNightView& view) const
{
    QList<DayNightView::Line> lines;
    for (const auto& line : view.lines)
        if (shows(line.id))
            lines.append(line);
    return lines;
}

double NightLayers::areaTop(const DayNightView& view) const
{
    return visibleLines(view).size() < 2 ? view.areaTop.one : view.areaTop.two;
}

NightLayers::Side NightLayers::axisSide(const QString& id, const DayNightView& view) const
{
    const auto lines = visibleLines(view);
    const bool heartRate = std::any_of(lines.begin(), lines.end(), [](const auto& line) { return line.id == hr; });
    return id == hrv && heartRate ? Side::right : Side::left;
}

qsizetype NightLayers::scrubIndex(double ratio, qsizetype count)
{
    if (count < 2 || !std::isfinite(ratio))
        return 0;
    // A ratio of 0.6 over 5 samples gives 0.6 * 4 = 2.4, which reads sample 2.
    const double index = std::round(std::clamp(ratio, 0.0, 1.0) * double(count - 1));
    return std::clamp<qsizetype>(qsizetype(index), 0, count - 1);
}

QList<DodiZavudiKit::ChartPoint::Row> NightLayers::rows(qsizetype index, const DayNightView& view) const
{
    QList<DodiZavudiKit::ChartPoint::Row> out;
    if (index < 0 || index >= view.scrub.size())
        return out;
    const auto& sample = view.scrub[index];
    const auto shown = [&](const QString& id) {
        const auto* found = layer(view, id);
        return found && shows(id) ? found : nullptr;
    };
    // A row needs the layer offered by the view, not hidden, and a value in this sample; a gap
    // drops only its own row.
    if (const auto* l = shown(hr); l && sample.hr)
        out.append({view.names.hr, l->color, sample.hr->text});
    if (const auto* l = shown(hrv); l && sample.hrv)
        out.append({view.names.hrv, l->color, sample.hrv->text});
    if (shown(stages) && sample.stage)
        out.append({view.names.stage, sample.stage->color, sample.stage->label});
    return out;
}

} // namespace DodiZavudiUI
