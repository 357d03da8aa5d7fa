/*
 * Joins a chart's own texts into one spoken summary, with span and range preparing the parts that
 * cover an interval.
 */
#include "BramwickUICore/Charts/ChartSummary.h"

#include <algorithm>

namespace BramwickUICore {

QString ChartSummary::text() const
{
    QStringList parts;
    if (!series.isEmpty())
        parts.append(series.join(u", "));
    if (!first.isEmpty())
        parts.append(span(first, last));
    if (!lastValues.isEmpty())
        parts.append(lastValues);
    // Skipping empty figures lets range return nothing for no values without leaving a stray
    // separator.
    for (const QString& figure : figures)
        if (!figure.isEmpty())
            parts.append(figure);
    return parts.join(QStringLiteral(". "));
}

QString ChartSummary::span(const QString& from, const QString& to)
{
    return from == to ? from : from + QStringLiteral(" – ") + to;
}

QString ChartSummary::range(const QList<qreal>& values, const std::function<QString(qreal)>& format)
{
    if (values.isEmpty())
        return {};
    const auto [lowest, highest] = std::minmax_element(values.cbegin(), values.cend());
    // The ends are compared after formatting, so 1.2 and 1.4 shown without decimals read as a
    // single "1".
    return span(format(*lowest), format(*highest));
}

} // namespace BramwickUICore
