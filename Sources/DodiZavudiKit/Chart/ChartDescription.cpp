/*
 * Composes the spoken description of a chart or a workout series. Both of() functions collect the
 * names, the last point with values and the period, and leave it to compose() to drop empty parts
 * and join the rest.
 */
#include "DodiZavudiKit/Chart/ChartDescription.h"

#include "DodiZavudiKit/Chart/ChartKeyboardCursor.h"

namespace DodiZavudiKit {

QString ChartDescription::compose(const QStringList& series, const QString& first, const QString& last,
                                  const std::optional<ChartPoint>& lastValues, const QStringList& figures)
{
    QStringList parts;
    if (!series.isEmpty())
        parts.append(series.join(u", "));
    // A single date is said once: "1 May" and "1 May" give "1 May", while "1 May" and "30 May"
    // give "1 May – 30 May".
    if (!first.isEmpty())
        parts.append(first == last ? first : first + QStringLiteral(" – ") + last);
    if (lastValues)
        parts.append(ChartKeyboardAccess::accessibilityValue(lastValues));
    // Appends the entries one by one, so each figure becomes a sentence of its own.
    parts.append(figures);
    return parts.join(QStringLiteral(". "));
}

QString ChartDescription::of(const ChartTab& tab)
{
    QStringList series;
    for (const ChartSeries& each : tab.series)
        if (!each.hidden && !each.name.isEmpty())
            series.append(each.name);
    // The last point that has values, as the cursor reads it.
    std::optional<ChartPoint> lastValues;
    // Walks backwards and stops at the first point with rows; if no point has any, the part is
    // left out.
    for (auto point = tab.points.crbegin(); point != tab.points.crend() && !lastValues; ++point)
        if (!point->rows.isEmpty())
            lastValues = *point;
    QStringList figures;
    for (const ChartFooterItem& item : tab.footer) {
        // A stat with label "Average", value "72.4" and extra "kg" becomes "Average: 72.4 kg"; a
        // plain text item is taken as it is.
        if (const ChartFooterItem::Stat* stat = item.stat())
            figures.append(stat->label + QStringLiteral(": ") + stat->value +
                                                        (stat->extra ? u' ' + *stat->extra : QString()));
        else if (const QString* text = item.text())
            figures.append(*text);
    }
    // The period ends at the last point even if that point has no rows, so the values read out may
    // belong to an earlier date.
    const bool hasPoints = !tab.points.isEmpty();
    return compose(series, hasPoints ? tab.points.first().date : QString(),
                   hasPoints ? tab.points.last().date : QString(), lastValues, figures);
}

QString ChartDescription::of(const WorkoutSeriesView& view)
{
    QStringList series;
    for (const WorkoutSeriesView::Line& line : view.lines)
        if (!line.name.isEmpty())
            series.append(line.name);
    std::optional<ChartPoint> lastValues;
    // These points are of another type, so the one found is rebuilt as a ChartPoint with an empty
    // first member, which lets compose() serve both kinds.
    for (auto point = view.points.crbegin(); point != view.points.crend() && !lastValues; ++point)
        if (!point->rows.isEmpty())
            lastValues = ChartPoint{QString(), point->date, point->rows};
    const bool hasPoints = !view.points.isEmpty();
    return compose(series, hasPoints ? view.points.first().date : QString(),
                   hasPoints ? view.points.last().date : QString(), lastValues, {});
}

} // namespace DodiZavudiKit
