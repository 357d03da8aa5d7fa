#pragma once

#include <QList>
#include <QStringList>

#include <functional>

namespace BramwickUICore {

// What assistive technology says about a chart beside its name, from the chart's own texts only: the
// shown series, the period from the first to the last label, the last values and further figures
// (a range, an average), each part left out when empty.
struct ChartSummary {
    QStringList series;
    QString first;
    QString last;
    QString lastValues;
    QStringList figures;

    QString text() const;
    // "from – to", or one of them alone when both read the same.
    static QString span(const QString& from, const QString& to);
    // The span from the lowest to the highest value, formatted; empty without values.
    static QString range(const QList<qreal>& values, const std::function<QString(qreal)>& format);
};

} // namespace BramwickUICore
