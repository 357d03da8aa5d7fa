/*
 * Works out axis tops, grid columns, colour mixes and the sample under a pointer from plain
 * numbers. The two chart tops look for the largest usable sample and hand it to niceTop(), and
 * mixHex() reads its colours through hexChannels(). Quotients are range-checked before they become
 * an int, since converting a NaN or an out-of-range value is undefined in C++.
 */
#include "BramwickUICore/Geometry/ChartMath.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace BramwickUICore {

namespace {

qreal rounded(qreal value, ChartMath::Rounding rounding)
{
    using R = ChartMath::Rounding;
    switch (rounding) {
    case R::toNearestOrAwayFromZero:
        return std::round(value);
    case R::toNearestOrEven:
        // At an exact half, halving first finds the even neighbour: 2.5 gives 2 * round(1.25) = 2,
        // and 3.5 gives 2 * round(1.75) = 4.
        return std::abs(value - std::trunc(value)) == 0.5 ? 2 * std::round(value / 2) : std::round(value);
    case R::up:
        return std::ceil(value);
    case R::down:
        return std::floor(value);
    case R::towardZero:
        return std::trunc(value);
    case R::awayFromZero:
        return value < 0 ? std::floor(value) : std::ceil(value);
    }
    return value;
}

qreal largestPresent(qreal start, const ChartMath::Samples& values)
{
    qreal m = start;
    for (const auto& v : values)
        if (v && !std::isnan(*v))
            m = std::max(m, *v);
    return m;
}

} // namespace

int ChartMath::clampedInt(qreal value, int lo, int hi, Rounding rounding)
{
    // With reversed limits lo wins, so the result is defined for any pair.
    if (std::isnan(value) || hi < lo)
        return lo;
    const qreal r = rounded(value, rounding);
    if (r <= lo)
        return lo;
    if (r >= hi)
        return hi;
    return int(r);
}

qreal ChartMath::niceTop(qreal value, qreal floor)
{
    // An infinite sample coming through multiLineTop() is replaced by the floor here.
    const qreal v = std::isfinite(value) ? value : floor;
    const qreal m = floor <= v ? v : floor;
    if (!(m > 0) || !std::isfinite(m))
        return m;
    const qreal p = std::pow(10.0, std::floor(std::log10(m)));
    // For 34 the power is 10; 10 and 20 fall short, so the top is 50. The last step, 10, covers
    // values such as 70, which goes to 100.
    for (const qreal step : {1.0, 2.0, 5.0, 10.0})
        if (step * p >= m)
            return step * p;
    return m;
}

int ChartMath::gridColumns(qreal width, qreal minWidth, qreal spacing, qsizetype count, std::optional<int> fixed)
{
    if (fixed)
        return std::max(*fixed, 1);
    const int cap = int(std::clamp<qsizetype>(count, 1, INT_MAX));
    // Written as a negation so that a NaN sum also ends here, and the division below never has a
    // zero divisor.
    if (!(minWidth + spacing > 0))
        return cap;
    // The last column needs no gap, so one gap is added to the width to make all columns cost the
    // same: 320 with a minimum of 100 and gaps of 10 gives 330 / 110 = 3.
    const double c = (width + spacing) / (minWidth + spacing);
    if (std::isnan(c))
        return 1;
    const double whole = std::floor(c);
    if (whole <= 1)
        return 1;
    if (whole >= cap)
        return cap;
    return int(whole);
}

qreal ChartMath::columnWidth(qreal width, int columns, qreal spacing)
{
    const qreal w = (width - spacing * (qreal(columns) - 1)) / (columns > 1 ? columns : 1);
    return w >= 0 ? w : 0;
}

std::array<qreal, 3> ChartMath::hexChannels(const QString& text)
{
    const QString digits = text.startsWith(u'#') ? text.mid(1) : text;
    const auto isHex = [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    };
    if (digits.size() != 6 || !std::all_of(digits.begin(), digits.end(), isHex))
        return {0, 0, 0};
    const uint bits = digits.toUInt(nullptr, 16);
    return {qreal((bits >> 16) & 0xff), qreal((bits >> 8) & 0xff), qreal(bits & 0xff)};
}

QString ChartMath::mixHex(const QString& a, const QString& b, qreal t)
{
    const auto ca = hexChannels(a);
    const auto cb = hexChannels(b);
    // A NaN fails the comparison and counts as 0, which yields colour a.
    const qreal f = t > 0 ? std::min(t, 1.0) : 0;
    QString out = QStringLiteral("#");
    // Halfway from 00 to ff is 127.5, rounded to 128 and written "80". The zero padding keeps
    // small channels at two digits, so hexChannels() can read the result back.
    for (int i = 0; i < 3; ++i)
        out += QStringLiteral("%1").arg(int(std::round(ca[i] + f * (cb[i] - ca[i]))), 2, 16, QLatin1Char('0'));
    return out;
}

qreal ChartMath::fraction(qreal value, qreal lo, qreal hi)
{
    // An empty or reversed range gives 0 instead of a division by zero.
    if (!(lo < hi) || !std::isfinite(value))
        return 0;
    return std::clamp((value - lo) / (hi - lo), 0.0, 1.0);
}

std::optional<int> ChartMath::nearestIndex(qreal x, qsizetype count, qreal width, qreal padL, qreal padR)
{
    if (count < 1)
        return std::nullopt;
    if (count == 1)
        return 0;
    // Five samples over 420 with 10 on either side stand 100 apart; x = 170 gives 1.6 and so index
    // 2.
    const qreal step = (width - padL - padR) / qreal(count - 1);
    if (!(step > 0))
        return 0;
    const qreal i = (x - padL) / step;
    if (std::isnan(i))
        return 0;
    const qreal last = qreal(std::min<qsizetype>(count - 1, INT_MAX));
    const qreal r = std::round(i);
    // A pointer in the padding or beyond it takes the first or last sample.
    if (r <= 0)
        return 0;
    if (r >= last)
        return int(last);
    return int(r);
}

qreal ChartMath::multiLineTop(const QList<Samples>& series, const std::optional<Samples>& band,
                              std::optional<qreal> ceiling)
{
    if (ceiling)
        return *ceiling;
    // Starting at 0 means that no samples, or only negative ones, end with a top of 1.
    qreal m = 0;
    for (const Samples& s : series)
        m = largestPresent(m, s);
    if (band)
        m = largestPresent(m, *band);
    return niceTop(m, 1);
}

qreal ChartMath::secondaryTop(const Samples& values)
{
    bool any = false;
    qreal m = -std::numeric_limits<qreal>::infinity();
    for (const auto& v : values) {
        if (v && std::isfinite(*v)) {
            any = true;
            m = std::max(m, *v);
        }
    }
    if (!any || !(m > 0))
        return 1;
    // The maximum serves as its own floor, so small scales survive: 0.03 gives 0.05, where
    // multiLineTop() would give 1.
    return niceTop(m, m);
}

qreal ChartMath::axisPadLeft(qreal top, const std::function<qreal(qreal)>& labelWidth)
{
    qreal widest = 0;
    for (const qreal v : {0.0, top / 2, top})
        widest = std::max(widest, labelWidth(v));
    // A widest label of 40.2 gives 41 + 10 = 51; up to 34 the minimum of 44 holds.
    return std::max(std::ceil(widest) + 10, 44.0);
}

int ChartMath::level(qreal value, qreal warn, qreal bad)
{
    // Tested first, so bad wins if the two thresholds are equal or swapped. A NaN value gives 0.
    if (value >= bad)
        return 2;
    return value >= warn ? 1 : 0;
}

} // namespace BramwickUICore
