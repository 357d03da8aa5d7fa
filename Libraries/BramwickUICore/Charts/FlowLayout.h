#pragma once

#include <QList>
#include <QtGlobal>

namespace BramwickUICore {

// Bands of a flow diagram where sources pour into one hub and leave it to sinks.
namespace FlowLayout {

struct Span {
    qreal y = 0;
    qreal height = 0;
    qreal maxY() const { return y + height; }
    bool operator==(const Span&) const = default;
};

struct Result {
    QList<Span> sources;
    QList<Span> sinks;
    Span hub;
    QList<Span> sourceAtHub;
    QList<Span> sinkAtHub;
    bool operator==(const Result&) const = default;
};

// Both columns share one scale so a value is equally thick on either side; every band is at
// least minBand.
Result layout(const QList<qreal>& sources, const QList<qreal>& sinks, qreal height, qreal gap, qreal minBand);

// Negative, infinite and undefined flows count as none.
qreal cleaned(qreal value);

// Spans of the given thicknesses stacked from top with gap between them.
QList<Span> stacked(const QList<qreal>& thicknesses, qreal top, qreal gap);

} // namespace FlowLayout

} // namespace BramwickUICore
