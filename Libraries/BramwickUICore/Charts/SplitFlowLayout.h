#pragma once

#include "BramwickUICore/Charts/FlowLayout.h"

namespace BramwickUICore {

// Bands of a flow diagram where one source fans out into middle nodes and one of them, the hub,
// fans out again into targets.
namespace SplitFlowLayout {

using FlowLayout::Span;

struct Metrics {
    qreal minBand = 0;
    qreal inset = 0;
    qreal middleGap = 0;
    qreal middleMin = 0;
    qreal targetGap = 0;
    qreal targetMin = 0;
    bool operator==(const Metrics&) const = default;
};

struct Result {
    Span source;
    QList<Span> sourceBands;
    QList<Span> middle;
    QList<Span> middleBands;
    QList<Span> hubBands;
    QList<Span> targets;
    QList<Span> targetBands;
    bool operator==(const Result&) const = default;
};

// Shares of total in proportion to the values, none below minBand unless even that does not fit.
QList<qreal> distribute(const QList<qreal>& values, qreal total, qreal minBand);

// The largest total flow whose boxes fit the height, found by a fixed bisection when the full
// height does not fit.
Result layout(const QList<qreal>& middle, int hub, const QList<qreal>& targets, qreal height, const Metrics& metrics);

} // namespace SplitFlowLayout

} // namespace BramwickUICore
