#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>

namespace BramwickUICore {

struct ChartMath {
    enum class Rounding { toNearestOrAwayFromZero, toNearestOrEven, up, down, towardZero, awayFromZero };

    using Samples = QList<std::optional<qreal>>;

    // Rounds in floating point and clamps before converting, so NaN and infinities end at lo or hi.
    static int clampedInt(qreal value, int lo, int hi, Rounding rounding);
    // The first of 1, 2, 5, 10 times a power of ten at or above max(value, floor).
    static qreal niceTop(qreal value, qreal floor);
    // Columns of a wrapping grid: a fixed count (at least 1), or as many minimum-width columns with
    // their gaps as fit, at least 1 and at most the number of items. Decided in floating point, so a
    // huge or undefined quotient never reaches an integer conversion.
    static int gridColumns(qreal width, qreal minWidth, qreal spacing, qsizetype count, std::optional<int> fixed);
    static qreal columnWidth(qreal width, int columns, qreal spacing);
    // "#rrggbb" (the "#" optional); anything else reads as black.
    static std::array<qreal, 3> hexChannels(const QString& text);
    static QString mixHex(const QString& a, const QString& b, qreal t);
    static qreal fraction(qreal value, qreal lo, qreal hi);
    // The evenly spaced sample under x, first drawn at padL and last at width - padR.
    static std::optional<int> nearestIndex(qreal x, qsizetype count, qreal width, qreal padL, qreal padR);
    static qreal multiLineTop(const QList<Samples>& series, const std::optional<Samples>& band,
                              std::optional<qreal> ceiling);
    static qreal secondaryTop(const Samples& values);
    // Left padding that fits the widest of the labels for 0, top / 2 and top.
    static qreal axisPadLeft(qreal top, const std::function<qreal(qreal)>& labelWidth);
    static int level(qreal value, qreal warn, qreal bad);
};

} // namespace BramwickUICore
