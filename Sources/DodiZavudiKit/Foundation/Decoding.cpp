#include "DodiZavudiKit/Foundation/Decoding.h"

#include <cmath>

namespace DodiZavudiKit::DecodingDetail {

void wrongKind(const char* expected) { throw DecodingError(QStringLiteral("expected ") + QLatin1String(expected)); }

qint64 wholeNumber(std::optional<double> number)
{
    // Whole numbers only, and only those a 64-bit integer holds: [-2^63, 2^63).
    constexpr double limit = 9223372036854775808.0;
    if (!number || !std::isfinite(*number) || std::trunc(*number) != *number || *number < -limit || *number >= limit)
        wrongKind("an integer");
    return qint64(*number);
}

} // namespace DodiZavudiKit::DecodingDetail
