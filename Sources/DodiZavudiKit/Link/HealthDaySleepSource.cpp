/*
 * Builds a sleep span from a JSON object; the braces fill the fields by position and read left to
 * right, so the keys must follow the order of the struct's members.
 */
#include "DodiZavudiKit/Link/HealthDaySleepSource.h"

#include "DodiZavudiKit/Foundation/Decoding.h"
#include "DodiZavudiKit/Foundation/JSONValue.h"

namespace DodiZavudiKit {

HealthSleepSpan HealthSleepSpan::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    return {reader.required<qint64>(QStringLiteral("start")),
                                    reader.required<qint64>(QStringLiteral("end")),
                                                            reader.required<qint64>(QStringLiteral("minutes"))};
}

} // namespace DodiZavudiKit
