/*
 * Decodes a widget's small chart and does the geometry for drawing its bars and for hovering.
 * Values and bar extents are on the unit scale, while the hover functions take x and width in one
 * common unit of length. index() turns a pointer position into a slot, and centerX() gives the
 * place of a slot, so both must divide the width in the same way: bars into n cells, a line into n
 * - 1 steps.
 */
#include "DodiZavudiKit/Models/Widgets/WidgetSpark.h"

#include "DodiZavudiKit/Foundation/SimdjsonValue.h"
#include "DodiZavudiKit/Models/Chart/NullableElements.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

double clampUnit(double value) { return value <= 0 ? 0 : std::min(value, 1.0); }

} // namespace

template <JSONSource V> WidgetSpark::Tip WidgetSpark::Tip::decode(const V& value)
{
    const ObjectReaderOf r(value);
    return {r.template required<QString>(u"date"), r.template required<QString>(u"value")};
}

template <JSONSource V> WidgetSpark WidgetSpark::decode(const V& value)
{
    const ObjectReaderOf r(value);
    WidgetSpark spark;
    spark.kind = r.template required<Kind>(u"kind");
    spark.points = r.template required<QList<std::optional<double>>>(u"points");
    spark.color = r.template optional<QString>(u"color");
    spark.tips = r.template optional<QList<std::optional<Tip>>>(u"tips").value_or(QList<std::optional<Tip>>());
    // A missing baseline counts as 0, and 1.4 becomes 1. barRange relies on this and does not
    // clamp the baseline again.
    spark.baseline = clampUnit(r.template optional<double>(u"baseline").value_or(0));
    spark.bridge = r.template optional<bool>(u"bridge").value_or(false);
    return spark;
}

std::pair<double, double> WidgetSpark::barRange(double value, double minimum) const
{
    const double v = clampUnit(value);
    const double b = baseline;
    // The bar grows upwards for a value above the baseline, and for an equal one if the minimum
    // height fits. With baseline 0.5 and minimum 0.1, the value 0.52 gives 0.5 to 0.6. With
    // baseline and value both 1 the bar hangs down instead, from 0.9 to 1.
    if (b < v || (v == b && b + minimum <= 1))
        return {b, std::min(std::max(v, b + minimum), 1.0)};
    return {std::max(std::min(b - minimum, v), 0.0), b};
}

std::optional<WidgetSpark::Tip> WidgetSpark::tip(qint64 index) const
{
    // `tips` may be shorter than `points`, so a valid slot can lie past its end. A null tip inside
    // the list gives none as well.
    if (index < 0 || index >= tips.size())
        return std::nullopt;
    return tips.at(index);
}

std::optional<qint64> WidgetSparkHover::index(double x, double width, const WidgetSpark& spark)
{
    const qint64 n = spark.points.size();
    // The negated comparisons also turn away NaN, which `x < 0` would let through.
    if (n == 0 || !(width > 0) || !(x >= 0) || x > width)
        return std::nullopt;
    qint64 i = 0;
    // Each bar owns an equal cell. At x = width the quotient is n, so it is capped to the last
    // bar.
    if (spark.kind == WidgetSpark::Kind::bars)
        i = std::min(n - 1, qint64(x / width * double(n)));
    else if (n > 1)
        i = std::clamp(qint64(std::round(x / width * double(n - 1))), qint64(0), n - 1);
    if (spark.points.at(i))
        return i;
    if (spark.kind == WidgetSpark::Kind::bars || !spark.bridge)
        return std::nullopt;
    std::optional<qint64> nearest;
    // The strict comparison lets the earlier slot win a tie: for a gap at 2 with values at 1 and 3
    // the result is 1. If all points are gaps, there is none.
    for (qint64 j = 0; j < n; ++j)
        if (spark.points.at(j) && (!nearest || std::abs(j - i) < std::abs(*nearest - i)))
            nearest = j;
    return nearest;
}

double WidgetSparkHover::centerX(qint64 index, double width, const WidgetSpark& spark)
{
    const qint64 n = spark.points.size();
    if (n == 0)
        return 0;
    if (spark.kind == WidgetSpark::Kind::bars)
        return width * (double(index) + 0.5) / double(n);
    // A single point sits in the middle; the formula below would divide by zero.
    if (n == 1)
        return width * 0.5;
    return width * double(index) / double(n - 1);
}

DZ_DECODE_FROM_BOTH_SOURCES(WidgetSpark::Tip);
DZ_DECODE_FROM_BOTH_SOURCES(WidgetSpark);

} // namespace DodiZavudiKit
